#include "casefile/case_file.h"

#include <fcntl.h>
#include <unistd.h>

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
#include "case/replace_file.h"
#include "numeric/checked.h"
#include "numeric/fp_entry.h"
#include "numeric/number_forms.h"

namespace rf {
namespace {

constexpr const char* kNoFileName = "A FILE NAME DOES NOT EXIST, USE FILE/SAVE AS MENU OPTION";
constexpr int kFileReactions = kMaxReactions;    // reactions 1..30 are always written
constexpr int kFileComponents = kMaxComponents;  // components 1..36 are always written

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Limits that follow from the layout: the longest text item a case file keeps and the
// longest number (a double in its 15-digit exponent form, with sign, is 22 characters).
constexpr std::size_t kMaxTextChars = 4096;
constexpr std::size_t kMaxNumberChars = 32;
constexpr std::size_t kFileLines = 1754;
// Items of the whole layout that hold a number (F and I) ...
constexpr std::size_t kFileNumberItems = 18 + kFileReactions * (4 + 7 + 2 + 3 * kFileComponents) +
                                         kFileComponents * (7 + 2 + 15 + 5 + 3) + (5 + 3 * kFileComponents) +
                                         (1 + kFileComponents) + kFileComponents + (kFileComponents + 3) + 1;
// ... and those that may hold a text (S, and V: a tagged field holds whatever was stored).
constexpr std::size_t kFileTextItems = (kFileReactions + 2 * kFileComponents + 1) + (3 + 1 + 9 + kFileReactions + 3);
// The most a case file can hold; a larger file is refused before it is read.  A text
// doubles its quotes and adds two of its own.
constexpr std::size_t kMaxCaseFileBytes = 3 + kFileLines * 2 + kFileNumberItems * (kMaxNumberChars + 1) +
                                          kFileTextItems * (2 * kMaxTextChars + 3);
constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// ---------------------------------------------------------------- writing

// A text item keeps the file readable: a double quote inside the text is doubled, as the
// reader expects, and a line break would end the record early, so it becomes a blank.
std::string QuotedText(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"') out += "\"\"";
        else out += (ch == '\r' || ch == '\n') ? ' ' : ch;
    }
    return out + "\"";
}

class LineWriter {
public:
    LineWriter& I(int v) { return Item(std::to_string(v)); }
    LineWriter& F(float v) { return Item(FileForm(v)); }
    LineWriter& S(const std::string& v) { return Item(Text(v)); }
    LineWriter& V(const Tagged& v) {
        if (v.IsEmpty()) return Item("");
        if (v.IsInt()) return Item(std::to_string(v.AsIntRaw()));
        if (v.IsDouble()) return Item(FileForm(v.AsDoubleRaw()));
        return Item(Text(v.Text()));
    }
    void End() {
        text_ += line_;
        text_ += "\r\n";
        line_.clear();
        first_ = true;
        ++lineNo_;
    }
    std::string Take() { return std::move(text_); }

private:
    // A text longer than a reader takes would make a file that cannot be opened again.
    std::string Text(const std::string& v) const {
        if (v.size() > kMaxTextChars)
            throw RunError(14, "line " + std::to_string(lineNo_) + ": a text of " + std::to_string(v.size()) +
                                   " characters; a case file keeps texts of up to " + std::to_string(kMaxTextChars));
        return QuotedText(v);
    }
    LineWriter& Item(const std::string& s) {
        if (!first_) line_ += ',';
        line_ += s;
        first_ = false;
        return *this;
    }
    std::string text_, line_;
    bool first_ = true;
    int lineNo_ = 1;
};

// ---------------------------------------------------------------- reading

struct Item {
    std::string text;
    bool quoted = false;
    int line = 0;   // 1-based line of the file the item stands on
    int index = 0;  // 1-based position of the item on its line
};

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

// Where a quoted item that starts at `i` ends (past its closing quote, or the line's end);
// a doubled quote inside it stands for one quote.
std::size_t QuotedEnd(std::string_view line, std::size_t i, std::string* text) {
    for (++i; i < line.size(); ++i) {
        if (line[i] != '"') {
            if (text) *text += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            if (text) *text += '"';
            ++i;
        } else {
            return i + 1;
        }
    }
    return line.size();
}

// Splits one line into its items, or only counts them when `items` is null: commas
// separate items, an empty line is one empty item, a quoted item runs to its closing quote.
std::size_t SplitLine(std::string_view line, int lineNo, std::vector<Item>* items) {
    std::size_t count = 0, i = 0;
    while (true) {
        Item item;
        ++count;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i < line.size() && line[i] == '"') {
            item.quoted = true;
            i = QuotedEnd(line, i, items ? &item.text : nullptr);
            while (i < line.size() && line[i] != ',') ++i;  // anything after the quote
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t stop = comma == std::string_view::npos ? line.size() : comma;
            if (items) {
                std::string_view raw = line.substr(i, stop - i);
                while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
                item.text = std::string(raw);
            }
            i = stop;
        }
        if (items) {
            item.line = lineNo;
            item.index = static_cast<int>(count);
            items->push_back(std::move(item));
        }
        if (i >= line.size()) return count;
        ++i;  // past the comma
    }
}

