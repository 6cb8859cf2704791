#include "casefile/case_file.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "case/run_errors.h"
#include "casefile/replace_file.h"
#include "numeric/checked.h"
#include "numeric/fp_entry.h"
#include "numeric/number_forms.h"

namespace rf {
namespace {

constexpr const char* kNoFileName = "A FILE NAME DOES NOT EXIST, USE FILE/SAVE AS MENU OPTION";
constexpr int kFileReactions = kMaxReactions;    // reactions 1..30 are always written
constexpr int kFileComponents = kMaxComponents;  // components 1..36 are always written

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// ---------------------------------------------------------------- writing

// A text item keeps the file readable: a double quote or a line break inside the text
// would end the item early and shift every later item, so they are replaced.
std::string QuotedText(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) out += ch == '"' ? '\'' : (ch == '\r' || ch == '\n') ? ' ' : ch;
    return out + "\"";
}

std::string TaggedItem(const Tagged& v) {
    if (v.IsEmpty()) return "";
    if (v.IsInt()) return std::to_string(v.AsIntRaw());
    if (v.IsDouble()) return FileForm(v.AsDoubleRaw());
    return QuotedText(v.Text());
}

class LineWriter {
public:
    LineWriter& I(int v) { return Item(std::to_string(v)); }
    LineWriter& F(float v) { return Item(FileForm(v)); }
    LineWriter& S(const std::string& v) { return Item(QuotedText(v)); }
    LineWriter& V(const Tagged& v) { return Item(TaggedItem(v)); }
    void End() {
        text_ += line_;
        text_ += "\r\n";
        line_.clear();
        first_ = true;
    }
    std::string Take() { return std::move(text_); }

private:
    LineWriter& Item(const std::string& s) {
        if (!first_) line_ += ',';
        line_ += s;
        first_ = false;
        return *this;
    }
    std::string text_, line_;
    bool first_ = true;
};

// ---------------------------------------------------------------- reading

struct Item {
    std::string text;
    bool quoted = false;
    int line = 0;   // 1-based line of the file the item stands on
    int index = 0;  // 1-based position of the item on its line
};

// Splits the text into items: commas separate items, each line ends one, an empty line is
// one empty item, a quoted item runs to its closing quote.
std::vector<Item> Tokenize(const std::string& text) {
    std::vector<Item> items;
    std::size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string_view line(text.data() + pos, eol - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = eol + 1;
        ++lineNo;

        std::size_t i = 0;
        int index = 0;
        while (true) {
            Item item;
            item.line = lineNo;
            item.index = ++index;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i < line.size() && line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                const std::size_t stop = close == std::string_view::npos ? line.size() : close;
                item.text = std::string(line.substr(i + 1, stop - i - 1));
                item.quoted = true;
                i = close == std::string_view::npos ? line.size() : close + 1;
                while (i < line.size() && line[i] != ',') ++i;  // anything after the quote
            } else {
                const std::size_t comma = line.find(',', i);
                const std::size_t stop = comma == std::string_view::npos ? line.size() : comma;
                std::string_view raw = line.substr(i, stop - i);
                while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
                item.text = std::string(raw);
                i = stop;
            }
            items.push_back(std::move(item));
            if (i >= line.size()) break;
            ++i;  // past the comma
        }
    }
    return items;
}

// The field an item belongs to, named for messages: "Nc", "FeedConc(2)", "STIO(10, 4)".
struct FieldName {
    const char* name;
    int i = -1, j = -1;
    std::string Text() const {
        std::string s = name;
        if (i >= 0) s += "(" + std::to_string(i) + (j >= 0 ? ", " + std::to_string(j) : "") + ")";
        return s;
    }
};

// An item as it stands in the file, short and printable, for messages.
std::string Shown(const std::string& text) {
    constexpr std::size_t kMax = 40;
    std::string s;
    for (unsigned char ch : text.substr(0, kMax)) s += (ch < 0x20 || ch >= 0x7f) ? '?' : static_cast<char>(ch);
    if (text.size() > kMax) s += "...";
    return "'" + s + "'";
}

