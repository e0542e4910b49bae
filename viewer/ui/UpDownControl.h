// An up-down control: two stacked arrow buttons that step an integer position within a range
// and write it into a buddy edit as text.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent);

    void SetBuddy(QLineEdit* buddy) { Buddy = buddy; }
    // The range; the up arrow moves towards high.
    void SetRange(int low, int high);
    // Sets the position and the buddy's text without reporting a change.
    void SetPosition(int position);
    int Position() const { return Pos; }

signals:
    // The user moved the position (after the buddy shows it).
    void PositionChanged(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int delta);

    QToolButton* Up;
    QToolButton* Down;
    QLineEdit* Buddy = nullptr;
    int Low = 0;
    int High = 100;
    int Pos = 0;
};
