#pragma once
// One moment of a log drawn into an image, without a window: for --png,
// for the README's pictures and for tests.

#include <string>

#include <QImage>

#include "FieldPainter.h"
#include "GameLog.h"

namespace fv {

QImage RenderFrame(const MatchState* state, int width, int height, const FieldColours& colours,
                   const Trails* trails = nullptr);

// Draws frame `frame` of `log` into a PNG file; false with the reason.
bool WritePicture(const GameLog& log, int frame, int width, int height, const FieldColours& colours,
                  const Trails* trails, const std::string& path, std::string& error);

} // namespace fv