std::string Where(const Item& it, const FieldName& field) {
    return "line " + std::to_string(it.line) + ", item " + std::to_string(it.index) + " (" + field.Text() + "): " +
           Shown(it.text);
}

class ItemReader {
public:
    explicit ItemReader(std::vector<Item> items) : items_(std::move(items)) {}
    bool AtEnd() const { return next_ >= items_.size(); }

    float F(FieldName field) {
        const Item* it = nullptr;
        const double v = Number(field, it);
        if (!(std::fabs(v) <= static_cast<double>(FLT_MAX)))
            throw RunError(kErrOverflow, Where(*it, field) + " is beyond the range of a 32-bit number");
        return F32(v);
    }
    std::int16_t I(FieldName field) {
        const Item* it = nullptr;
        const double v = Number(field, it);
        const double whole = std::nearbyint(v);
        if (!(whole >= -32768.0 && whole <= 32767.0))
            throw RunError(kErrOverflow, Where(*it, field) + " is not a whole number from -32768 to 32767");
        return I16(v);
    }
    std::string S(FieldName field) { return Next(field).text; }
    Tagged V(FieldName field) {
        const Item& it = Next(field);
        if (it.quoted) return Tagged(it.text);
        if (it.text.empty()) return Tagged();
        const auto v = ParseWholeNumber(it.text);
        if (!v) return Tagged(it.text);
        if (!std::isfinite(*v)) {
            ClearFpFlags();
            throw RunError(kErrOverflow, Where(it, field) + " is beyond the range of a number");
        }
        const bool whole = it.text.find_first_of(".Ee") == std::string::npos;
        if (whole && *v >= -2147483648.0 && *v <= 2147483647.0) return Tagged(static_cast<int>(*v));
        return Tagged(F64(*v));
    }

private:
    const Item& Next(const FieldName& field) {
        if (AtEnd()) {
            const std::string where = items_.empty() ? std::string("line 1: the file is empty")
                                                     : "line " + std::to_string(items_.back().line) + ": the file ends";
            throw RunError(kErrPastEndOfFile, where + "; " + field.Text() + " was expected next");
        }
        return items_[next_++];
    }
    double Number(const FieldName& field, const Item*& it) {
        it = &Next(field);
        if (it->text.empty() && !it->quoted) return 0.0;
        const auto v = ParseWholeNumber(it->text);
        if (!v) throw RunError(kErrTypeMismatch, Where(*it, field) + " is not a number");
        // An absurd exponent reads as an infinity and raises the overflow flag; the caller
        // names the fault itself, so the flag is not left to be blamed on a later store.
        if (!std::isfinite(*v)) ClearFpFlags();
        return *v;
    }
    std::vector<Item> items_;
    std::size_t next_ = 0;
};

