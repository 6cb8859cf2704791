/*
 * Turns run-time error numbers into the program's message texts and passes faults and refusals on
 * as events through Messages::Report. It also maps the errno of a failed file operation to an
 * error number and to a one-line reason. The cancel number yields no text and no report.
 */
#include "case/run_errors.h"

#include <cerrno>
#include <cstring>
#include <map>

namespace rf {

std::string RunErrorMessage(int number) {
    // RunErrorNumberOf accepts a message only when it equals RunErrorMessage of its number, so
    // editing a text here changes which messages a run's error watch recognizes.
    static const std::map<int, std::string> kMessages = {
        {5, "ERROR 5 : ILLEGAL FUNCTION CALL\""},
        {6, "ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"},
        {7, "ERROR 7: OUT OF MEMORY"},
        {9, "ERROR 9: SUBSCRIPT OUT OF RANGE"},
        {11, "ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"},
        {14, "ERROR 14: OUT OF STRING SPACE"},
        {17, "ERROR 17: CANNOT CONTINUE"},
        {25, "ERROR 25: DEVICE FAULT"},
        {27, "ERROR 27: OUT OF PAPER"},
        {51, "ERROR 51: INTERNAL ERROR"},
        {52, "ERROR 52: BAD FILENAME OR NUMBER"},
        {53, "ERROR 53: FILE NOT FOUND"},
        {54, "ERROR 54: BAD FILE MODE"},
        {55, "ERROR 55: FILE ALREADY OPEN"},
        {57, "ERROR 57: DEVICE I/O ERROR"},
        {58, "ERROR 58: FILE ALREADY EXISTS"},
        {61, "ERROR 61: DISK IS FULL"},
        {62, "ERROR 62: INPUT PAST END OF FILE"},
        {64, "ERROR 64: BAD FILE NAME"},
        {68, "ERROR 68: DEVICE NOT AVAILABLE"},
        {70, "ERROR 70: DISK WRITE PROTECTED"},
        {71, "ERROR 71: DISK NOT READY"},
        {72, "ERROR 72: DISK MEDIA ERROR"},
    };
    // A cancel gives an empty text, so the RunError overload also returns empty and both
    // ReportRunError overloads show nothing for it.
    if (number == kErrCancelled) return "";
    const auto it = kMessages.find(number);
    // A number not in the table still gets a text: 99 gives "ERROR 99".
    return it != kMessages.end() ? it->second : "ERROR " + std::to_string(number);
}

std::string RunErrorMessage(const RunError& e) {
    const std::string message = RunErrorMessage(e.number());
    // For example, 61 with the detail "cannot write 'a.cas': the disk is full" gives "ERROR 61:
    // DISK IS FULL" with the detail on a second line; with no detail, only the message is
    // returned.
    if (e.detail().empty() || message.empty()) return message;
    return message + "\n" + e.detail();
}

void ReportRunError(Messages& ui, int number) {
    if (number == kErrCancelled) return;
    ui.Report({RunEventKind::Fault, number, RunErrorMessage(number)});
}

void RefuseRun(CaseData& c, Messages& ui, const std::string& text, const std::string& title, MessageIcon icon) {
    ui.Report({RunEventKind::Refusal, 0, text, title, icon});
    // -1 only marks the refusal on the case; returning from the model is left to the caller.
    c.RunAborted = -1;
}

void ReportRunError(Messages& ui, const RunError& e) {
    if (e.number() == kErrCancelled) return;
    ui.Report({RunEventKind::Fault, e.number(), RunErrorMessage(e)});
}

// ENOSPC, EDQUOT and EFBIG all give 61, and EROFS gives 70; an errno with no case here gives
// kErrDeviceIO.
int FileErrorNumber(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return kErrPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;
    case EROFS: return 70;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case ELOOP:
    case EWOULDBLOCK: return kErrPathAccess;
    case ENAMETOOLONG:
    case EINVAL: return kErrBadFileNameSyntax;
    default: return kErrDeviceIO;
    }
}

// EEXIST has a reason here but no case in FileErrorNumber, so it maps to kErrDeviceIO there; errno
// 0 still gets a reason.
std::string FileFaultDetail(const std::string& action, const std::string& path, int err) {
    std::string reason;
    switch (err) {
    case ENOENT: reason = "it or its folder does not exist"; break;
    case ENOTDIR: reason = "a part of the path is not a folder"; break;
    case ENOSPC:
    case EDQUOT: reason = "the disk is full"; break;
    case EFBIG: reason = "the file is too large for the disk"; break;
    case EROFS: reason = "the disk is write-protected"; break;
    case EACCES:
    case EPERM: reason = "permission denied"; break;
    case EISDIR: reason = "it is a folder"; break;
    case ENAMETOOLONG: reason = "the name is too long"; break;
    case ELOOP: reason = "too many symbolic links on the way"; break;
    case EWOULDBLOCK: reason = "another program is still saving it (its lock file is held)"; break;
    case EEXIST: reason = "no free name for a temporary file beside it"; break;
    case EIO: reason = "input/output error " + std::to_string(err); break;
    case 0: reason = "the operating system gave no reason"; break;
    default: reason = std::string(std::strerror(err)) + " (error " + std::to_string(err) + ")"; break;
    }
    return "cannot " + action + " '" + path + "': " + reason;
}

}  // namespace rf
