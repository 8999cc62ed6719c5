/*
 * Fixes its size from the font and a digit count when made, then paints its text centred in height
 * and aligned as asked.
 */
#include "CValueLabel.h"

#include "StaticTextCache.h"
#include "SunkenBox.h"

#include <QPainter>

namespace {

constexpr int kPad = 4;

} // namespace

CValueLabel::CValueLabel(int digits, Qt::Alignment alignment, QWidget* parent) : QWidget(parent), alignment_(alignment)
{
    // Qt does not clear the background then, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QFontMetrics metrics(font());
    setFixedSize(metrics.horizontalAdvance(QString(digits, QLatin1Char('0'))) + 2 * kPad, metrics.height() + 4);
}

void CValueLabel::SetText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // Laid out once per change, so that paintEvent only measures and draws it.
    layout_ = CachedStaticText(text);
    update();
}

void CValueLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintSunkenBox(painter, rect(), palette());
    const QSizeF size = layout_.size();
    qreal x = kPad;
    if (alignment_ & Qt::AlignRight)
        x = width() - kPad - size.width();
    else if (alignment_ & Qt::AlignHCenter)
        x = (width() - size.width()) / 2;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawStaticText(QPointF(x, (height() - size.height()) / 2), layout_);
}