void ReadInto(CaseData& c, ItemReader& in) {
    c.Nc = in.I({"Nc"});
    c.NR = in.I({"NR"});
    c.rec_type = in.I({"rec_type"});
    c.Phase_R = in.I({"Phase_R"});
    c.UnitSystem = in.I({"UnitSystem"});
    c.Inlet_temp = in.F({"Inlet_temp"});
    c.Inlet_press = in.F({"Inlet_press"});
    c.H = in.F({"H"});
    c.EnergyModel = in.I({"EnergyModel"});
    c.HTArea = in.F({"HTArea"});
    c.SurrTemp = in.F({"SurrTemp"});
    c.UCoeff = in.F({"UCoeff"});
    c.rHO_l_ave = in.F({"rHO_l_ave"});
    c.Reactor_dia = in.F({"Reactor_dia"});
    c.REactor_LENG = in.F({"REactor_LENG"});
    c.ReactorVolume = in.F({"ReactorVolume"});
    c.ReactionTime = in.F({"ReactionTime"});
    c.rEACTOR_Q = in.F({"rEACTOR_Q"});

    for (int i = 1; i <= kFileReactions; ++i) {
        c.HeatOfReaction(i) = in.F({"HeatOfReaction", i});
        c.HeatOfReactionT(i) = in.F({"HeatOfReactionT", i});
        c.Lm_R(i) = in.I({"Lm_R", i});
        c.AlkK0(i) = in.F({"AlkK0", i});
        c.ReactionSpareText(i) = in.S({"ReactionSpareText", i});
        c.RK(i) = in.F({"RK", i});
        c.RR(i) = in.F({"RR", i});
        c.ERK(i) = in.F({"ERK", i});
        c.EffFactor(i) = in.F({"EffFactor", i});
        c.EQ(i) = in.F({"EQ", i});
        c.EQ0(i) = in.F({"EQ0", i});
        c.EEQ(i) = in.F({"EEQ", i});
        c.ReactionSpareA(i) = in.F({"ReactionSpareA", i});
        c.RK0(i) = in.F({"RK0", i});
        for (int j = 1; j <= kFileComponents; ++j) {
            c.STIO(i, j) = in.F({"STIO", i, j});
            c.order(i, j) = in.F({"order", i, j});
            c.StioSpare(i, j) = in.F({"StioSpare", i, j});
        }
    }

    for (int j = 1; j <= kFileComponents; ++j) {
        c.CompSpareA(j) = in.F({"CompSpareA", j});
        c.CompSpareFlag(j) = in.I({"CompSpareFlag", j});
        c.MassTransCoeff(j) = in.F({"MassTransCoeff", j});
        c.GLMassTransCoeff(j) = in.F({"GLMassTransCoeff", j});
        c.MolWeight(j) = in.F({"MolWeight", j});
        c.CompSpareB(j) = in.F({"CompSpareB", j});
        c.CompSpareC(j) = in.F({"CompSpareC", j});
        c.AdsK0(j) = in.F({"AdsK0", j});
        c.AdsE(j) = in.F({"AdsE", j});
        for (int k = 0; k <= 4; ++k) {
            c.CompSpareTable1(j, k) = in.F({"CompSpareTable1", j, k});
            c.CompSpareTable2(j, k) = in.F({"CompSpareTable2", j, k});
            c.CpCoeff(j, k) = in.F({"CpCoeff", j, k});
        }
        c.CompSpareD(j) = in.F({"CompSpareD", j});
        c.CompSpareE(j) = in.F({"CompSpareE", j});
        c.CompSpareF(j) = in.F({"CompSpareF", j});
        c.CompSpareG(j) = in.F({"CompSpareG", j});
        c.LiqDispCoeff(j) = in.F({"LiqDispCoeff", j});
        c.FeedConc(j, 0) = in.F({"FeedConc", j, 0});
        c.FeedConc(j, 1) = in.F({"FeedConc", j, 1});
        c.FeedConc(j, 2) = in.F({"FeedConc", j, 2});
        c.ComponentName(j) = in.S({"ComponentName", j});
    }

    // Optional groups: older, shorter files end at one of these boundaries.
    if (in.AtEnd()) return;  // group 1
    c.ParticleDia = in.F({"ParticleDia"});
    c.ParticleDensity = in.F({"ParticleDensity"});
    c.BedVoidage = in.F({"BedVoidage"});
    for (int j = 1; j <= kFileComponents; ++j) {
        c.MolDiff(j) = in.F({"MolDiff", j});
        c.DispCoeff(j) = in.F({"DispCoeff", j});
    }
    for (int j = 1; j <= kFileComponents; ++j) c.EffDiff(j) = in.F({"EffDiff", j});
    c.CatalystType = in.V({"CatalystType"});
    c.FlowModel = in.I({"FlowModel"});
    c.DataType = in.V({"DataType"});
    c.Umf = in.F({"Umf"});
    c.BedVoidageMF = in.V({"BedVoidageMF"});

    if (in.AtEnd()) return;  // group 2
    c.Viscosity = in.V({"Viscosity"});

    if (in.AtEnd()) return;  // group 3
    c.NumLiqSpecies = in.V({"NumLiqSpecies"});
    c.NumGasSpecies = in.V({"NumGasSpecies"});
    c.StirrerDia = in.V({"StirrerDia"});
    c.LiquidFlowRate = in.V({"LiquidFlowRate"});
    c.GasFlowRate = in.F({"GasFlowRate"});
    c.SurfTension = in.V({"SurfTension"});
    c.StirrerDia = in.V({"StirrerDia"});  // the second copy is the one that stays
    c.StirrerSpeed = in.V({"StirrerSpeed"});
    c.StirrerHeight = in.V({"StirrerHeight"});
    c.LiquidHeight = in.V({"LiquidHeight"});
    for (int j = 1; j <= kFileComponents; ++j) c.FeedConc(j, 1) = in.F({"FeedConc", j, 1});

    if (in.AtEnd()) return;  // group 4
    for (int i = 1; i <= kFileReactions; ++i) c.EnhFactor(i) = in.V({"EnhFactor", i});

    if (in.AtEnd()) return;  // group 5
    for (int j = 1; j <= kFileComponents; ++j) c.PhaseCode(j) = in.S({"PhaseCode", j});

    if (in.AtEnd()) return;  // group 6: may end after any Henry constant
    for (int j = 1; j <= kFileComponents; ++j) {
        if (in.AtEnd()) return;
        c.HenryConst(j) = in.F({"HenryConst", j});
    }

    if (in.AtEnd()) return;  // group 7
    c.VesselType = in.S({"VesselType"});

    if (in.AtEnd()) return;  // group 8
    c.CatLoading = in.V({"CatLoading"});

    if (in.AtEnd()) return;  // group 9
    c.FlowDirection = in.V({"FlowDirection"});

    if (in.AtEnd()) return;  // group 10
    for (int j = 1; j <= kFileComponents; ++j) c.KgCoeff(j) = in.F({"KgCoeff", j});
    c.PackingArea = in.F({"PackingArea"});
    c.GasViscosity = in.F({"GasViscosity"});
    c.CritSurfTension = in.F({"CritSurfTension"});
    c.InterfacialArea = in.V({"InterfacialArea"});

    if (in.AtEnd()) return;  // group 11
    c.BubbleDia = in.F({"BubbleDia"});
}

}  // namespace

