#pragma once
// The sunken field the client window's value fields and lists are drawn in.
// The outline is four filled lines: the raster engine fills rectangles far
// faster than it strokes them.

#include <QPainter>
#include <QPalette>
#include <QRect>

inline void PaintSunkenBox(QPainter& painter, const QRect& box, const QPalette& palette)
{
    painter.fillRect(box.adjusted(1, 1, -1, -1), palette.color(QPalette::Base));
    const QColor edge = palette.color(QPalette::Mid);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), edge);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), edge);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), edge);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), edge);
}
