#include "casefile/case_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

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
};

// Splits the text into items: commas separate items, each line ends one, an empty line is
// one empty item, a quoted item runs to its closing quote.
std::vector<Item> Tokenize(const std::string& text) {
    std::vector<Item> items;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string_view line(text.data() + pos, eol - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = eol + 1;

        std::size_t i = 0;
        while (true) {
            Item item;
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

class ItemReader {
public:
    explicit ItemReader(std::vector<Item> items) : items_(std::move(items)) {}
    bool AtEnd() const { return next_ >= items_.size(); }

    float F() { return F32(Number()); }
    std::int16_t I() { return I16(Number()); }
    std::string S() { return Next().text; }
    Tagged V() {
        const Item& it = Next();
        if (it.quoted) return Tagged(it.text);
        if (it.text.empty()) return Tagged();
        const auto v = ParseWholeNumber(it.text);
        if (!v) return Tagged(it.text);
        const bool whole = it.text.find_first_of(".Ee") == std::string::npos;
        if (whole && *v >= -2147483648.0 && *v <= 2147483647.0) return Tagged(static_cast<int>(*v));
        return Tagged(F64(*v));
    }

private:
    const Item& Next() {
        if (AtEnd()) throw RunError(kErrPastEndOfFile);
        return items_[next_++];
    }
    double Number() {
        const Item& it = Next();
        if (it.text.empty() && !it.quoted) return 0.0;
        const auto v = ParseWholeNumber(it.text);
        if (!v) throw RunError(kErrTypeMismatch);
        return *v;
    }
    std::vector<Item> items_;
    std::size_t next_ = 0;
};

int ErrorForErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return kErrPathNotFound;
    case EROFS: return 70;
    case ENOSPC: return 61;
    case EACCES:
    case EPERM:
    case EISDIR: return kErrPathAccess;
    case ENAMETOOLONG: return kErrBadFileNameSyntax;
    default: return kErrDeviceIO;
    }
}

void ReadInto(CaseData& c, ItemReader& in) {
    c.Nc = in.I();
    c.NR = in.I();
    c.rec_type = in.I();
    c.Phase_R = in.I();
    c.UnitSystem = in.I();
    c.Inlet_temp = in.F();
    c.Inlet_press = in.F();
    c.H = in.F();
    c.EnergyModel = in.I();
    c.HTArea = in.F();
    c.SurrTemp = in.F();
    c.UCoeff = in.F();
    c.rHO_l_ave = in.F();
    c.Reactor_dia = in.F();
    c.REactor_LENG = in.F();
    c.ReactorVolume = in.F();
    c.ReactionTime = in.F();
    c.rEACTOR_Q = in.F();

    for (int i = 1; i <= kFileReactions; ++i) {
        c.HeatOfReaction(i) = in.F();
        c.HeatOfReactionT(i) = in.F();
        c.Lm_R(i) = in.I();
        c.AlkK0(i) = in.F();
        c.ReactionSpareText(i) = in.S();
        c.RK(i) = in.F();
        c.RR(i) = in.F();
        c.ERK(i) = in.F();
        c.EffFactor(i) = in.F();
        c.EQ(i) = in.F();
        c.EQ0(i) = in.F();
        c.EEQ(i) = in.F();
        c.ReactionSpareA(i) = in.F();
        c.RK0(i) = in.F();
        for (int j = 1; j <= kFileComponents; ++j) {
            c.STIO(i, j) = in.F();
            c.order(i, j) = in.F();
            c.StioSpare(i, j) = in.F();
        }
    }

    for (int j = 1; j <= kFileComponents; ++j) {
        c.CompSpareA(j) = in.F();
        c.CompSpareFlag(j) = in.I();
        c.MassTransCoeff(j) = in.F();
        c.GLMassTransCoeff(j) = in.F();
        c.MolWeight(j) = in.F();
        c.CompSpareB(j) = in.F();
        c.CompSpareC(j) = in.F();
        c.AdsK0(j) = in.F();
        c.AdsE(j) = in.F();
        for (int k = 0; k <= 4; ++k) {
            c.CompSpareTable1(j, k) = in.F();
            c.CompSpareTable2(j, k) = in.F();
            c.CpCoeff(j, k) = in.F();
        }
        c.CompSpareD(j) = in.F();
        c.CompSpareE(j) = in.F();
        c.CompSpareF(j) = in.F();
        c.CompSpareG(j) = in.F();
        c.LiqDispCoeff(j) = in.F();
        c.FeedConc(j, 0) = in.F();
        c.FeedConc(j, 1) = in.F();
        c.FeedConc(j, 2) = in.F();
        c.ComponentName(j) = in.S();
    }

    // Optional groups: older, shorter files end at one of these boundaries.
    if (in.AtEnd()) return;  // group 1
    c.ParticleDia = in.F();
    c.ParticleDensity = in.F();
    c.BedVoidage = in.F();
    for (int j = 1; j <= kFileComponents; ++j) {
        c.MolDiff(j) = in.F();
        c.DispCoeff(j) = in.F();
    }
    for (int j = 1; j <= kFileComponents; ++j) c.EffDiff(j) = in.F();
    c.CatalystType = in.V();
    c.FlowModel = in.I();
    c.DataType = in.V();
    c.Umf = in.F();
    c.BedVoidageMF = in.V();

    if (in.AtEnd()) return;  // group 2
    c.Viscosity = in.V();

    if (in.AtEnd()) return;  // group 3
    c.NumLiqSpecies = in.V();
    c.NumGasSpecies = in.V();
    c.StirrerDia = in.V();
    c.LiquidFlowRate = in.V();
    c.GasFlowRate = in.F();
    c.SurfTension = in.V();
    c.StirrerDia = in.V();  // the second copy is the one that stays
    c.StirrerSpeed = in.V();
    c.StirrerHeight = in.V();
    c.LiquidHeight = in.V();
    for (int j = 1; j <= kFileComponents; ++j) c.FeedConc(j, 1) = in.F();

    if (in.AtEnd()) return;  // group 4
    for (int i = 1; i <= kFileReactions; ++i) c.EnhFactor(i) = in.V();

    if (in.AtEnd()) return;  // group 5
    for (int j = 1; j <= kFileComponents; ++j) c.PhaseCode(j) = in.S();

    if (in.AtEnd()) return;  // group 6: may end after any Henry constant
    for (int j = 1; j <= kFileComponents; ++j) {
        if (in.AtEnd()) return;
        c.HenryConst(j) = in.F();
    }

    if (in.AtEnd()) return;  // group 7
    c.VesselType = in.S();

    if (in.AtEnd()) return;  // group 8
    c.CatLoading = in.V();

    if (in.AtEnd()) return;  // group 9
    c.FlowDirection = in.V();

    if (in.AtEnd()) return;  // group 10
    for (int j = 1; j <= kFileComponents; ++j) c.KgCoeff(j) = in.F();
    c.PackingArea = in.F();
    c.GasViscosity = in.F();
    c.CritSurfTension = in.F();
    c.InterfacialArea = in.V();

    if (in.AtEnd()) return;  // group 11
    c.BubbleDia = in.F();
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

    namespace fs = std::filesystem;
    const fs::path target(c.CaseFilePath);
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw RunError(kErrPathAccess);
    const fs::path temp = target.string() + ".saving";
    {
        errno = 0;
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) throw RunError(ErrorForErrno(errno));
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        const int writeErr = errno;
        const bool closed = std::fclose(f) == 0;
        if (!written || !closed) {
            fs::remove(temp, ec);
            throw RunError(ErrorForErrno(writeErr ? writeErr : errno));
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw RunError(kErrPathAccess);
    }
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
    if (IsBlank(c.CaseFilePath)) throw RunError(kErrBadFileName);
    std::error_code ec;
    if (std::filesystem::is_directory(c.CaseFilePath, ec)) throw RunError(kErrPathAccess);
    std::ifstream in(c.CaseFilePath, std::ios::binary);
    if (!in) throw RunError(kErrFileNotFound);
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw RunError(kErrDeviceIO);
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