std::string CaseFileText(const CaseData& c) {
    const FreshFpFlags fresh;
    LineWriter w;
    w.I(c.Nc).I(c.NR).I(c.rec_type).I(c.Phase_R).I(c.UnitSystem).End();
    w.F(c.Inlet_temp).F(c.Inlet_press).F(c.H).I(c.EnergyModel).End();
    w.F(c.HTArea).F(c.SurrTemp).F(c.UCoeff).F(c.rHO_l_ave).End();
    w.F(c.Reactor_dia).F(c.REactor_LENG).F(c.ReactorVolume).F(c.ReactionTime).F(c.rEACTOR_Q).End();

    for (int i = 1; i <= kFileReactions; ++i) {
        w.F(c.HeatOfReaction(i)).F(c.HeatOfReactionT(i)).I(c.Lm_R(i)).F(c.AlkK0(i)).End();
        w.S(c.ReactionSpareText(i)).F(c.RK(i)).F(c.RR(i)).F(c.ERK(i)).F(c.EffFactor(i)).F(c.EQ(i))
            .F(c.EQ0(i)).F(c.EEQ(i)).End();
        w.F(c.ReactionSpareA(i)).F(c.RK0(i)).End();
        for (int j = 1; j <= kFileComponents; ++j) w.F(c.STIO(i, j)).F(c.order(i, j)).F(c.StioSpare(i, j)).End();
    }

    for (int j = 1; j <= kFileComponents; ++j) {
        w.F(c.CompSpareA(j)).I(c.CompSpareFlag(j)).F(c.MassTransCoeff(j)).F(c.GLMassTransCoeff(j))
            .F(c.MolWeight(j)).F(c.CompSpareB(j)).F(c.CompSpareC(j)).End();
        w.F(c.AdsK0(j)).F(c.AdsE(j)).End();
        for (int k = 0; k <= 4; ++k) w.F(c.CompSpareTable1(j, k)).F(c.CompSpareTable2(j, k)).F(c.CpCoeff(j, k)).End();
        w.F(c.CompSpareD(j)).F(c.CompSpareE(j)).F(c.CompSpareF(j)).F(c.CompSpareG(j)).F(c.LiqDispCoeff(j)).End();
        w.F(c.FeedConc(j, 0)).F(c.FeedConc(j, 1)).F(c.FeedConc(j, 2)).S(c.ComponentName(j)).End();
    }

    // group 1
    w.F(c.ParticleDia).F(c.ParticleDensity).F(c.BedVoidage).End();
    for (int j = 1; j <= kFileComponents; ++j) w.F(c.MolDiff(j)).F(c.DispCoeff(j)).End();
    for (int j = 1; j <= kFileComponents; ++j) w.F(c.EffDiff(j)).End();
    w.V(c.CatalystType).I(c.FlowModel).V(c.DataType).F(c.Umf).V(c.BedVoidageMF).End();
    // group 2
    w.V(c.Viscosity).End();
    // group 3
    w.V(c.NumLiqSpecies).V(c.NumGasSpecies).V(c.StirrerDia).V(c.LiquidFlowRate).F(c.GasFlowRate)
        .V(c.SurfTension).End();
    w.V(c.StirrerDia).V(c.StirrerSpeed).V(c.StirrerHeight).V(c.LiquidHeight).End();
    for (int j = 1; j <= kFileComponents; ++j) w.F(c.FeedConc(j, 1)).End();
    // group 4
    for (int i = 1; i <= kFileReactions; ++i) w.V(c.EnhFactor(i)).End();
    // group 5
    for (int j = 1; j <= kFileComponents; ++j) w.S(c.PhaseCode(j)).End();
    // group 6
    for (int j = 1; j <= kFileComponents; ++j) w.F(c.HenryConst(j)).End();
    // groups 7, 8, 9
    w.S(c.VesselType).End();
    w.V(c.CatLoading).End();
    w.V(c.FlowDirection).End();
    // group 10
    for (int j = 1; j <= kFileComponents; ++j) w.F(c.KgCoeff(j)).End();
    w.F(c.PackingArea).F(c.GasViscosity).F(c.CritSurfTension).V(c.InterfacialArea).End();
    // group 11
    w.F(c.BubbleDia).End();
    return w.Take();
}

