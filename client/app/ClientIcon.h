#pragma once
// The client's application icon: a ball on a patch of pitch, drawn at the
// usual icon sizes.

#include <QIcon>

QIcon ClientIcon();
