// The up-down control.
#include "UpDownControl.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent), Up(new QToolButton(this)), Down(new QToolButton(this))
{
    Up->setArrowType(Qt::UpArrow);
    Down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {Up, Down}) {
        // No focus, so keyboard focus stays in the buddy edit while the arrows are clicked.
        b->setFocusPolicy(Qt::NoFocus);
        // Held down, a button sends clicked again and again, one step each.
        b->setAutoRepeat(true);
    }
    connect(Up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(Down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::SetRange(int low, int high)
{
    // The position is not clamped here; the next Step clamps it into the range.
    Low = low;
    High = high;
}

void UpDownControl::SetPosition(int position)
{
    Pos = position;
    if (Buddy != nullptr) Buddy->setText(QString::number(Pos));
}

void UpDownControl::Step(int delta)
{
    // Steps go towards high with the up arrow whichever way round the range was given.
    const int direction = High >= Low ? delta : -delta;
    // Example: range (10, 0), position 3, up arrow: direction −1, so next is 2, within [0, 10].
    const int next = std::clamp(Pos + direction, std::min(Low, High), std::max(Low, High));
    // At an end of the range the clamp returns the same position, and no signal is sent.
    if (next == Pos) return;
    SetPosition(next);
    emit PositionChanged(next);
}

void UpDownControl::resizeEvent(QResizeEvent*)
{
    // An odd height gives the extra pixel to the down arrow: a height of 21 splits into 10 and 11.
    const int half = height() / 2;
    Up->setGeometry(0, 0, width(), half);
    Down->setGeometry(0, half, width(), height() - half);
}
