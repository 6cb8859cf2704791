// The model table against the reactor catalogue: which class and type carries which tag,
// which combinations run no model, and how the lookup treats combinations without a row.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "run/model_table.h"

namespace {

struct CatalogueEntry {
    int phaseR, recType;
    const char* tag;  // "" for the menu entries that run no model
};

// The reactor catalogue as the menus offer it (class, type, results file name).
const CatalogueEntry kCatalogue[] = {
    {1, 1, "PFR_GAS"},    {2, 1, "PFR_LIQ"},      {1, 2, "CSTR_GAS"},    {2, 2, "CSTR_LIQ"},
    {1, 3, "BATCH_G"},    {2, 3, "BATCH_L"},      {3, 1, "FBR_GAS"},     {3, 12, "SULF_GAS"},
    {3, 2, "GFBR_GAS"},   {4, 1, "FBR_LIQ"},      {4, 2, "LFBR_LIQ"},    {4, 12, "ALKYLATION"},
    {5, 1, "GLCSTR"},     {5, 2, "PACKBED"},      {6, 1, "TRICKLEBED"},  {6, 3, "SLURRYCSTR"},
    {6, 4, "SLURRYBATCH"}, {6, 2, ""},            {6, 5, ""},
};

class Catalogue : public ::testing::TestWithParam<CatalogueEntry> {};

TEST_P(Catalogue, RowCarriesTheTagOfItsClassAndType) {
    const CatalogueEntry& e = GetParam();
    const rf::ModelRow& row = rf::ModelRowFor(e.phaseR, e.recType);
    EXPECT_EQ(row.phaseR, e.phaseR);
    EXPECT_EQ(row.recType, e.recType) << "the combination has a row of its own";
    EXPECT_EQ(std::string(row.tag), e.tag);
    EXPECT_EQ(rf::ModelTagFor(e.phaseR, e.recType), e.tag);
    if (std::string(e.tag).empty()) EXPECT_FALSE(row.HasModel()) << "a menu entry without a tag runs nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryReactor, Catalogue, ::testing::ValuesIn(kCatalogue),
                         [](const auto& info) {
                             return "Class" + std::to_string(info.param.phaseR) + "Type" +
                                    std::to_string(info.param.recType);
                         });

TEST(ModelTable, EachClassAndTypeHasAtMostOneRowAndEachTagOneRow) {
    std::set<std::pair<int, int>> keys;
    std::map<std::string, int> tags;
    for (const rf::ModelRow& row : rf::ModelTable()) {
        EXPECT_TRUE(keys.insert({row.phaseR, row.recType}).second)
            << "class " << row.phaseR << " type " << row.recType << " twice";
        if (row.HasTag()) ++tags[row.tag];
        if (row.HasModel()) EXPECT_TRUE(row.HasTag()) << "a model writes a results file named by its tag";
    }
    for (const auto& [tag, count] : tags) EXPECT_EQ(count, 1) << tag;
    EXPECT_EQ(tags.size(), 17u);
}

TEST(ModelTable, EveryClassHasACatchAllRowForTheTypesItDoesNotList) {
    for (int phaseR = 1; phaseR <= 6; ++phaseR) {
        const rf::ModelRow& row = rf::ModelRowFor(phaseR, 6);  // T6: never offered, no model
        EXPECT_EQ(row.phaseR, phaseR);
        EXPECT_EQ(row.recType, rf::kAnyOtherType);
        EXPECT_FALSE(row.HasModel());
        EXPECT_FALSE(row.HasTag());
    }
}

TEST(ModelTable, UnknownClassesFallBackToTheRowWithoutModel) {
    for (const auto& [phaseR, recType] : {std::pair{0, 1}, {7, 1}, {99, 12}, {-3, 2}}) {
        const rf::ModelRow& row = rf::ModelRowFor(phaseR, recType);
        EXPECT_EQ(&row, &rf::kNoModelRow);
        EXPECT_EQ(rf::ModelTagFor(phaseR, recType), "");
    }
}

// What the views need from a row, for a few reactors whose presentation differs.
TEST(ModelTable, ViewsReadAbscissaAndSpeciesFromTheRow) {
    using rf::AbscissaKind;
    using rf::SpeciesCount;
    struct Case {
        int phaseR, recType;
        AbscissaKind abscissa;
        SpeciesCount species;
    };
    const Case cases[] = {
        {1, 1, AbscissaKind::TubeLength, SpeciesCount::Components},
        {2, 12, AbscissaKind::TubeLength, SpeciesCount::Components},   // greyed entry: still a tube
        {3, 5, AbscissaKind::BedLength, SpeciesCount::Components},     // any catalytic type: a bed
        {4, 12, AbscissaKind::SpaceTime, SpeciesCount::Components},
        {5, 2, AbscissaKind::BedLength, SpeciesCount::ColumnSpecies},
        {5, 3, AbscissaKind::NoAbscissa, SpeciesCount::Components},
        {6, 2, AbscissaKind::NoAbscissa, SpeciesCount::PhaseSpecies},  // every class-6 type: two phases
        {6, 4, AbscissaKind::SemiBatchTime, SpeciesCount::PhaseSpecies},
    };
    for (const Case& k : cases) {
        const rf::ModelRow& row = rf::ModelRowFor(k.phaseR, k.recType);
        EXPECT_EQ(row.abscissa, k.abscissa) << k.phaseR << "/" << k.recType;
        EXPECT_EQ(row.species, k.species) << k.phaseR << "/" << k.recType;
    }
    EXPECT_TRUE(rf::ModelRowFor(6, 4).viewsKeepTag);
    EXPECT_FALSE(rf::ModelRowFor(6, 3).viewsKeepTag);
}

}  // namespace
