/*
 * Setters store what to draw and request a repaint; paintEvent draws what is stored by then, so
 * several quick changes cost one drawing.
 */
#include "FieldWidget.h"

#include <QPainter>

namespace fv {

FieldWidget::FieldWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void FieldWidget::SetState(const MatchState* state)
{
    if (state != nullptr)
        state_ = *state;
    else
        state_.reset();
    update();
}

void FieldWidget::SetNote(const QString& note)
{
    if (note == options_.boardNote)
        return;
    options_.boardNote = note;
    update();
}

void FieldWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintOptions options = options_;
    // trails_ is borrowed, unlike the copied state, so the trails must outlive their use here.
    options.trails = trails_;
    painter_.Paint(p, SceneLayout::For(width(), height()), state_ ? &*state_ : nullptr, options);
}

} // namespace fv
