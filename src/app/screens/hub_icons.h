#pragma once
// The pictures on the Reactor Spec. screen's buttons, drawn by the program.

#include <QIcon>

namespace rfapp {

enum class HubPicture { Feed, Catalyst, HeatTransfer, MassTransfer, Exit };

QIcon HubIcon(HubPicture picture);

}  // namespace rfapp
