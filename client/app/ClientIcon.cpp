/*
 * Paints a green disc, a white centre line and a ball once per size, with lengths as fractions of
 * the size, and collects the pixmaps in one icon.
 */
#include "ClientIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon ClientIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2e, 0x8b, 0x3a));
        painter.drawEllipse(QRectF(0, 0, size, size));
        painter.setPen(QPen(Qt::white, size / 16.0));
        painter.drawLine(QPointF(size / 2.0, 0), QPointF(size / 2.0, size));
        const QRectF ball(size * 0.3, size * 0.3, size * 0.4, size * 0.4);
        painter.setPen(QPen(Qt::black, size / 20.0));
        painter.setBrush(Qt::white);
        painter.drawEllipse(ball);
        // Painting has to finish before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
