#pragma once
// The one exception type of the engine: a run-time fault with its error number.
// Guarded routines catch it at their boundary and report it; nothing else crosses
// a routine boundary.

#include <stdexcept>
#include <string>

namespace rf {

// Error numbers the engine raises itself.
enum RunErrorNumber : int {
    kErrIllegalCall = 5,       // invalid argument: sqrt of a negative, log of zero ...
    kErrOverflow = 6,          // value does not fit the field it is stored in
    kErrSubscript = 9,         // index outside an array's slots
    kErrDivideByZero = 11,
    kErrTypeMismatch = 13,     // an item that is not a number where a number belongs
    kErrBadFileName = 52,
    kErrFileNotFound = 53,
    kErrDeviceIO = 57,
    kErrPastEndOfFile = 62,
    kErrBadFileNameSyntax = 64,
    kErrPathAccess = 75,
    kErrPathNotFound = 76,
    kErrCancelled = 32755,     // the user cancelled a file dialog: reported silently
};

// `detail` says where and why when the raiser knows ("line 412, item 3 (STIO(10, 4)): 'abc'
// is not a number"); the message of the error number stays the program's own.
class RunError : public std::runtime_error {
public:
    explicit RunError(int number, std::string detail = {})
        : std::runtime_error("run-time error " + std::to_string(number) + (detail.empty() ? "" : ": " + detail)),
          number_(number),
          detail_(std::move(detail)) {}
    int number() const noexcept { return number_; }
    const std::string& detail() const noexcept { return detail_; }

private:
    int number_;
    std::string detail_;
};

}  // namespace rf
