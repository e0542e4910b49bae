// The auto-repeat arrow button's state machine.
#include "RepeatButton.h"

RepeatButton::RepeatButton(int controlId, int delayMs, RepeatButtonHost& host, RepeatStepTarget* parent)
    : controlId_(controlId), delayMs_(delayMs), host_(host), parent_(parent)
{
}

void RepeatButton::SetTarget(RepeatStepTarget* target, int delayMs)
{
    target_ = target;
    delayMs_ = delayMs;
}

void RepeatButton::OnLButtonDown(int repeatNumber)
{
    if (target_ == nullptr) target_ = parent_;
    running_ = true;
    pass_ = 0;
    limit_ = repeatNumber;
    host_.StartTimer(delayMs_);
}

void RepeatButton::OnLButtonUp()
{
    if (!running_) return;
    running_ = false;
    host_.StopTimer();
}

void RepeatButton::OnTimer()
{
    // A release during the wait ends the press before the step of that wait.
    if (!running_) return;
    ++pass_;
    if (pass_ > limit_) {
        Finish();
        return;
    }
    if (target_ != nullptr) target_->OnRepeatStep(controlId_, pass_);
    // The step may have run a nested event loop (a message box) in which the button was let go.
    if (running_) host_.StartTimer(delayMs_);
}

void RepeatButton::Finish()
{
    running_ = false;
    host_.StopTimer();
    host_.ReleaseButton();
}
