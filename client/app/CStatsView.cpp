/*
 * Computes the layout of four framed groups once, in the constructor, and from then on only swaps
 * texts and bar values. The groups are described as grids of cells, measured first so that
 * neighbours can share a width or height, and then placed, which fills the flat list items_ and
 * the rectangles of the values and bars. SetText and SetBars use those rectangles to ask Qt for a
 * repaint of just what changed, and paintEvent walks items_ and draws what meets the dirty region.
 */
#include "CStatsView.h"

#include "StaticTextCache.h"
#include "SunkenBox.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kPad = 4; // text inside a field
constexpr int kGap = 6; // between columns, and inside a group's frame
constexpr int kRowGap = 2;
constexpr int kValueDigits = 6;
constexpr int kMinBarWidth = 90;

} // namespace

// One cell of a group's grid: a caption, a value field, a bar or nothing.
struct CStatsView::CellSpec {
    Kind kind;
    const char* caption = "";
    StatField field = StatField::Count;
    // Grid columns the cell covers. A cell covering several is left out when the column widths are
    // worked out.
    int span = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct CStatsView::GroupSpec {
    const char* title;
    std::vector<std::vector<CellSpec>> rows;
};

CStatsView::CStatsView(QWidget* parent) : QWidget(parent)
{
    // Qt then leaves the old pixels in place before a paint, so paintEvent has to fill the whole
    // dirty region itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto caption = [](const char* text, Qt::Alignment alignment = Qt::AlignLeft) {
        return CellSpec{Kind::Caption, text, StatField::Count, 1, alignment};
    };
    const auto value = [](StatField field, Qt::Alignment alignment = Qt::AlignRight) {
        return CellSpec{Kind::Value, "", field, 1, alignment};
    };
    // An empty caption still takes up its column, which puts Sent and Lost over the second and
    // third columns.
    const CellSpec none{Kind::Caption, ""};

    const GroupSpec body{
        "Body",
        {
            {caption("Stamina"), value(StatField::Stamina), CellSpec{Kind::StaminaBar, "", StatField::Count, 2}},
            {caption("Speed"), value(StatField::Speed), CellSpec{Kind::SpeedBar, "", StatField::Count, 2}},
            {caption("MyHeading"), value(StatField::Heading)},
            {caption("My X"), value(StatField::MyX), caption("My Y", Qt::AlignRight), value(StatField::MyY)},
        }};
    const GroupSpec commands{"Commands",
                             {
                                 {none, caption("Sent", Qt::AlignRight), caption("Lost", Qt::AlignRight)},
                                 {caption("Dash"), value(StatField::DashSent), value(StatField::DashLost)},
                                 {caption("Turn"), value(StatField::TurnSent), value(StatField::TurnLost)},
                                 {caption("Kick"), value(StatField::KickSent), value(StatField::KickLost)},
                             }};
    const GroupSpec goals{"Goals",
                          {
                              {caption("Goal", Qt::AlignHCenter), caption("Direction", Qt::AlignRight),
                               caption("Distance", Qt::AlignRight)},
                              {value(StatField::Goal1Side, Qt::AlignHCenter), value(StatField::Goal1Direction),
                               value(StatField::Goal1Distance)},
                              {value(StatField::Goal2Side, Qt::AlignHCenter), value(StatField::Goal2Direction),
                               value(StatField::Goal2Distance)},
                          }};
    const GroupSpec ball{
        "Ball",
        {
            {caption("Direction"), value(StatField::BallDirection), caption("Distance", Qt::AlignRight),
             value(StatField::BallDistance)},
            {caption("X"), value(StatField::BallX), caption("Y", Qt::AlignRight), value(StatField::BallY)},
        }};

    // Two columns of two groups; groups side by side share their height,
    // groups above one another their width.
    const QSize bodySize = MeasureGroup(body), commandsSize = MeasureGroup(commands);
    const QSize goalsSize = MeasureGroup(goals), ballSize = MeasureGroup(ball);
    const int leftWidth = std::max(bodySize.width(), goalsSize.width());
    const int rightWidth = std::max(commandsSize.width(), ballSize.width());
    const int topHeight = std::max(bodySize.height(), commandsSize.height());
    const int bottomHeight = std::max(goalsSize.height(), ballSize.height());
    PlaceGroup(body, QRect(0, 0, leftWidth, topHeight));
    PlaceGroup(commands, QRect(leftWidth + kGap, 0, rightWidth, topHeight));
    PlaceGroup(goals, QRect(0, topHeight + kGap, leftWidth, bottomHeight));
    PlaceGroup(ball, QRect(leftWidth + kGap, topHeight + kGap, rightWidth, bottomHeight));
    size_ = QSize(leftWidth + kGap + rightWidth, topHeight + kGap + bottomHeight);
    setFixedSize(size_);
}

