#pragma once
// The seven column layouts of the component properties grid, chosen from the reaction
// class and reactor type, and what each column stores.

#include <QString>

#include <vector>

#include "case/case_data.h"

namespace rfapp {

enum class ComponentColumn {
    Label,            // fixed column: ComponentLabel, shown only
    Name,             // ComponentName, text as typed
    MolWeight,
    CpA, CpB, CpC, CpD,
    MolDiff,
    EffDiff,
    MassTrans,        // MassTransCoeff(j)
    GLMassTrans,      // GLMassTransCoeff(j)
    Kg,
    Henry,
    Phase,            // PhaseCode, upper-cased
    Disp,             // DispCoeff(j), as entered
    DispPerMinute,    // DispCoeff(j) held per minute, shown per hour
    SlurryGL,         // MassTransCoeff(j + NumLiqSpecies), per minute, shown per hour
    SlurryLS,         // MassTransCoeff(j), per minute, shown per hour
};

enum class ComponentLayout {
    Homogeneous,
    CatalyticFixedBed,
    FluidizedBed,
    GasLiquidCstr,
    PackedColumn,
    TrickleBed,
    Slurry,
};

struct ColumnSpec {
    QString heading;
    int widthTwips;
    ComponentColumn kind;
};

// The layout of the class and type (a combination without a layout of its own gets the
// seven columns every layout shares).
ComponentLayout ChooseComponentLayout(const rf::CaseData& c);

// Columns 0.. of the layout; the dispersion column only when FlowModel = 2.
std::vector<ColumnSpec> ComponentColumns(ComponentLayout layout, std::int16_t flowModel);

// True when the column holds a number.
bool IsNumericColumn(ComponentColumn kind);

}  // namespace rfapp
