#pragma once
// A read-only value field of the client window: one line of text in a
// sunken box of fixed size. It paints only itself, opaquely, and keeps its
// text laid out between changes, so a changing number costs a repaint of
// the field alone and never lays the window out again.

#include <QStaticText>
#include <QString>
#include <QWidget>

class CValueLabel : public QWidget {
    Q_OBJECT

public:
    // Wide enough for `digits` digits.
    CValueLabel(int digits, Qt::Alignment alignment, QWidget* parent);

    void SetText(const QString& text); // repaints only when the text changed
    QString Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QStaticText layout_;
    Qt::Alignment alignment_;
};
