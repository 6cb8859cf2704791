// Fuzz target: the case-file reader.
//
// Whatever the text, reading it either succeeds or refuses with a run-time error; it never
// crashes.  A refusal leaves the case exactly as it was.  A case that was read is written
// again, and that text must read back and write out unchanged (a file the program wrote
// comes back byte for byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>

#include "case/case_data.h"
#include "casefile/case_file.h"
#include "numeric/checked.h"
#include "numeric/run_error.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "case file fuzz: %s\n", what);
    std::abort();
}

std::unique_ptr<rf::CaseData> StartupCase() {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto c = StartupCase();
    const std::string before = rf::CaseFileText(*c);

    rf::ClearFpFlags();
    try {
        rf::ReadCaseText(*c, text);
    } catch (const rf::RunError&) {
        if (rf::CaseFileText(*c) != before) Fail("a refused file changed the case");
        return 0;
    }

    const std::string written = rf::CaseFileText(*c);
    auto again = StartupCase();
    rf::ClearFpFlags();
    try {
        rf::ReadCaseText(*again, written);
    } catch (const rf::RunError& e) {
        std::fprintf(stderr, "error %d\n", e.number());
        Fail("the program's own file was refused");
    }
    if (rf::CaseFileText(*again) != written) Fail("writing a read file again changed its text");
    return 0;
}
