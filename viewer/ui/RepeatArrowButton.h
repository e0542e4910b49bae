// The "<" and ">" arrow buttons beside the selected parameter row: a button that draws the
// arrow picture and repeats its step while held, timed by the RepeatButton state machine.
#pragma once

#include <QAbstractButton>
#include <QTimer>
#include <functional>

#include "RepeatButton.h"

class RepeatArrowButton : public QAbstractButton, public RepeatButtonHost {
public:
    // repeatNumber gives the most steps of one press when the press starts.
    RepeatArrowButton(int controlId, RepeatStepTarget* parentTarget, std::function<int()> repeatNumber,
                      QWidget* parent);

    RepeatButton& Repeat() { return Logic; }

    void StartTimer(int delayMs) override;
    void StopTimer() override;
    void ReleaseButton() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RepeatButton Logic;
    std::function<int()> RepeatNumber;
    QTimer Timer;
};
