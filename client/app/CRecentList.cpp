/*
 * Draws a scrolling list of texts and its bar by hand. New texts go to the back of the vector
 * while row 0 means the newest, so rows are turned into indexes counted from the end. The view
 * hangs on one number, first_, the row shown at the top: the wheel and the bar change it through
 * ScrollTo, which limits it and asks for a repaint.
 */
#include "CRecentList.h"

#include "StaticTextCache.h"
#include "SunkenBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

constexpr int kPad = 4;
constexpr int kBarWidth = 6; // the scroll bar

} // namespace

// Tells Qt not to clear the background first, so paintEvent has to cover the whole area it is
// asked for.
CRecentList::CRecentList(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

QSize CRecentList::sizeHint() const { return {160, RowHeight() * 5 + 4}; }

int CRecentList::RowHeight() const { return fontMetrics().height() + 1; }

// The 4 is the border of 2 pixels above and below. At least one row is reported, even for a tiny
// widget, which keeps the thumb's length and the scroll limit meaningful.
int CRecentList::VisibleRows() const { return std::max(1, (height() - 4) / RowHeight()); }

QString CRecentList::Text(int row) const
{
    if (row < 0 || row >= Count())
        return {};
    return entries_[entries_.size() - 1 - static_cast<std::size_t>(row)];
}

void CRecentList::AddNewest(const QString& text)
{
    entries_.push_back(text);
    if (first_ > 0) {
        ++first_; // keep showing the same older texts; only the bar moves
    } else if (isVisible()) {
        // The rows on show move down by one: move their pixels and paint
        // the new top row alone.
        scroll(0, RowHeight(), QRect(1, 2, BarRect().left() - 2, VisibleRows() * RowHeight()));
    }
    // The bar needs painting in either case, since a longer list changes the thumb's size or
    // place.
    update(BarRect());
}

void CRecentList::ScrollTo(int firstRow)
{
    firstRow = std::clamp(firstRow, 0, LastFirstRow());
    if (firstRow == first_)
        return;
    first_ = firstRow;
    update();
}

QRect CRecentList::BarRect() const { return {width() - kBarWidth - 2, 2, kBarWidth, std::max(0, height() - 4)}; }

QRect CRecentList::ThumbRect() const
{
    const QRect bar = BarRect();
    const int last = LastFirstRow();
    if (last == 0)
        return {};
    // With a bar of 100 pixels, 5 visible rows and 20 texts the thumb is 25 long. At the last
    // position, first_ = 15, it sits 75 down and just meets the bar's end. Long lists stop
    // shrinking it at 12 pixels.
    const int length = std::max(kBarWidth * 2, bar.height() * VisibleRows() / Count());
    const int y = bar.top() + static_cast<int>(static_cast<long long>(bar.height() - length) * first_ / last);
    return {bar.left(), y, bar.width(), length};
}

void CRecentList::DragTo(int y)
{
    const QRect bar = BarRect();
    const int length = ThumbRect().height();
    if (bar.height() <= length)
        return;
    // Reverses ThumbRect with the thumb centred on the pointer: if it can travel 75 pixels over 15
    // rows, an offset of 30 gives row 6.
    const long long offset = std::clamp(y - length / 2 - bar.top(), 0, bar.height() - length);
    ScrollTo(static_cast<int>(offset * LastFirstRow() / (bar.height() - length)));
}

void CRecentList::wheelEvent(QWheelEvent* event)
{
    ScrollTo(first_ - event->angleDelta().y() / 40); // three rows a notch
    event->accept();
}

void CRecentList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().x() >= BarRect().left() - 2)
        DragTo(static_cast<int>(event->position().y()));
}

void CRecentList::mouseMoveEvent(QMouseEvent* event)
{
    // The margin is wider than for a press, so a drag may stray a little to the left of the bar.
    if ((event->buttons() & Qt::LeftButton) && event->position().x() >= BarRect().left() - 12)
        DragTo(static_cast<int>(event->position().y()));
}

void CRecentList::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintSunkenBox(painter, rect(), palette());
    const QRect thumb = ThumbRect();
    if (!thumb.isNull())
        painter.fillRect(thumb, palette().color(QPalette::Mid));

    const int rowHeight = RowHeight();
    const int rows = std::min(VisibleRows(), Count() - first_);
    // Only the rows the dirty area touches (after a scroll, the top one).
    const QRect dirty = event->rect();
    const int top = std::max(0, (dirty.top() - 2) / rowHeight);
    const int bottom = std::min(rows - 1, (dirty.bottom() - 2) / rowHeight);
    painter.setClipRect(QRect(1, 1, BarRect().left() - 2, height() - 2), Qt::IntersectClip);
    painter.setPen(palette().color(QPalette::Text));
    // For an empty list this wraps around but is not used: rows is 0, bottom is -1 and the loop
    // does not run.
    const std::size_t newest = entries_.size() - 1 - static_cast<std::size_t>(first_);
    for (int row = top; row <= bottom; ++row) {
        const QString& text = entries_[newest - static_cast<std::size_t>(row)];
        painter.drawStaticText(QPointF(kPad, 2 + row * rowHeight), CachedStaticText(text));
    }
}
