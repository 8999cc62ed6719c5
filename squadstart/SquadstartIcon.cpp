/*
 * Draws the same picture at three sizes, with each measure a fraction of the size.
 */
#include "SquadstartIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon SquadstartIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2e, 0x8b, 0x3a));
        // At size 48 the corner radius is 8, the ball spans 9.6 to 38.4 and its outline is 3 wide.
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        const QRectF ball(size * 0.2, size * 0.2, size * 0.6, size * 0.6);
        painter.setPen(QPen(Qt::black, size / 16.0));
        painter.setBrush(Qt::white);
        painter.drawEllipse(ball);
        painter.setBrush(Qt::black);
        painter.drawEllipse(ball.center(), size * 0.1, size * 0.1);
        // Painting has to end before the pixmap is handed on.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
