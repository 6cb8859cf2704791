#include "study/case_run.h"

#include <algorithm>
#include <filesystem>

#include "case/messages.h"
#include "case/results_path.h"
#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"
#include "results/results_layout.h"
#include "run/model_table.h"

namespace rf {
namespace {

std::string JoinMessages(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) {
        if (t.empty()) continue;
        if (!out.empty()) out += " | ";
        // One line per message keeps a CSV row on one line.
        for (char ch : t) out += (ch == '\r' || ch == '\n') ? ' ' : ch;
    }
    return out;
}

// The results file's marching coordinate, in the file's own units.
std::string CoordinateHeading(const CaseData& c) {
    switch (ModelRowFor(c).abscissa) {
    case AbscissaKind::TubeLength:
    case AbscissaKind::BedLength:
    case AbscissaKind::TrickleBedLength: return "Length, Ft";
    case AbscissaKind::SpaceTime: return "Sp.Time,Min.";
    case AbscissaKind::TankGallons: return "Volume, Gal";
    case AbscissaKind::TankFt3: return "Volume, FT3";
    case AbscissaKind::BatchTime: return "Time, Min";
    case AbscissaKind::SemiBatchTime: return "Time, Min.";
    case AbscissaKind::NoAbscissa: return "X";
    }
    return "X";
}

}  // namespace

const char* RunKindWord(RunKind kind) {
    switch (kind) {
    case RunKind::Ok: return "ok";
    case RunKind::Stopped: return "stopped";
    case RunKind::RunError: return "run error";
    case RunKind::NoModel: return "no model";
    case RunKind::BadValue: return "bad value";
    case RunKind::NoResults: return "no results";
    case RunKind::NotRun: return "not run";
    }
    return "";
}

int OutletSpeciesCount(const CaseData& c) {
    try {
        const int n = DisplaySpeciesCount(c);
        return std::clamp(n, 0, kCompSlots);
    } catch (const RunError&) {
        ClearFpFlags();
        return 0;
    }
}

CaseRun RunCaseInFolder(CaseData& c, const std::string& folder) {
    CaseRun r;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        r.kind = RunKind::NoResults;
        r.message = "cannot make the results folder '" + folder + "'";
        return r;
    }
    c.ResultsDir = folder;
    // As after opening a case in the program: a reactor type of 0 reads as the first type.
    if (c.rec_type == 0) c.rec_type = 1;

    RecordingMessages ui;
    return SummariseRun(c, RunModel(c, ui));
}

CaseRun SummariseRun(const CaseData& c, const RunOutcome& outcome) {
    CaseRun r;
    r.message = JoinMessages(outcome.Texts());
    r.resultRows = c.ResultRows;
    if (!outcome.hadModel) {
        r.kind = RunKind::NoModel;
        r.message = "no model for reaction class " + std::to_string(c.Phase_R) + " and reactor type " +
                    std::to_string(c.rec_type);
        return r;
    }
    r.modelTag = c.ModelTag;
    if (outcome.runError != 0) {
        r.kind = RunKind::RunError;
        return r;
    }
    // Refused input, or a march that ended before its last step: the last record is not
    // the outlet.
    if (outcome.refused || outcome.inputRefused || outcome.stopped) {
        r.kind = RunKind::Stopped;
        return r;
    }

    r.species = OutletSpeciesCount(c);
    const std::string path = ResultsFilePath(c, c.ModelTag);
    const ResultsFileContents file = ReadResultsFile(path, r.species);
    const std::string problem = ResultsFileProblem(path, file, 0);
    if (file.records.empty()) {
        r.kind = RunKind::NoResults;
        r.message = JoinMessages({r.message, problem});
        return r;
    }
    r.kind = RunKind::Ok;
    r.hasOutlet = true;
    r.outlet = file.records.back();
    if (file.records.size() >= 2) {
        r.hasBeforeOutlet = true;
        r.beforeOutlet = file.records[file.records.size() - 2];
    }
    r.message = JoinMessages({r.message, problem});
    return r;
}

std::vector<std::string> OutletHeadings(const CaseData& c, int species) {
    std::vector<std::string> h = {CoordinateHeading(c), "T, F", "P, Psi"};
    // Liquid classes read their feed as concentrations whatever DataType says.
    bool pressures = false;
    try {
        pressures = UsesPartialPressures(c) && !IsTwoPhaseClass(c) && c.Phase_R != 2 && c.Phase_R != 4;
    } catch (const RunError&) {
        ClearFpFlags();
    }
    for (int j = 1; j <= species; ++j) {
        std::string label;
        try {
            label = SpeciesLabel(c, j);
        } catch (const RunError&) {
            ClearFpFlags();
            label = std::to_string(j);
        }
        h.push_back(pressures ? "P" + label + ", Psia" : label + ",Lbmol/Ft^3");
        h.push_back(label + ", X");
    }
    return h;
}

std::vector<std::string> OutletTexts(const CaseRun& r, int species) {
    std::vector<std::string> t(3 + 2 * static_cast<std::size_t>(std::max(species, 0)));
    if (!r.hasOutlet) return t;
    t[0] = GeneralForm(r.outlet.x);
    t[1] = GeneralForm(r.outlet.t);
    t[2] = GeneralForm(r.outlet.p);
    const int n = std::min<int>(species, static_cast<int>(r.outlet.value.size()));
    for (int j = 0; j < n; ++j) {
        t[3 + 2 * static_cast<std::size_t>(j)] = GeneralForm(r.outlet.value[static_cast<std::size_t>(j)]);
        t[4 + 2 * static_cast<std::size_t>(j)] = GeneralForm(r.outlet.conversion[static_cast<std::size_t>(j)]);
    }
    return t;
}

}  // namespace rf