// Reads the file line by line as the layout lays it out: each line must hold exactly the
// items the layout puts there, so a missing or extra item, or a missing or extra line, is
// refused where it happens instead of shifting every later field.
class ItemReader {
public:
    explicit ItemReader(const std::string& text) : text_(text) {
        if (text_.substr(0, 3) == kUtf8Bom) pos_ = 3;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }

    // Starts the next line, which must hold `count` items, the first of them `first`.
    void Line(std::size_t count, FieldName first) {
        if (next_ != items_.size()) throw RunError(51, "the reader's layout is inconsistent at line " + std::to_string(lineNo_));
        if (AtEnd()) {
            const std::string where = lineNo_ == 0 ? std::string("line 1: the file is empty")
                                                   : "line " + std::to_string(lineNo_) + ": the file ends";
            throw RunError(kErrPastEndOfFile, where + "; " + first.Text() + " was expected next");
        }
        const std::string_view line = TakeLine();
        const std::size_t found = SplitLine(line, lineNo_, nullptr);
        if (found != count)
            throw RunError(kErrTypeMismatch, "line " + std::to_string(lineNo_) + " holds " + Items(found) +
                                                 " where the layout has " + Items(count) + " (the line of " +
                                                 first.Text() + ")");
        items_.clear();
        next_ = 0;
        SplitLine(line, lineNo_, &items_);
    }

