// The repeat arrow button's window side: timer, pressed look and painting.
#include "RepeatArrowButton.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include "ArrowPainter.h"

// Logic gets this button as its host, so the repeat state machine drives the timer and the
// button's down look through StartTimer, StopTimer and ReleaseButton.
RepeatArrowButton::RepeatArrowButton(int controlId, RepeatStepTarget* parentTarget, std::function<int()> repeatNumber,
                                     QWidget* parent)
    : QAbstractButton(parent),
      Logic(controlId, RepeatInitialDelayMs, *this, parentTarget),
      RepeatNumber(std::move(repeatNumber))
{
    // Single shot: a further step comes only when Logic calls StartTimer again, which lets each
    // step use its own delay.
    Timer.setSingleShot(true);
    Timer.setTimerType(Qt::PreciseTimer);
    // Each timeout first checks the real mouse state, so a release that went elsewhere cannot
    // leave the button repeating forever.
    connect(&Timer, &QTimer::timeout, this, [this] {
        // A release this button never saw (a step's message box took it) ends the press too.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            Logic.OnLButtonUp();
            setDown(false);
            return;
        }
        Logic.OnTimer();
    });
}

void RepeatArrowButton::StartTimer(int delayMs) { Timer.start(delayMs); }

void RepeatArrowButton::StopTimer() { Timer.stop(); }

void RepeatArrowButton::ReleaseButton() { setDown(false); }

void RepeatArrowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The arrow picture comes from the control id, drawn in panel coordinates on the palette's
    // button colour.
    PaintArrowPicture(painter, ArrowButtonPicture(Logic.ControlId(), ToPanelRect(rect())),
                      palette().color(QPalette::Button));
}

void RepeatArrowButton::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the button is shown down before the step; the step count is
    // read once, at press.
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) Logic.OnLButtonDown(RepeatNumber());
}

void RepeatArrowButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) Logic.OnLButtonUp();
    QAbstractButton::mouseReleaseEvent(event);
}
