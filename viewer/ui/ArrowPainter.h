// Paints the arrow picture shared by the repeat buttons and the arrow cells of the list.
#pragma once

#include <QPainter>

#include "PanelRules.h"

// face is the colour of the button face (the palette's button colour).
void PaintArrowPicture(QPainter& painter, const ArrowPicture& picture, const QColor& face);

inline PanelRect ToPanelRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
