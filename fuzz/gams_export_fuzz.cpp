// Fuzz target: the GAMS model export of a case that was read from a file.
//
// Counts and values come straight from the file (Nc = 60, NR = -3, huge rate constants):
// the export either writes its text or raises a run-time error (9 for a count beyond the
// slots); it never crashes, and its text never carries a NaN or an infinity.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "case/case_data.h"
#include "casefile/case_file.h"
#include "export/gams_export.h"
#include "numeric/checked.h"
#include "numeric/run_error.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "GAMS export fuzz: %s\n", what);
    std::abort();
}

bool HasNonFiniteText(const std::string& text) {
    for (const char* bad : {"NAN", "nan", "INF", "inf"})
        if (text.find(bad) != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    rf::ClearFpFlags();
    try {
        rf::ReadCaseText(*c, std::string(reinterpret_cast<const char*>(data), size));
    } catch (const rf::RunError&) {
        return 0;  // the reader's own target covers refusals
    }
    std::string text;
    rf::ClearFpFlags();
    try {
        text = rf::GamsModelText(*c);
    } catch (const rf::RunError& e) {
        if (e.number() != rf::kErrSubscript) Fail("the export raised an error other than 9");
        if (c->Nc <= rf::kCompSlots && c->NR <= rf::kReacSlots) Fail("error 9 with counts inside the slots");
        return 0;
    }
    if (HasNonFiniteText(text)) Fail("NaN or infinity in the model text");
    if (text.empty() || text.substr(text.size() - 2) != "\r\n") Fail("model text does not end with a line");
    return 0;
}
