#pragma once
// The launcher's window icon, drawn at run time: a ball over a green pitch.

#include <QIcon>

QIcon SquadstartIcon();