// Gives the pixel width of each grid column, without the gaps. MeasureGroup and PlaceGroup both
// call it, so a group is placed with the same widths it was measured with.
std::vector<int> CStatsView::ColumnWidths(const GroupSpec& group) const
{
    const QFontMetrics metrics(font());
    const int valueWidth = metrics.horizontalAdvance(QString(kValueDigits, QLatin1Char('0'))) + 2 * kPad;
    // The widest cell of each column, among the cells that span one column.
    std::vector<int> widths;
    for (const auto& row : group.rows) {
        std::size_t column = 0;
        for (const CellSpec& cell : row) {
            // One past the last column covered. In the Stamina row the caption is column 0, the
            // value column 1, and the bar, with span 2, starts at column 2 and has end 4, so
            // widths grows to four entries.
            const std::size_t end = column + static_cast<std::size_t>(cell.span);
            if (widths.size() < end)
                widths.resize(end, 0);
            if (cell.span == 1) {
                const int width = cell.kind == Kind::Value
                                      ? valueWidth
                                      : metrics.horizontalAdvance(QString::fromLatin1(cell.caption));
                widths[column] = std::max(widths[column], width);
            }
            column = end;
        }
    }
    return widths;
}

QSize CStatsView::MeasureGroup(const GroupSpec& group) const
{
    const QFontMetrics metrics(font());
    // Text height, 4 pixels for the box around a field, and the space to the next row. PlaceGroup
    // must step by the same amount, or the rows no longer match the frame.
    const int rowHeight = metrics.height() + 4 + kRowGap;
    const std::vector<int> widths = ColumnWidths(group);
    int content = 0;
    for (int width : widths)
        content += width;
    // Gaps lie between columns only: four columns have three, 18 pixels. The test keeps the
    // unsigned size from wrapping below zero for a group without columns.
    content += kGap * static_cast<int>(widths.size() > 0 ? widths.size() - 1 : 0);
    // The height is one text line for the title, the rows, and a gap below them; the width gets
    // kGap on the left and right of the content.
    return {std::max(content, kMinBarWidth) + 2 * kGap,
            metrics.height() + static_cast<int>(group.rows.size()) * rowHeight + kGap};
}

// Turns a group's grid into items with fixed rectangles. The group item is pushed first, so
// paintEvent draws the frame and title before the cells inside it.
void CStatsView::PlaceGroup(const GroupSpec& group, const QRect& frame)
{
    const QFontMetrics metrics(font());
    const int valueWidth = metrics.horizontalAdvance(QString(kValueDigits, QLatin1Char('0'))) + 2 * kPad;
    const int fieldHeight = metrics.height() + 4;
    const int rowHeight = fieldHeight + kRowGap;

    Item title{Kind::Group, frame, QStaticText(QString::fromLatin1(group.title))};
    title.text.setTextFormat(Qt::PlainText);
    items_.push_back(title);

    const std::vector<int> widths = ColumnWidths(group);
    std::vector<int> lefts(widths.size(), 0);
    int x = frame.left() + kGap;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // With a frame starting at 0 and a first column 50 wide, the columns start at 6 and at 62.
        lefts[i] = x;
        x += widths[i] + kGap;
    }
    const int contentRight = frame.right() - kGap;

    int y = frame.top() + metrics.height();
    for (const auto& row : group.rows) {
        std::size_t column = 0;
        for (const CellSpec& cell : row) {
            const std::size_t last = column + static_cast<std::size_t>(cell.span) - 1;
            // The far edge of the last column covered, so a spanning cell also takes the gaps
            // between its columns.
            int right = lefts[last] + widths[last];
            if (cell.kind == Kind::StaminaBar || cell.kind == Kind::SpeedBar)
                right = std::max(right, contentRight); // a bar fills the rest of its row
            QRect rect(lefts[column], y, right - lefts[column], fieldHeight);
            Item item{cell.kind, rect, {}, cell.field, cell.alignment};
            switch (cell.kind) {
            case Kind::Caption:
                item.text = QStaticText(QString::fromLatin1(cell.caption));
                item.text.setTextFormat(Qt::PlainText);
                items_.push_back(item);
                break;
            case Kind::Value:
                // A long heading can make the column wider than a field; the box then keeps its
                // usual width at the column's left edge.
                item.rect.setWidth(valueWidth);
                valueRects_[Index(cell.field)] = item.rect;
                items_.push_back(item);
                break;
            case Kind::StaminaBar:
                // Three pixels less above and below make the bar thinner than the fields in its
                // row. The rectangle is stored because SetBars asks for a repaint of the same area
                // that is painted.
                staminaRect_ = rect.adjusted(0, 3, 0, -3);
                item.rect = staminaRect_;
                items_.push_back(item);
                break;
            case Kind::SpeedBar:
                speedRect_ = rect.adjusted(0, 3, 0, -3);
                item.rect = speedRect_;
                items_.push_back(item);
                break;
            case Kind::Group: break;
            }
            column = last + 1;
        }
        y += rowHeight;
    }
}

