// The status bar.
#include "StatusBar.h"

#include <QLabel>

#include "Text1251.h"
#include "ViewTexts.h"

namespace {

// The gap between the bar's top edge and its parts, and between two parts.
constexpr int PartTop = 2;
constexpr int PartGap = 2;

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

int StatusBar::FacetPartLeastWidth() const
{
    // The text, the part's frame on both sides, the indent a framed label gives its text (half
    // an 'x'; a whole one counted, as the label itself counts it), and the gap to the next part.
    const QLabel& part = *Parts[0];
    const QFontMetrics metrics = part.fontMetrics();
    return metrics.horizontalAdvance(FromCp1251(FacetNumberText(999))) + 2 * part.frameWidth() +
           metrics.horizontalAdvance(QLatin1Char('x')) + PartGap;
}

void StatusBar::resizeEvent(QResizeEvent*) { Place(); }

void StatusBar::Place()
{
    int left = 0;
    for (size_t i = 0; i < Parts.size(); ++i) {
        const int right = std::max(left, Edges[i]);
        Parts[i]->setGeometry(left, PartTop, right - left - PartGap, height() - PartTop);
        left = right;
    }
}
