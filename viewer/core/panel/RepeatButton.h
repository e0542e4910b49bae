// The auto-repeat arrow button "<" / ">" as a state machine: after a press it waits its delay,
// sends one WM_REPEAT_STEP, and repeats until the button is released or the repeat number of
// steps has passed. The window layer supplies a one-shot timer and the pressed look.
#pragma once

// Delay of a button as constructed and once the main window has targeted it (ms).
inline constexpr int RepeatInitialDelayMs = 100;
inline constexpr int RepeatTargetDelayMs = 70;

// What the button needs from its window: a one-shot timer and a way to release its pressed look.
class RepeatButtonHost {
public:
    virtual ~RepeatButtonHost() = default;
    // Calls RepeatButton::OnTimer once, delayMs from now; a new start replaces a running one.
    virtual void StartTimer(int delayMs) = 0;
    virtual void StopTimer() = 0;
    // The button lets go of its pressed look and of the mouse (it released itself).
    virtual void ReleaseButton() = 0;
};

// The receiver of the steps (the main window). The call is synchronous: the next delay starts
// only once it has returned.
class RepeatStepTarget {
public:
    virtual ~RepeatStepTarget() = default;
    // WM_REPEAT_STEP: wParam the button's control id, lParam the pass number from 1.
    virtual int OnRepeatStep(int controlId, int pass) = 0;
};

class RepeatButton {
public:
    // parent receives the steps while no target is set.
    RepeatButton(int controlId, int delayMs, RepeatButtonHost& host, RepeatStepTarget* parent);

    void SetTarget(RepeatStepTarget* target, int delayMs);

    // The left button went down on the button; repeatNumber bounds the steps of this press
    // (CGemoraApp::RepeatNumber).
    void OnLButtonDown(int repeatNumber);
    // The left button went up (the user released it).
    void OnLButtonUp();
    // The delay started by the last StartTimer has passed.
    void OnTimer();

    bool Running() const { return running_; }
    int ControlId() const { return controlId_; }
    int Delay() const { return delayMs_; }
    int Passes() const { return pass_; }

private:
    void Finish();

    int controlId_;
    int delayMs_;
    RepeatButtonHost& host_;
    RepeatStepTarget* parent_;
    RepeatStepTarget* target_ = nullptr;
    bool running_ = false;
    int pass_ = 0;
    int limit_ = 0;
};
