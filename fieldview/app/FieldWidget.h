#pragma once
// The field as a widget: paints the moment it was last given through
// FieldPainter, scaled to the widget's size.

#include <optional>

#include <QWidget>

#include "FieldPainter.h"

namespace fv {

class FieldWidget : public QWidget {
    Q_OBJECT
public:
    explicit FieldWidget(QWidget* parent = nullptr);

    void SetState(const MatchState* state); // copied; null clears the field
    void SetTrails(const Trails* trails)
    {
        trails_ = trails;
        update();
    }
    void SetNote(const QString& note);
    void SetViewCones(bool on)
    {
        options_.viewCones = on;
        update();
    }
    bool ViewCones() const { return options_.viewCones; }
    FieldPainter& Painter() { return painter_; }

    QSize sizeHint() const override { return {1000, 700}; }
    QSize minimumSizeHint() const override { return {320, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FieldPainter painter_;
    std::optional<MatchState> state_;
    const Trails* trails_ = nullptr;
    PaintOptions options_;
};

} // namespace fv
