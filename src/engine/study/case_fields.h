#pragma once
// The numeric fields of the case record by name, for studies that vary a case from the
// command line: "Inlet_temp", "RK0(1)", "STIO(2, 3)", "FeedConc(1, 0)".  Every numeric
// field the case file stores is here (16-bit, 32-bit and tagged fields); names match the
// record's own spelling, ignoring case.  Components are numbered 1..36, reactions 1..30,
// the coefficient slots of CpCoeff, FeedConc and the spare tables from 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "case/case_data.h"

namespace rf {

enum class FieldWidth { Int16, Float32, Tagged };

// What an index counts, and its range.
struct FieldIndex {
    const char* what = "";  // "reaction", "component", "coefficient"
    int lo = 0, hi = -1;    // hi < lo: no index
};

using FieldSlot = std::variant<std::int16_t*, float*, Tagged*>;

struct CaseFieldInfo {
    const char* name;
    FieldWidth width;
    FieldIndex first, second;
    FieldSlot (*slot)(CaseData& c, int i, int j);

    int Dimensions() const { return (first.hi >= first.lo ? 1 : 0) + (second.hi >= second.lo ? 1 : 0); }
};

// Every field that can be named, in case-file order of first appearance.
const std::vector<CaseFieldInfo>& CaseFieldCatalogue();

// A field with its indices.
struct CaseField {
    const CaseFieldInfo* info = nullptr;
    int i = 0, j = 0;

    // "Inlet_temp", "RK0(1)", "STIO(2, 3)".
    std::string Name() const;
    bool operator==(const CaseField& o) const { return info == o.info && i == o.i && j == o.j; }
};

struct CaseFieldLookup {
    std::optional<CaseField> field;
    std::string error;  // why the text names no field
};

// Reads a field name with its indices; blanks around the parts are allowed.
CaseFieldLookup FindCaseField(std::string_view text);

// The field's value as a number (a tagged text reads as its leading number; one without
// raises error 13).
double GetCaseField(const CaseData& c, const CaseField& f);

// Stores v with the field's width: 32-bit fields through the checked store, 16-bit fields
// rounded half to even, tagged fields as an integer when v is whole, else a double.  A value
// the field cannot hold raises the run-time error (6 overflow).
void SetCaseField(CaseData& c, const CaseField& f, double v);

// The field's value as text in the general number form ("300", "0.5", "1.5E-05").
std::string CaseFieldText(const CaseData& c, const CaseField& f);

}  // namespace rf
