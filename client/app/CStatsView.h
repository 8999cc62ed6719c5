#pragma once
// The statistics area of the client window: stamina and speed with their
// bars, heading and position, the dash, turn and kick commands sent and
// lost, both goals and the ball, in four framed groups. One widget draws it
// all and repaints only the fields whose text changed: during a match most
// of them change on every display tick, and a widget per field would cost
// a repaint pass each.

#include "ClientDlgView.h"

#include <QStaticText>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class CStatsView : public QWidget {
    Q_OBJECT

public:
    explicit CStatsView(QWidget* parent);

    // Shows the statistics: texts, and bar positions within their ranges.
    void Show(const DialogStats& stats);
    void SetText(StatField field, const QString& text);
    void SetBars(int stamina, int speed);

    QString Text(StatField field) const { return values_[Index(field)]; }
    int StaminaBar() const { return stamina_; }
    int SpeedBar() const { return speed_; }
    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Kind { Group, Caption, Value, StaminaBar, SpeedBar };
    struct Item {
        Kind kind;
        QRect rect;
        QStaticText text;  // groups and captions
        StatField field{}; // values
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    struct CellSpec;
    struct GroupSpec;

    static std::size_t Index(StatField field) { return static_cast<std::size_t>(field); }
    std::vector<int> ColumnWidths(const GroupSpec& group) const;
    QSize MeasureGroup(const GroupSpec& group) const;
    void PlaceGroup(const GroupSpec& group, const QRect& frame);
    void PaintBar(QPainter& painter, const QRect& box, int value, int maximum) const;
    int FilledWidth(const QRect& box, int value, int maximum) const;

    std::vector<Item> items_;
    std::array<QString, kStatFieldCount> values_;
    std::array<QStaticText, kStatFieldCount> layouts_;
    std::array<QRect, kStatFieldCount> valueRects_{};
    QRect staminaRect_;
    QRect speedRect_;
    int stamina_ = 0;
    int speed_ = 0;
    QSize size_;
};
