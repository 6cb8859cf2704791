#include "chemistry/kinetics_point.h"

namespace rf {

int KineticsPoint::LastSpecies(const CaseData& c) const {
    return species == SpeciesRange::LiquidSpecies ? c.NumLiqSpecies.Int() : c.Nc;
}

KineticsPoint KineticsPointFor(RateForm form) {
    KineticsPoint p;
    switch (form) {
    case RateForm::Homogeneous:
        break;
    case RateForm::Catalytic:
        p.row = 2;
        p.effectiveness = true;
        p.pressures = PressureBase::GasLawAtm;
        break;
    case RateForm::FluidizedBed:
        p.row = 2;
        p.pressures = PressureBase::GasLawAtm;
        break;
    case RateForm::GasFluidizedBed:
        p.row = 2;
        p.stride = 2;
        p.pressures = PressureBase::GasLawAtm;
        break;
    case RateForm::SulfuricAcid:
        p.law = RateLaw::SulfuricAcid;
        break;
    case RateForm::SlurryCstr:
        p.row = 2;
        p.effectiveness = true;
        p.pressures = PressureBase::Concentration;
        break;
    case RateForm::SemiBatchSlurry:
        p.law = RateLaw::SemiBatchSlurry;
        p.row = 2;
        p.effectiveness = true;
        p.pressures = PressureBase::Concentration;
        break;
    case RateForm::GasLiquidCstr:
        p.row = 2;
        p.species = SpeciesRange::LiquidSpecies;
        p.pressures = PressureBase::Concentration;
        break;
    }
    return p;
}

}  // namespace rf