    // After the last line of the layout only blank lines may follow.
    void End() {
        while (!AtEnd()) {
            const std::string_view line = TakeLine();
            if (line.find_first_not_of(" \t") != std::string_view::npos)
                throw RunError(kErrTypeMismatch, "line " + std::to_string(lineNo_) +
                                                     ": the file goes on after the last line of a case file (line " +
                                                     std::to_string(kFileLines) + ")");
        }
    }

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
    std::string S(FieldName field) { return Text(Next(field), field); }
    Tagged V(FieldName field) {
        const Item& it = Next(field);
        if (it.quoted) return Tagged(Text(it, field));
        if (it.text.empty()) return Tagged();
        const auto v = ParseWholeNumber(it.text);
        if (!v) return Tagged(Text(it, field));
        if (!std::isfinite(*v)) {
            ClearFpFlags();
            throw RunError(kErrOverflow, Where(it, field) + " is beyond the range of a number");
        }
        const bool whole = it.text.find_first_of(".Ee") == std::string::npos;
        if (whole && *v >= -2147483648.0 && *v <= 2147483647.0) return Tagged(static_cast<int>(*v));
        return Tagged(F64(*v));
    }

private:
    static std::string Items(std::size_t n) { return std::to_string(n) + (n == 1 ? " item" : " items"); }
    std::string_view TakeLine() {
        std::size_t eol = text_.find('\n', pos_);
        if (eol == std::string::npos) eol = text_.size();
        std::string_view line(text_.data() + pos_, eol - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = eol + 1;
        ++lineNo_;
        return line;
    }
    static std::string Text(const Item& it, const FieldName& field) {
        if (it.text.size() > kMaxTextChars)
            throw RunError(14, "line " + std::to_string(it.line) + ", item " + std::to_string(it.index) + " (" +
                                   field.Text() + "): a text of " + std::to_string(it.text.size()) +
                                   " characters; a case file keeps texts of up to " + std::to_string(kMaxTextChars));
        return it.text;
    }
    const Item& Next(const FieldName& field) {
        if (next_ >= items_.size())
            throw RunError(51, "the reader's layout is inconsistent at " + field.Text());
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
    const std::string& text_;
    std::size_t pos_ = 0;
    int lineNo_ = 0;
    std::vector<Item> items_;
    std::size_t next_ = 0;
};

void ReadInto(CaseData& c, ItemReader& in) {
    in.Line(5, {"Nc"});
    c.Nc = in.I({"Nc"});
    c.NR = in.I({"NR"});
    c.rec_type = in.I({"rec_type"});
    c.Phase_R = in.I({"Phase_R"});
    c.UnitSystem = in.I({"UnitSystem"});
    in.Line(4, {"Inlet_temp"});
    c.Inlet_temp = in.F({"Inlet_temp"});
    c.Inlet_press = in.F({"Inlet_press"});
    c.H = in.F({"H"});
    c.EnergyModel = in.I({"EnergyModel"});
    in.Line(4, {"HTArea"});
    c.HTArea = in.F({"HTArea"});
    c.SurrTemp = in.F({"SurrTemp"});
    c.UCoeff = in.F({"UCoeff"});
    c.rHO_l_ave = in.F({"rHO_l_ave"});
    in.Line(5, {"Reactor_dia"});
    c.Reactor_dia = in.F({"Reactor_dia"});
    c.REactor_LENG = in.F({"REactor_LENG"});
    c.ReactorVolume = in.F({"ReactorVolume"});
    c.ReactionTime = in.F({"ReactionTime"});
    c.rEACTOR_Q = in.F({"rEACTOR_Q"});

    for (int i = 1; i <= kFileReactions; ++i) {
        in.Line(4, {"HeatOfReaction", i});
        c.HeatOfReaction(i) = in.F({"HeatOfReaction", i});
        c.HeatOfReactionT(i) = in.F({"HeatOfReactionT", i});
        c.Lm_R(i) = in.I({"Lm_R", i});
        c.AlkK0(i) = in.F({"AlkK0", i});
        in.Line(8, {"ReactionSpareText", i});
        c.ReactionSpareText(i) = in.S({"ReactionSpareText", i});
        c.RK(i) = in.F({"RK", i});
        c.RR(i) = in.F({"RR", i});
        c.ERK(i) = in.F({"ERK", i});
        c.EffFactor(i) = in.F({"EffFactor", i});
        c.EQ(i) = in.F({"EQ", i});
        c.EQ0(i) = in.F({"EQ0", i});
        c.EEQ(i) = in.F({"EEQ", i});
        in.Line(2, {"ReactionSpareA", i});
        c.ReactionSpareA(i) = in.F({"ReactionSpareA", i});
        c.RK0(i) = in.F({"RK0", i});
        for (int j = 1; j <= kFileComponents; ++j) {
            in.Line(3, {"STIO", i, j});
            c.STIO(i, j) = in.F({"STIO", i, j});
            c.order(i, j) = in.F({"order", i, j});
            c.StioSpare(i, j) = in.F({"StioSpare", i, j});
        }
    }

    for (int j = 1; j <= kFileComponents; ++j) {
        in.Line(7, {"CompSpareA", j});
        c.CompSpareA(j) = in.F({"CompSpareA", j});
        c.CompSpareFlag(j) = in.I({"CompSpareFlag", j});
        c.MassTransCoeff(j) = in.F({"MassTransCoeff", j});
        c.GLMassTransCoeff(j) = in.F({"GLMassTransCoeff", j});
        c.MolWeight(j) = in.F({"MolWeight", j});
        c.CompSpareB(j) = in.F({"CompSpareB", j});
        c.CompSpareC(j) = in.F({"CompSpareC", j});
        in.Line(2, {"AdsK0", j});
        c.AdsK0(j) = in.F({"AdsK0", j});
        c.AdsE(j) = in.F({"AdsE", j});
        for (int k = 0; k <= 4; ++k) {
            in.Line(3, {"CompSpareTable1", j, k});
            c.CompSpareTable1(j, k) = in.F({"CompSpareTable1", j, k});
            c.CompSpareTable2(j, k) = in.F({"CompSpareTable2", j, k});
            c.CpCoeff(j, k) = in.F({"CpCoeff", j, k});
        }
        in.Line(5, {"CompSpareD", j});
        c.CompSpareD(j) = in.F({"CompSpareD", j});
        c.CompSpareE(j) = in.F({"CompSpareE", j});
        c.CompSpareF(j) = in.F({"CompSpareF", j});
        c.CompSpareG(j) = in.F({"CompSpareG", j});
        c.LiqDispCoeff(j) = in.F({"LiqDispCoeff", j});
        in.Line(4, {"FeedConc", j, 0});
        c.FeedConc(j, 0) = in.F({"FeedConc", j, 0});
        c.FeedConc(j, 1) = in.F({"FeedConc", j, 1});
        c.FeedConc(j, 2) = in.F({"FeedConc", j, 2});
        c.ComponentName(j) = in.S({"ComponentName", j});
    }

    // Optional groups: older, shorter files end at one of these boundaries.
    if (in.AtEnd()) return;  // group 1
    in.Line(3, {"ParticleDia"});
    c.ParticleDia = in.F({"ParticleDia"});
    c.ParticleDensity = in.F({"ParticleDensity"});
    c.BedVoidage = in.F({"BedVoidage"});
    for (int j = 1; j <= kFileComponents; ++j) {
        in.Line(2, {"MolDiff", j});
        c.MolDiff(j) = in.F({"MolDiff", j});
        c.DispCoeff(j) = in.F({"DispCoeff", j});
    }
    for (int j = 1; j <= kFileComponents; ++j) {
        in.Line(1, {"EffDiff", j});
        c.EffDiff(j) = in.F({"EffDiff", j});
    }
    in.Line(5, {"CatalystType"});
    c.CatalystType = in.V({"CatalystType"});
    c.FlowModel = in.I({"FlowModel"});
    c.DataType = in.V({"DataType"});
    c.Umf = in.F({"Umf"});
    c.BedVoidageMF = in.V({"BedVoidageMF"});

    if (in.AtEnd()) return;  // group 2
    in.Line(1, {"Viscosity"});
    c.Viscosity = in.V({"Viscosity"});

    if (in.AtEnd()) return;  // group 3
    in.Line(6, {"NumLiqSpecies"});
    c.NumLiqSpecies = in.V({"NumLiqSpecies"});
    c.NumGasSpecies = in.V({"NumGasSpecies"});
    c.StirrerDia = in.V({"StirrerDia"});
    c.LiquidFlowRate = in.V({"LiquidFlowRate"});
    c.GasFlowRate = in.F({"GasFlowRate"});
    c.SurfTension = in.V({"SurfTension"});
    in.Line(4, {"StirrerDia"});
    c.StirrerDia = in.V({"StirrerDia"});  // the second copy is the one that stays
    c.StirrerSpeed = in.V({"StirrerSpeed"});
    c.StirrerHeight = in.V({"StirrerHeight"});
    c.LiquidHeight = in.V({"LiquidHeight"});
    for (int j = 1; j <= kFileComponents; ++j) {
        in.Line(1, {"FeedConc", j, 1});
        c.FeedConc(j, 1) = in.F({"FeedConc", j, 1});
    }

    if (in.AtEnd()) return;  // group 4
    for (int i = 1; i <= kFileReactions; ++i) {
        in.Line(1, {"EnhFactor", i});
        c.EnhFactor(i) = in.V({"EnhFactor", i});
    }

    if (in.AtEnd()) return;  // group 5
    for (int j = 1; j <= kFileComponents; ++j) {
        in.Line(1, {"PhaseCode", j});
        c.PhaseCode(j) = in.S({"PhaseCode", j});
    }

    if (in.AtEnd()) return;  // group 6: may end after any Henry constant
    for (int j = 1; j <= kFileComponents; ++j) {
        if (in.AtEnd()) return;
        in.Line(1, {"HenryConst", j});
        c.HenryConst(j) = in.F({"HenryConst", j});
    }

    if (in.AtEnd()) return;  // group 7
    in.Line(1, {"VesselType"});
    c.VesselType = in.S({"VesselType"});

    if (in.AtEnd()) return;  // group 8
    in.Line(1, {"CatLoading"});
    c.CatLoading = in.V({"CatLoading"});

    if (in.AtEnd()) return;  // group 9
    in.Line(1, {"FlowDirection"});
    c.FlowDirection = in.V({"FlowDirection"});

    if (in.AtEnd()) return;  // group 10
    for (int j = 1; j <= kFileComponents; ++j) {
        in.Line(1, {"KgCoeff", j});
        c.KgCoeff(j) = in.F({"KgCoeff", j});
    }
    in.Line(4, {"PackingArea"});
    c.PackingArea = in.F({"PackingArea"});
    c.GasViscosity = in.F({"GasViscosity"});
    c.CritSurfTension = in.F({"CritSurfTension"});
    c.InterfacialArea = in.V({"InterfacialArea"});

    if (in.AtEnd()) return;  // group 11
    in.Line(1, {"BubbleDia"});
    c.BubbleDia = in.F({"BubbleDia"});
    in.End();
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
    ItemReader in(text);
    ReadInto(*copy, in);
    c = std::move(*copy);
}

void Read_Data(CaseData& c) {
    const FreshFpFlags fresh;
    const std::string& path = c.CaseFilePath;
    if (IsBlank(path)) throw RunError(kErrBadFileName);
    // Only a regular file of at most the size the layout allows is read: a device or a
    // pipe is refused at once, and memory never follows a file that is not a case file.
    const std::string text = ReadRegularFile(path, kMaxCaseFileBytes, kErrTypeMismatch);
    ReadCaseText(c, text);
}

bool FileExists(const std::string& strPathName) {
    const auto b = strPathName.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    std::string path = strPathName.substr(b, strPathName.find_last_not_of(' ') - b + 1);
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
    // Opened without blocking: a pipe under that name must not stop the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace rf
