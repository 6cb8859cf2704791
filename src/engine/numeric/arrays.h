#pragma once
// Bounds-checked arrays with inclusive index ranges (slot 0 included), read and written
// with the case's own notation: STIO(i, j), CTT(j, 2, row).  An index outside the slots
// raises run-time error 9 and never reaches memory the array does not own.

#include <array>
#include <cstddef>

#include "numeric/run_error.h"

namespace rf {

template <class T, int Lo, int Hi>
class Arr1 {
public:
    static constexpr int kLo = Lo, kHi = Hi;
    Arr1() : v_{} {}
    T& operator()(int i) { return v_[Index(i)]; }
    const T& operator()(int i) const { return v_[Index(i)]; }
    bool operator==(const Arr1&) const = default;
    void Fill(const T& value) { v_.fill(value); }

private:
    static std::size_t Index(int i) {
        if (i < Lo || i > Hi) throw RunError(kErrSubscript);
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, Hi - Lo + 1> v_;
};

template <class T, int Hi1, int Hi2>
class Arr2 {
public:
    Arr2() : v_{} {}
    T& operator()(int i, int j) { return v_[Index(i, j)]; }
    const T& operator()(int i, int j) const { return v_[Index(i, j)]; }
    bool operator==(const Arr2&) const = default;
    void Fill(const T& value) { v_.fill(value); }

private:
    static std::size_t Index(int i, int j) {
        if (i < 0 || i > Hi1 || j < 0 || j > Hi2) throw RunError(kErrSubscript);
        return static_cast<std::size_t>(i) * (Hi2 + 1) + static_cast<std::size_t>(j);
    }
    std::array<T, (Hi1 + 1) * (Hi2 + 1)> v_;
};

template <class T, int Hi1, int Hi2, int Hi3>
class Arr3 {
public:
    Arr3() : v_{} {}
    T& operator()(int i, int j, int k) { return v_[Index(i, j, k)]; }
    const T& operator()(int i, int j, int k) const { return v_[Index(i, j, k)]; }
    bool operator==(const Arr3&) const = default;
    void Fill(const T& value) { v_.fill(value); }

private:
    static std::size_t Index(int i, int j, int k) {
        if (i < 0 || i > Hi1 || j < 0 || j > Hi2 || k < 0 || k > Hi3) throw RunError(kErrSubscript);
        return (static_cast<std::size_t>(i) * (Hi2 + 1) + static_cast<std::size_t>(j)) * (Hi3 + 1) +
               static_cast<std::size_t>(k);
    }
    std::array<T, (Hi1 + 1) * (Hi2 + 1) * (Hi3 + 1)> v_;
};

}  // namespace rf
