// The arrow picture in QPainter terms.
#include "ArrowPainter.h"

#include <QPolygon>

#include "Colors.h"

void PaintArrowPicture(QPainter& painter, const ArrowPicture& picture, const QColor& face)
{
    painter.save();
    // Antialiasing is off, so the face, the two-pixel shadow line and the triangle's edges fall on
    // whole pixels rather than blurring across them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const PanelRect& f = picture.Face;
    painter.fillRect(QRect(f.left, f.top, f.Width(), f.Height()), face);

    const QColor shadow = FromColorRef(ArrowShadowColor);
    // The shadow is drawn after the face is filled, so the fill does not cover it.
    painter.setPen(QPen(shadow, 2));
    QPolygon line;
    for (const PanelPoint& p : picture.Shadow)
        line << QPoint(p.x, p.y);
    painter.drawPolyline(line);

    if (picture.HasTriangle) {
        QPolygon triangle;
        for (const PanelPoint& p : picture.Triangle)
            triangle << QPoint(p.x, p.y);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(shadow);
        painter.drawPolygon(triangle);
    }
    // This undoes the save above, so the caller's pen, brush and render hints come back unchanged.
    painter.restore();
}
