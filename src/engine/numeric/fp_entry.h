#pragma once
// The floating-point status flags are process-wide and sticky: the window toolkit, fonts,
// charts and the C library raise them too, and a flag says nothing about who raised it.
// The checked stores read them (FE_INVALID -> error 5, FE_DIVBYZERO -> 11, FE_OVERFLOW
// -> 6), so a flag only means something for the arithmetic since the last clear.
//
// Every engine routine that the desktop program or rflow calls (case read and write, Run,
// the results views, the export, the menus, the screen stores) therefore opens with
//
//     const FreshFpFlags fresh;
//
// which clears the flags there and again when the routine returns, so it neither inherits
// a flag from its caller nor leaves one behind for the next routine.

#include <cfenv>

namespace rf {

class FreshFpFlags {
public:
    FreshFpFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
    ~FreshFpFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
    FreshFpFlags(const FreshFpFlags&) = delete;
    FreshFpFlags& operator=(const FreshFpFlags&) = delete;
};

// Keeps the flags of a running routine while something outside the engine runs in its
// middle (a message box, the toolkit painting): the flags the outsider raises are
// dropped and the routine's own come back, so its next checked store judges only its
// own arithmetic.
class KeptFpFlags {
public:
    KeptFpFlags() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
    ~KeptFpFlags() {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fesetexceptflag(&saved_, FE_ALL_EXCEPT);
    }
    KeptFpFlags(const KeptFpFlags&) = delete;
    KeptFpFlags& operator=(const KeptFpFlags&) = delete;

private:
    std::fexcept_t saved_{};
};

}  // namespace rf