void CStatsView::Show(const DialogStats& stats)
{
    // The index into the texts is the numeric value of the StatField, so both have to keep one
    // order.
    for (int i = 0; i < kStatFieldCount; ++i) {
        const std::string& text = stats.texts[static_cast<std::size_t>(i)];
        SetText(static_cast<StatField>(i), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    SetBars(stats.staminaBar, stats.speedBar);
}

void CStatsView::SetText(StatField field, const QString& text)
{
    const std::size_t index = Index(field);
    // An index past the array is ignored. An equal text ends here too and costs neither a layout
    // nor a repaint.
    if (index >= values_.size() || values_[index] == text)
        return;
    values_[index] = text;
    layouts_[index] = CachedStaticText(text);
    update(valueRects_[index]);
}

// Pixels to fill for a value, inside a border of 2 pixels on either side. A box 104 wide has 100
// inside, so a value at a quarter of the maximum fills 25. The maximum must be above zero, as it
// is the divisor, and the product is taken in long long so that it does not overflow an int.
int CStatsView::FilledWidth(const QRect& box, int value, int maximum) const
{
    const int inner = std::max(0, box.width() - 4);
    return static_cast<int>(static_cast<long long>(inner) * std::clamp(value, 0, maximum) / maximum);
}

void CStatsView::SetBars(int stamina, int speed)
{
    stamina = std::clamp(stamina, 0, kStaminaBarMax);
    speed = std::clamp(speed, 0, kSpeedBarMax);
    // Compares pixels, not values: a change too small to move the end of the bar needs no repaint.
    // stamina_ and speed_ must still hold the old values here, so they are assigned last.
    if (FilledWidth(staminaRect_, stamina, kStaminaBarMax) != FilledWidth(staminaRect_, stamina_, kStaminaBarMax))
        update(staminaRect_);
    if (FilledWidth(speedRect_, speed, kSpeedBarMax) != FilledWidth(speedRect_, speed_, kSpeedBarMax))
        update(speedRect_);
    stamina_ = stamina;
    speed_ = speed;
}

void CStatsView::PaintBar(QPainter& painter, const QRect& box, int value, int maximum) const
{
    PaintSunkenBox(painter, box, palette());
    painter.fillRect(QRect(box.left() + 2, box.top() + 2, FilledWidth(box, value, maximum), box.height() - 4),
                     palette().color(QPalette::Highlight));
}

void CStatsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& region = event->region();
    const QColor window = palette().color(QPalette::Window);
    // Clears the dirty rectangles first, because Qt does not do it for an opaque widget; the items
    // are drawn over this.
    for (const QRect& dirty : region)
        painter.fillRect(dirty, window);
    const QColor text = palette().color(QPalette::WindowText);
    const QColor fieldText = palette().color(QPalette::Text);
    for (const Item& item : items_) {
        if (item.kind != Kind::Group && !region.intersects(item.rect))
            continue;
        switch (item.kind) {
        case Kind::Group: {
            // A frame under the title, the title on a gap in its top line.
            if (!region.intersects(item.rect))
                break;
            // The top line runs through the middle of the title: with a text 16 pixels high it
            // lies 8 below the item's top.
            const QRect frame = item.rect.adjusted(0, painter.fontMetrics().height() / 2, -1, -1);
            const QColor edge = palette().color(QPalette::Mid);
            painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), edge);
            painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), edge);
            painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), edge);
            painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), edge);
            const QSizeF size = item.text.size();
            // Wipes the top line behind the title with 2 spare pixels on either side, so it must
            // come after the lines and before the text.
            const QRectF gap(item.rect.left() + kGap, item.rect.top(), size.width() + 4, size.height());
            painter.fillRect(gap, window);
            painter.setPen(text);
            painter.drawStaticText(QPointF(gap.left() + 2, gap.top()), item.text);
            break;
        }
        case Kind::Caption: {
            const QSizeF size = item.text.size();
            qreal x = item.rect.left();
            if (item.alignment & Qt::AlignRight)
                x = item.rect.right() + 1 - size.width();
            else if (item.alignment & Qt::AlignHCenter)
                x = item.rect.left() + (item.rect.width() - size.width()) / 2;
            painter.setPen(text);
            painter.drawStaticText(QPointF(x, item.rect.top() + (item.rect.height() - size.height()) / 2), item.text);
            break;
        }
        case Kind::Value: {
            PaintSunkenBox(painter, item.rect, palette());
            const QStaticText& layout = layouts_[Index(item.field)];
            const QSizeF size = layout.size();
            qreal x = item.rect.left() + kPad;
            if (item.alignment & Qt::AlignRight)
                x = item.rect.right() + 1 - kPad - size.width();
            else if (item.alignment & Qt::AlignHCenter)
                x = item.rect.left() + (item.rect.width() - size.width()) / 2;
            painter.setPen(fieldText);
            painter.drawStaticText(QPointF(x, item.rect.top() + (item.rect.height() - size.height()) / 2), layout);
            break;
        }
        case Kind::StaminaBar: PaintBar(painter, item.rect, stamina_, kStaminaBarMax); break;
        case Kind::SpeedBar: PaintBar(painter, item.rect, speed_, kSpeedBarMax); break;
        }
    }
}
