#include "screen_launcher.h"

#include <QLabel>
#include <QVBoxLayout>

#include "screens/screen_support.h"

namespace rfapp {
namespace {

// An empty window standing in for a screen that is not built yet.
QWidget* OpenPlaceholder(const char* title, QWidget* parent) {
    auto* w = new ScreenWindow(QString::fromLatin1(title), parent);
    w->setObjectName(QStringLiteral("placeholderScreen"));
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(QStringLiteral("This screen is not available yet."), w));
    w->SetSizeTwips(4800, 1800);
    w->show();
    return w;
}

}  // namespace

QWidget* OpenGlobalOptionsScreen(rf::CaseData&, rf::Messages&, QWidget* parent) {
    return OpenPlaceholder("GLOBAL OPTIONS", parent);
}

QWidget* OpenPhysicalPropertiesScreen(rf::CaseData&, rf::Messages&, QWidget* parent) {
    return OpenPlaceholder("REACTANT PROPERTIES", parent);
}

QWidget* OpenStoichiometryScreen(rf::CaseData&, rf::Messages&, QWidget* parent) {
    return OpenPlaceholder("REACTIONS", parent);
}

QWidget* OpenAlkylationReactionsScreen(rf::CaseData&, rf::Messages&, QWidget* parent) {
    return OpenPlaceholder("Reactions in Alkylation Process with Mixed Olefins", parent);
}

QWidget* OpenRateLawScreen(rf::CaseData&, rf::Messages&, QWidget* parent) {
    return OpenPlaceholder("REACTION RATE 1", parent);
}

QWidget* OpenSulfuricAcidRateScreen(rf::CaseData&, rf::Messages&, QWidget* parent) {
    return OpenPlaceholder("Rate Law- Sulfuric Acid Process", parent);
}

QWidget* OpenAlkylationRateScreen(rf::CaseData&, rf::Messages&, QWidget* parent) {
    return OpenPlaceholder("Rate Law- Alkylation Process", parent);
}

QWidget* OpenReactionConstantScreen(rf::CaseData&, rf::Messages&, QWidget* parent) {
    return OpenPlaceholder("REACTION CONSTANT", parent);
}

QWidget* OpenReactorSpecScreen(rf::CaseData&, rf::Messages&, QWidget* parent) {
    return OpenPlaceholder("REACTOR SPECIFICATION", parent);
}

}  // namespace rfapp
