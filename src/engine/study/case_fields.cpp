#include "study/case_fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "numeric/checked.h"
#include "numeric/number_forms.h"

namespace rf {
namespace {

constexpr FieldIndex kNone{};
constexpr FieldIndex kReaction{"reaction", 1, kMaxReactions};
constexpr FieldIndex kComponent{"component", 1, kMaxComponents};
constexpr FieldIndex kCoeff4{"coefficient", 0, 4};
constexpr FieldIndex kFeedSlot{"coefficient", 0, 2};

constexpr FieldWidth I16w = FieldWidth::Int16;
constexpr FieldWidth F32w = FieldWidth::Float32;
constexpr FieldWidth TAGw = FieldWidth::Tagged;

#define RF_SCALAR(name, w) {#name, w, kNone, kNone, [](CaseData& c, int, int) -> FieldSlot { return &c.name; }}
#define RF_REACTION(name, w) \
    {#name, w, kReaction, kNone, [](CaseData& c, int i, int) -> FieldSlot { return &c.name(i); }}
#define RF_COMPONENT(name, w) \
    {#name, w, kComponent, kNone, [](CaseData& c, int i, int) -> FieldSlot { return &c.name(i); }}
#define RF_TABLE(name, w, a, b) {#name, w, a, b, [](CaseData& c, int i, int j) -> FieldSlot { return &c.name(i, j); }}

const std::vector<CaseFieldInfo> kCatalogue = {
    RF_SCALAR(Nc, I16w), RF_SCALAR(NR, I16w), RF_SCALAR(rec_type, I16w), RF_SCALAR(Phase_R, I16w),
    RF_SCALAR(UnitSystem, I16w), RF_SCALAR(Inlet_temp, F32w), RF_SCALAR(Inlet_press, F32w), RF_SCALAR(H, F32w),
    RF_SCALAR(EnergyModel, I16w), RF_SCALAR(HTArea, F32w), RF_SCALAR(SurrTemp, F32w), RF_SCALAR(UCoeff, F32w),
    RF_SCALAR(rHO_l_ave, F32w), RF_SCALAR(Reactor_dia, F32w), RF_SCALAR(REactor_LENG, F32w),
    RF_SCALAR(ReactorVolume, F32w), RF_SCALAR(ReactionTime, F32w), RF_SCALAR(rEACTOR_Q, F32w),

    RF_REACTION(HeatOfReaction, F32w), RF_REACTION(HeatOfReactionT, F32w), RF_REACTION(Lm_R, I16w),
    RF_REACTION(AlkK0, F32w), RF_REACTION(RK, F32w), RF_REACTION(RR, F32w), RF_REACTION(ERK, F32w),
    RF_REACTION(EffFactor, F32w), RF_REACTION(EQ, F32w), RF_REACTION(EQ0, F32w), RF_REACTION(EEQ, F32w),
    RF_REACTION(ReactionSpareA, F32w), RF_REACTION(RK0, F32w),
    RF_TABLE(STIO, F32w, kReaction, kComponent), RF_TABLE(order, F32w, kReaction, kComponent),
    RF_TABLE(StioSpare, F32w, kReaction, kComponent),

    RF_COMPONENT(CompSpareA, F32w), RF_COMPONENT(CompSpareFlag, I16w), RF_COMPONENT(MassTransCoeff, F32w),
    RF_COMPONENT(GLMassTransCoeff, F32w), RF_COMPONENT(MolWeight, F32w), RF_COMPONENT(CompSpareB, F32w),
    RF_COMPONENT(CompSpareC, F32w), RF_COMPONENT(AdsK0, F32w), RF_COMPONENT(AdsE, F32w),
    RF_TABLE(CompSpareTable1, F32w, kComponent, kCoeff4), RF_TABLE(CompSpareTable2, F32w, kComponent, kCoeff4),
    RF_TABLE(CpCoeff, F32w, kComponent, kCoeff4), RF_COMPONENT(CompSpareD, F32w), RF_COMPONENT(CompSpareE, F32w),
    RF_COMPONENT(CompSpareF, F32w), RF_COMPONENT(CompSpareG, F32w), RF_COMPONENT(LiqDispCoeff, F32w),
    RF_TABLE(FeedConc, F32w, kComponent, kFeedSlot),

    RF_SCALAR(ParticleDia, F32w), RF_SCALAR(ParticleDensity, F32w), RF_SCALAR(BedVoidage, F32w),
    RF_COMPONENT(MolDiff, F32w), RF_COMPONENT(DispCoeff, F32w), RF_COMPONENT(EffDiff, F32w),
    RF_SCALAR(CatalystType, TAGw), RF_SCALAR(FlowModel, I16w), RF_SCALAR(DataType, TAGw), RF_SCALAR(Umf, F32w),
    RF_SCALAR(BedVoidageMF, TAGw), RF_SCALAR(Viscosity, TAGw), RF_SCALAR(NumLiqSpecies, TAGw),
    RF_SCALAR(NumGasSpecies, TAGw), RF_SCALAR(StirrerDia, TAGw), RF_SCALAR(LiquidFlowRate, TAGw),
    RF_SCALAR(GasFlowRate, F32w), RF_SCALAR(SurfTension, TAGw), RF_SCALAR(StirrerSpeed, TAGw),
    RF_SCALAR(StirrerHeight, TAGw), RF_SCALAR(LiquidHeight, TAGw), RF_REACTION(EnhFactor, TAGw),
    RF_COMPONENT(HenryConst, F32w), RF_SCALAR(CatLoading, TAGw), RF_SCALAR(FlowDirection, TAGw),
    RF_COMPONENT(KgCoeff, F32w), RF_SCALAR(PackingArea, F32w), RF_SCALAR(GasViscosity, F32w),
    RF_SCALAR(CritSurfTension, F32w), RF_SCALAR(InterfacialArea, TAGw), RF_SCALAR(BubbleDia, F32w),
};

#undef RF_SCALAR
#undef RF_REACTION
#undef RF_COMPONENT
#undef RF_TABLE

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<int> WholeNumber(std::string_view s) {
    s = Trim(s);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::string RangeText(const FieldIndex& x) {
    return std::string(x.what) + " " + std::to_string(x.lo) + ".." + std::to_string(x.hi);
}

std::string Usage(const CaseFieldInfo& f) {
    switch (f.Dimensions()) {
    case 0: return f.name;
    case 1: return std::string(f.name) + "(" + f.first.what + ")";
    default: return std::string(f.name) + "(" + f.first.what + ", " + f.second.what + ")";
    }
}

}  // namespace

const std::vector<CaseFieldInfo>& CaseFieldCatalogue() { return kCatalogue; }

std::string CaseField::Name() const {
    if (!info) return "";
    switch (info->Dimensions()) {
    case 0: return info->name;
    case 1: return std::string(info->name) + "(" + std::to_string(i) + ")";
    default: return std::string(info->name) + "(" + std::to_string(i) + ", " + std::to_string(j) + ")";
    }
}

CaseFieldLookup FindCaseField(std::string_view text) {
    CaseFieldLookup out;
    text = Trim(text);
    const std::size_t open = text.find('(');
    const std::string_view name = Trim(text.substr(0, open));
    const CaseFieldInfo* info = nullptr;
    for (const CaseFieldInfo& f : kCatalogue)
        if (SameName(f.name, name)) info = &f;
    if (!info) {
        out.error = "no numeric case field is named '" + std::string(name) + "'";
        return out;
    }

    std::vector<std::string_view> indices;
    if (open != std::string_view::npos) {
        if (text.back() != ')') {
            out.error = "'" + std::string(text) + "': the indices end with ')'";
            return out;
        }
        std::string_view inside = text.substr(open + 1, text.size() - open - 2);
        while (true) {
            const std::size_t comma = inside.find(',');
            indices.push_back(inside.substr(0, comma));
            if (comma == std::string_view::npos) break;
            inside.remove_prefix(comma + 1);
        }
    }
    const int dims = info->Dimensions();
    if (static_cast<int>(indices.size()) != dims) {
        out.error = dims == 0 ? std::string(info->name) + " takes no index"
                              : "write " + Usage(*info) + ", e.g. " + info->name +
                                    (dims == 1 ? "(1)" : "(1, " + std::to_string(info->second.lo) + ")");
        return out;
    }
    CaseField f{info, 0, 0};
    const FieldIndex* ranges[2] = {&info->first, &info->second};
    int* slots[2] = {&f.i, &f.j};
    for (int d = 0; d < dims; ++d) {
        const auto v = WholeNumber(indices[static_cast<std::size_t>(d)]);
        if (!v || *v < ranges[d]->lo || *v > ranges[d]->hi) {
            out.error = std::string(info->name) + ": index '" + std::string(Trim(indices[static_cast<std::size_t>(d)])) +
                        "' is not a " + RangeText(*ranges[d]);
            return out;
        }
        *slots[d] = *v;
    }
    out.field = f;
    return out;
}

double GetCaseField(const CaseData& c, const CaseField& f) {
    // The slot accessors take a writable record; reading through them changes nothing.
    const FieldSlot slot = f.info->slot(const_cast<CaseData&>(c), f.i, f.j);
    if (auto p = std::get_if<std::int16_t*>(&slot)) return **p;
    if (auto p = std::get_if<float*>(&slot)) return **p;
    return (*std::get<Tagged*>(slot)).Num();
}

void SetCaseField(CaseData& c, const CaseField& f, double v) {
    const FieldSlot slot = f.info->slot(c, f.i, f.j);
    if (auto p = std::get_if<std::int16_t*>(&slot)) {
        **p = I16(v);
    } else if (auto p = std::get_if<float*>(&slot)) {
        **p = F32(v);
    } else {
        v = F64(v);
        const bool whole = v == std::floor(v) && v >= -2147483648.0 && v <= 2147483647.0;
        Tagged& t = *std::get<Tagged*>(slot);
        if (whole)
            t = Tagged(static_cast<int>(v));
        else
            t = Tagged(v);
    }
}

std::string CaseFieldText(const CaseData& c, const CaseField& f) {
    const FieldSlot slot = f.info->slot(const_cast<CaseData&>(c), f.i, f.j);
    if (auto p = std::get_if<std::int16_t*>(&slot)) return std::to_string(**p);
    if (auto p = std::get_if<float*>(&slot)) return GeneralForm(**p);
    const Tagged& t = *std::get<Tagged*>(slot);
    if (t.IsEmpty()) return "";
    if (t.IsInt()) return std::to_string(t.AsIntRaw());
    if (t.IsDouble()) return GeneralForm(t.AsDoubleRaw());
    return t.Text();
}

}  // namespace rf
