#pragma once
// A list of texts for the client window, newest at the top, never trimmed.
// Adding a text costs the same however long the list is, and only the rows
// on show are painted (the stock list widget lays out every row again on
// each insertion). The wheel, or a press or drag in the thin bar at the
// right, scrolls to older texts; while scrolled down the view stays on them.

#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <vector>

class CRecentList : public QWidget {
    Q_OBJECT

public:
    explicit CRecentList(QWidget* parent);

    void AddNewest(const QString& text);
    int Count() const { return static_cast<int>(entries_.size()); }
    QString Text(int row) const; // row 0 is the newest
    int FirstVisibleRow() const { return first_; }
    void ScrollTo(int firstRow);
    int VisibleRows() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int RowHeight() const;
    int LastFirstRow() const { return std::max(0, Count() - VisibleRows()); }
    QRect BarRect() const;
    QRect ThumbRect() const;
    void DragTo(int y);

    std::vector<QString> entries_; // oldest first
    int first_ = 0;                // the newest row on show
};
