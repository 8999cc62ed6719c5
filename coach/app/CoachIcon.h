#pragma once
// The coach's own application icon: a small pitch with a clipboard's clip.

#include <QIcon>

QIcon CoachIcon();
