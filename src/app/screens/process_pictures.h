#pragma once
// Pictures of the built-in kinetics of the two fixed-process cases, typeset by the program:
// the sulfuric-acid rate equation, and the rate laws and reactions of the mixed-olefin
// alkylation mechanism (the 23 reactions among the 13 acid-phase intermediates the
// alkylation model solves).

#include <QImage>

namespace rfapp {

QImage SulfuricRateEquationPicture();
QImage AlkylationRateLawsPicture();
QImage AlkylationReactionsPicture();

}  // namespace rfapp
