#include "screens/component_screen_layouts.h"

namespace rfapp {

ComponentLayout ChooseComponentLayout(const rf::CaseData& c) {
    switch (c.Phase_R) {
        case 1:
        case 2:
            return ComponentLayout::Homogeneous;
        case 3:
        case 4:
            return c.rec_type == 2 ? ComponentLayout::FluidizedBed : ComponentLayout::CatalyticFixedBed;
        case 5:
            if (c.rec_type == 1) return ComponentLayout::GasLiquidCstr;
            if (c.rec_type == 2) return ComponentLayout::PackedColumn;
            return ComponentLayout::Homogeneous;
        case 6:
            return c.rec_type == 1 ? ComponentLayout::TrickleBed : ComponentLayout::Slurry;
        default:
            return ComponentLayout::Homogeneous;
    }
}

std::vector<ColumnSpec> ComponentColumns(ComponentLayout layout, std::int16_t flowModel) {
    using K = ComponentColumn;
    std::vector<ColumnSpec> cols = {
        {"Comp.", 500, K::Label}, {"Description", 2000, K::Name}, {"MW", 900, K::MolWeight},
        {"Cp, a", 900, K::CpA},   {"Cp, b", 900, K::CpB},          {"Cp, c", 900, K::CpC},
        {"Cp, d", 900, K::CpD},
    };
    const bool dispersion = flowModel == 2;
    const ColumnSpec molDiff{"Mol. Diff.(Ft^2/Hr)", 1650, K::MolDiff};
    // Psia over lbmol/ft3: the partial pressure over the dissolved concentration it holds.
    const QString henry = "Henry's Constant (Psia.FT^3/lbmol)";
    auto add = [&](std::initializer_list<ColumnSpec> more) { cols.insert(cols.end(), more); };
    switch (layout) {
        case ComponentLayout::Homogeneous:
            break;
        case ComponentLayout::CatalyticFixedBed:
            add({molDiff,
                 {"Effc. Diff.(Ft^2/Hr)", 1650, K::EffDiff},
                 {"Mas-Trans Coefficient(/Hr)", 1550, K::MassTrans}});
            if (dispersion) add({{"Dispersion Coefficient (Ft^2/Hr)", 900, K::Disp}});
            break;
        case ComponentLayout::FluidizedBed:
            add({molDiff});
            if (dispersion) add({{"Dispersion Coefficient (Ft^2/Hr)", 1550, K::DispPerMinute}});
            break;
        case ComponentLayout::GasLiquidCstr:
            add({molDiff,
                 {henry, 1550, K::Henry},
                 {"Phase", 900, K::Phase},
                 {"G-L Mas. Tran. Coeff. (/Hr)", 1400, K::MassTrans}});
            break;
        case ComponentLayout::PackedColumn:
            add({molDiff,
                 {henry, 1550, K::Henry},
                 {"Phase", 900, K::Phase},
                 {"Kl ( Ft/Hr)", 1400, K::MassTrans},
                 {"Kg (lbmol/Ft2.Hr.Psia)", 1650, K::Kg}});
            if (dispersion) add({{"Dispersion Coeff.(Ft2 /hr)", 1400, K::Disp}});
            break;
        case ComponentLayout::TrickleBed:
            add({molDiff,
                 {henry, 1650, K::Henry},
                 {"Phase", 900, K::Phase},
                 {"G-L Mass. Tr. Coeff.(/Hr)", 1300, K::GLMassTrans},
                 {"L-S Mass. Tr. Coeff.(/Hr)", 1300, K::MassTrans}});
            if (dispersion) add({{"Dispersion Coeff.(Ft2 /hr)", 1400, K::Disp}});
            break;
        case ComponentLayout::Slurry:
            add({molDiff,
                 {"Effc. Diff.(Ft^2/Hr)", 1750, K::EffDiff},
                 {henry, 1650, K::Henry},
                 {"Phase", 900, K::Phase},
                 {"G-L Mass. Tr. Coeff.(/Hr)", 1300, K::SlurryGL},
                 {"L-S Mass. Tr. Coeff.(/Hr)", 1300, K::SlurryLS}});
            break;
    }
    return cols;
}

bool IsNumericColumn(ComponentColumn kind) {
    return kind != ComponentColumn::Label && kind != ComponentColumn::Name && kind != ComponentColumn::Phase;
}

}  // namespace rfapp
