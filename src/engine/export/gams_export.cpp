/*
 * Builds the text of a plug-flow marching model from the case and writes it to a file.
 * GamsModelText assembles the lines in a fixed order: assignments for the entered inlet values,
 * the initial values of each component, the fixed head, one forward and one equilibrium
 * rate-constant line per reaction, then the fixed rate, net-rate and marching tail. WriteGamsModel
 * builds the whole text before it stores the path or touches the file, so a fault while building
 * leaves ExportPath and any earlier file as they were.
 */
#include "export/gams_export.h"

#include "case/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "numeric/fp_entry.h"
#include "numeric/number_forms.h"
#include "numeric/run_error.h"

namespace rf {
namespace {

// The fixed part of the model after the initial values, up to the rate-constant lines.
const char* const kMarchHead[] = {
    "     c   Design Model For the PFR HomoGenuous  Model",
    "do 101 J = 1, Nc",
    "xc(J, 1) = 0",
    "Tot_Mols0! = Tot_Mols0! + CTT(J, 2, 1)",
    "101 continue",
    "do 300 iii = 1 to h",
    "     c   rEACTION RATE FORWARD CONSTANTS",
};

// The rate expressions, net rates and the marching step.
const char* const kMarchTail[] = {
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

std::string GamsModelText(const CaseData& c) {
    const FreshFpFlags fresh;
    // The entered numbers go out through PrintForm. The fixed assignments after them set what the
    // marching lines read: T(1), P(1), STEP_H = length / H and the zeroed running totals.
    std::vector<std::string> lines = {
        "Inlet_temp=" + PrintForm(c.Inlet_temp),
        "Inlet_press=" + PrintForm(c.Inlet_press),
        "rEACTOR_Q=" + PrintForm(c.rEACTOR_Q),
        "REactor_LENG=" + PrintForm(c.REactor_LENG),
        "H=" + PrintForm(c.H),
        "Reactor_dia=" + PrintForm(c.Reactor_dia),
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
    };
    // Each component gets two equal lines. CTT(j, 2, 0) keeps the feed, which the tail measures
    // conversion against, and CTT(j, 2, 1) is the value the march advances. With Nc = 2 this adds
    // four lines.
    for (int j = 1; j <= c.Nc; ++j) {
        const std::string feed = PrintForm(c.FeedConc(j, 0));
        lines.push_back("CTT(" + std::to_string(j) + ", 2, 0) = " + feed);
        lines.push_back("CTT(" + std::to_string(j) + ", 2, 1) = " + feed);
    }
    lines.insert(lines.end(), std::begin(kMarchHead), std::end(kMarchHead));
    // One line per reaction 1..NR, with the constants written through StrForm and the exponent
    // written as minus ERK over T(1).
    for (int i = 1; i <= c.NR; ++i)
        lines.push_back("RK(" + std::to_string(i) + ") = " + StrForm(c.RK0(i)) + "*EXP(-" + StrForm(c.ERK(i)) +
                        "/T(1))");
    lines.push_back("     c   REACTION RATE EQUIL. CONSTANTS");
    for (int i = 1; i <= c.NR; ++i)
        lines.push_back("EQ(" + std::to_string(i) + ") = " + StrForm(c.EQ0(i)) + "*EXP(-" + StrForm(c.EEQ(i)) +
                        "/T(1))");
    // The tail comes after both constant blocks because its rate expressions read RK and EQ.
    lines.insert(lines.end(), std::begin(kMarchTail), std::end(kMarchTail));

    std::string text;
    // Every line ends in CR LF, the last one included.
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

void WriteGamsModel(CaseData& c, const std::string& path) {
    const FreshFpFlags fresh;
    const std::string text = GamsModelText(c);  // a count beyond the slots raises error 9 here
    c.ExportPath = path;
    // Through the safe replace: a failure names the file and the reason, and the previous
    // file stays whole.
    ReplaceFileText(path, text);
}

}  // namespace rf