void Write_Data(const CaseData& c, Messages& ui) {
    const FreshFpFlags fresh;
    if (IsBlank(c.CaseFilePath)) {
        ui.Show(kNoFileName);
        return;
    }
    const std::string text = CaseFileText(c);  // faults surface before the disk is touched
    ReplaceFileText(c.CaseFilePath, text);
}

void ReadCaseText(CaseData& c, const std::string& text) {
    const FreshFpFlags fresh;
    auto copy = std::make_unique<CaseData>(c);
    ItemReader in(Tokenize(text));
    ReadInto(*copy, in);
    c = std::move(*copy);
}

void Read_Data(CaseData& c) {
    const FreshFpFlags fresh;
    const std::string& path = c.CaseFilePath;
    if (IsBlank(path)) throw RunError(kErrBadFileName);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw RunError(kErrPathAccess, FileFaultDetail("read", path, EISDIR));
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RunError(kErrFileNotFound, FileFaultDetail("read", path, errno ? errno : ENOENT));
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw RunError(kErrDeviceIO, FileFaultDetail("read", path, errno));
    ReadCaseText(c, buf.str());
}

bool FileExists(const std::string& strPathName) {
    const auto b = strPathName.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    std::string path = strPathName.substr(b, strPathName.find_last_not_of(' ') - b + 1);
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
    std::ifstream f(path, std::ios::binary);
    return static_cast<bool>(f);
}

}  // namespace rf
