// The main window's status bar: three sunken text parts along the bottom of the window.
#pragma once

#include <QFrame>
#include <array>
#include <string>

class QLabel;

class StatusBar : public QFrame {
public:
    explicit StatusBar(QWidget* parent);

    // Right edges of the three parts, in pixels from the bar's left edge.
    void SetParts(const std::array<int, 3>& rightEdges);
    void SetText(int part, const std::string& text);
    std::string Text(int part) const;
    // The least height that shows a line of the window's font in the parts: the text, the
    // parts' frames and the gap above them.
    int LeastHeight() const;
    // The least width of the first part that shows a facet number of three digits whole.
    int FacetPartLeastWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();

    std::array<QLabel*, 3> Parts;
    std::array<std::string, 3> Texts;
    std::array<int, 3> Edges = {0, 0, 0};
};
