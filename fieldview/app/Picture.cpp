/*
 * Draws a match state into an image in memory and saves a log's frame that way. WritePicture
 * checks the frame number and renders before it opens the file, so a bad number leaves an existing
 * picture untouched.
 */
#include "Picture.h"

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QPainter>

namespace fv {

QImage RenderFrame(const MatchState* state, int width, int height, const FieldColours& colours, const Trails* trails)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintOptions options;
    options.trails = trails;
    FieldPainter(colours).Paint(painter, SceneLayout::For(width, height), state, options);
    return image;
}

bool WritePicture(const GameLog& log, int frame, int width, int height, const FieldColours& colours,
                  const Trails* trails, const std::string& path, std::string& error)
{
    if (frame < 0 || frame >= log.FrameCount()) {
        error = "no such frame";
        return false;
    }
    const QImage image = RenderFrame(&log.frames[static_cast<std::size_t>(frame)], width, height, colours, trails);
    // Opened here so that a failure can be reported with the system's reason.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = path + ": " + file.errorString().toStdString();
        return false;
    }
    // The format is named, so the path's extension does not matter.
    if (!image.save(&file, "PNG")) {
        error = path + ": the picture could not be written";
        return false;
    }
    return true;
}

} // namespace fv
