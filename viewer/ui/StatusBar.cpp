// The status bar.
#include "StatusBar.h"

#include <QLabel>

#include "Text1251.h"

namespace {

// The gap between the bar's top edge and its parts.
constexpr int PartTop = 2;

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QFrame(parent)
{
    // The bar lies over the window's lower controls where a window manager grants a size
    // below the window's smallest one: it paints its own background, so that none of them
    // shows through.
    setAutoFillBackground(true);
    for (QLabel*& part : Parts) {
        part = new QLabel(this);
        part->setFrameShape(QFrame::Panel);
        part->setFrameShadow(QFrame::Sunken);
        part->setTextFormat(Qt::PlainText);
        part->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void StatusBar::SetParts(const std::array<int, 3>& rightEdges)
{
    Edges = rightEdges;
    Place();
}

void StatusBar::SetText(int part, const std::string& text)
{
    if (part < 0 || part >= int(Parts.size()) || Texts[size_t(part)] == text) return;
    Texts[size_t(part)] = text;
    Parts[size_t(part)]->setText(FromCp1251(text));
}

std::string StatusBar::Text(int part) const
{
    return part >= 0 && part < int(Texts.size()) ? Texts[size_t(part)] : std::string();
}

int StatusBar::LeastHeight() const { return fontMetrics().height() + PartTop + 2 * Parts[0]->frameWidth(); }

void StatusBar::resizeEvent(QResizeEvent*) { Place(); }

void StatusBar::Place()
{
    int left = 0;
    for (size_t i = 0; i < Parts.size(); ++i) {
        const int right = std::max(left, Edges[i]);
        Parts[i]->setGeometry(left, PartTop, right - left - 2, height() - PartTop);
        left = right;
    }
}
