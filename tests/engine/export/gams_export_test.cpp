#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/gams_export.h"
#include "numeric/run_error.h"
#include "support/case_builders.h"

using namespace rf;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto eol = text.find("\r\n", pos);
        if (eol == std::string::npos) {
            ADD_FAILURE() << "line without CR LF";
            break;
        }
        out.push_back(text.substr(pos, eol - pos));
        pos = eol + 2;
    }
    return out;
}

// The template lines that follow the rate-constant lines, as the model text has them.
const std::vector<std::string> kTail = {
    "     c   REACTION RATE",
    "DO  100 I = 1 , NR",
    " SUM2 = 1",
    " SUM3 = 1",
    " DO 200 J = 1 , Nc",
    "If (STIO(I, J) .LT. 0)  SUM2 = SUM2 * CTT(J, 2, 1) ** order(I, J)",
    "If (STIO(I, J) .GT. 0)  SUM3 = SUM3 * CTT(J, 2, 1) ** order(I, J)",
    "200 CONTINUE",
    "If (Eq(I) .NE. 0)  RR(I) = RK(I) * (SUM2 - SUM3 / Eq(I))",
    "If (Eq(I) .EQ. 0)  RR(I) = RK(I) * (SUM2)",
    "100 CONTINUE",
    "DO 201 J = 1 ,Nc",
    "R_net(J) = 0!",
    "IFLAG2 = 1",
    "DO 202  I = 1 ,NR",
    "If (Lm_R(I) .LT. 0) Then",
    "IFLAG2 = -1",
    "End If",
    "R_net(J) = R_net(J) + (STIO(I, J) / (IFLAG2 * STIO(I, Abs(Lm_R(I))))) * RR(I)",
    "202 CONTINUE",
    "210 CONTINUE",
    "If ((Phase_r=1 .or. Phase_r=2) .and. rec_type=1) then",
    "Tot_mols1! = 0",
    "do 102 J = 1 ,Nc",
    "If (Phase_R .EQ. 2) Then",
    "CTT(J, 2, 1) = CTT(J, 2, 1) + STEP_H * ((Dia ^ 2) / 4 * 3.14 / (VL0 / 7.481)) * R_net(J)",
    "End If",
    "If (Phase_R .Eq. 1) Then",
    "CTT(J, 2, 1) = CTT(J, 2, 1) + STEP_H * ((Dia ^ 2) / 4 * 3.14 / (VL01)) * R_net(J)",
    "End If",
    "If (R_net(J) .Lt. 0) xc(J, 1) = (CTT(J, 2, 0) - CTT(J, 2, 1)) / CTT(J, 2, 0)",
    "Tot_mols1! = Tot_mols1! + CTT(J, 2, 1)",
    "102 continue",
    "If (Phase_R .Eq. 1) Then",
    "P(1) = P(1) * Tot_mols1! / Tot_Mols0! * T!(1) / T0! ",
    "End If",
    "Tot_Mols0! = Tot_mols1!",
    "T0! = T!(1)",
    "lENG1! = lENG1! + STEP_H",
    "300 continue",
    "endIf",
};

}  // namespace

TEST(GamsExport, ThreeComponentsTwoReactionsLineByLine) {
    auto c = rftest::NewCaseRecord();
    c->Nc = 3;
    c->NR = 2;
    c->Inlet_temp = 77;
    c->Inlet_press = 14.7f;
    c->rEACTOR_Q = 0.5f;
    c->REactor_LENG = 10;
    c->H = 50;
    c->Reactor_dia = 0.25f;
    c->FeedConc(1, 0) = 0.05f;
    c->FeedConc(2, 0) = 1.5e-5f;
    c->FeedConc(3, 0) = 0;
    c->RK0(1) = 1000;
    c->ERK(1) = 5000;
    c->RK0(2) = 2.5e7f;
    c->ERK(2) = -1200;  // a negative activation energy
    c->EQ0(1) = 0;
    c->EEQ(1) = 0;
    c->EQ0(2) = 0.5f;
    c->EEQ(2) = -0.25f;

    std::vector<std::string> expected = {
        "Inlet_temp= 77 ",
        "Inlet_press= 14.7 ",
        "rEACTOR_Q= .5 ",
        "REactor_LENG= 10 ",
        "H= 50 ",
        "Reactor_dia= .25 ",
        "T(1) = Inlet_temp",
        "P(1) = Inlet_press",
        "VL0 = rEACTOR_Q",
        "If (Phase_R .EQ. 2) rEACTOR_LbmHr = rEACTOR_Q * 60 / 7.481 * rHO_l_ave! ",
        "VL01 = VL01 * 14.7 / P(1) * T(1) / 60",
        "lENG! = REactor_LENG",
        "STEP_H = lENG! / H!",
        "Dia = REactor_Dia",
        "lENG1! = 0",
        "Tot_Mols0! = 0",
        "T0! = T(1)",
        "CTT(1, 2, 0) =  .05 ",
        "CTT(1, 2, 1) =  .05 ",
        "CTT(2, 2, 0) =  1.5E-05 ",
        "CTT(2, 2, 1) =  1.5E-05 ",
        "CTT(3, 2, 0) =  0 ",
        "CTT(3, 2, 1) =  0 ",
        "     c   Design Model For the PFR HomoGenuous  Model",
        "do 101 J = 1, Nc",
        "xc(J, 1) = 0",
        "Tot_Mols0! = Tot_Mols0! + CTT(J, 2, 1)",
        "101 continue",
        "do 300 iii = 1 to h",
        "     c   rEACTION RATE FORWARD CONSTANTS",
        "RK(1) =  1000*EXP(- 5000/T(1))",
        "RK(2) =  2.5E+07*EXP(--1200/T(1))",
        "     c   REACTION RATE EQUIL. CONSTANTS",
        "EQ(1) =  0*EXP(- 0/T(1))",
        "EQ(2) =  .5*EXP(--.25/T(1))",
    };
    expected.insert(expected.end(), kTail.begin(), kTail.end());
    const auto lines = Lines(GamsModelText(*c));
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << "line " << k + 1;
}

TEST(GamsExport, NoComponentsOrReactionsStillWritesTheWholeTemplate) {
    auto c = rftest::NewCaseRecord();
    c->Nc = 0;
    c->NR = 0;
    const auto lines = Lines(GamsModelText(*c));
    ASSERT_EQ(lines.size(), 17u + 7u + 1u + kTail.size());
    EXPECT_EQ(lines[16], "T0! = T(1)");
    EXPECT_EQ(lines[17], "     c   Design Model For the PFR HomoGenuous  Model");
    EXPECT_EQ(lines[24], "     c   REACTION RATE EQUIL. CONSTANTS");
    EXPECT_EQ(lines[25], "     c   REACTION RATE");
}

TEST(GamsExport, CountBeyondTheSlotsIsRefusedWithError9) {
    auto c = rftest::NewCaseRecord();
    c->Nc = 60;
    try {
        GamsModelText(*c);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST(GamsExport, WritesTheFileAndRemembersThePath) {
    auto c = rftest::NewCaseRecord();
    const auto path = std::filesystem::temp_directory_path() / ("rf_gams_" + std::to_string(::getpid()) + ".TXT");
    WriteGamsModel(*c, path.string());
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), GamsModelText(*c));
    EXPECT_EQ(c->ExportPath, path.string());
    std::filesystem::remove(path);
    EXPECT_THROW(WriteGamsModel(*c, "/nonexistent-dir/x.TXT"), RunError);
}
