/*
 * Drives the label's stepping. A press emits one step and arms a single-shot timer at the delay;
 * each timeout re-arms it at the interval and steps again. A release, hide, disable or loss of
 * activation stops the timer and clears repeating_. Space without modifiers and a double-click
 * each emit one step with no repeat.
 */
#include "platform/forms/stepper_label.h"

#include "platform/forms/keyboard_focus.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace forms {

StepperLabel::StepperLabel(QWidget* parent) : Label(parent) {
    // Single-shot and re-armed by each step, so a changed interval takes effect from the next step
    // on.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &StepperLabel::repeatStep);
    connect(this, &Label::mouseDown, this, [this] { startRepeat(); });
    connect(this, &Label::mouseUp, this, [this] { stopRepeat(); });
    connect(this, &Label::doubleClicked, this, [this] { emit step(); });
}

StepperLabel::StepperLabel(const QString& name, const QString& caption, QWidget* parent) : StepperLabel(parent) {
    setObjectName(name);
    setText(caption);
}

void StepperLabel::startRepeat() {
    repeating_ = true;
    timer_.start(repeatDelay_);
    // Last, since a step may hide or disable the label, which stops the repeat.
    emit step();
}

void StepperLabel::stopRepeat() {
    repeating_ = false;
    timer_.stop();
}

void StepperLabel::repeatStep() {
    // The flag ends the chain once stopRepeat has run, even for a timeout that was already due.
    if (!repeating_) return;
    timer_.start(repeatInterval_);
    emit step();
}

void StepperLabel::hideEvent(QHideEvent* event) {
    stopRepeat();
    Label::hideEvent(event);
}

void StepperLabel::changeEvent(QEvent* event) {
    if ((event->type() == QEvent::EnabledChange && !isEnabled()) ||
        (event->type() == QEvent::ActivationChange && !isActiveWindow()))
        stopRepeat();
    Label::changeEvent(event);
}

void StepperLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit step();
        return;
    }
    Label::keyPressEvent(event);
}

void StepperLabel::paintEvent(QPaintEvent* event) {
    Label::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(this);
    drawFocusFrame(*this, p);
}

}  // namespace forms
