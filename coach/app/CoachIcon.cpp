/*
 * Draws the icon in code, once for each of four sizes, so that those sizes need no scaling from a
 * single bitmap.
 */
#include "CoachIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap Draw(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates are given on a 32 by 32 grid: at size 16, s is 0.5 and the 24 by 25 board
    // becomes 12 by 12.5 pixels.
    const qreal s = size / 32.0;
    // The board with the pitch on it.
    painter.setPen(QPen(QColor(60, 40, 20), 1.5 * s));
    painter.setBrush(QColor(40, 140, 60));
    painter.drawRoundedRect(QRectF(4 * s, 5 * s, 24 * s, 25 * s), 2 * s, 2 * s);
    painter.setPen(QPen(Qt::white, 1.2 * s));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(7 * s, 17.5 * s), QPointF(25 * s, 17.5 * s));
    painter.drawEllipse(QPointF(16 * s, 17.5 * s), 3.5 * s, 3.5 * s);
    painter.drawRect(QRectF(11 * s, 8 * s, 10 * s, 4 * s));
    painter.drawRect(QRectF(11 * s, 23 * s, 10 * s, 4 * s));
    // The clip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(170, 170, 180));
    painter.drawRoundedRect(QRectF(11 * s, 2 * s, 10 * s, 5 * s), 1.5 * s, 1.5 * s);
    return pixmap;
}

} // namespace

QIcon CoachIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(Draw(size));
    return icon;
}
