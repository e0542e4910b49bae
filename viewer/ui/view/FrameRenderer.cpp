// Immediate-mode execution of the view's draw list.
#include "FrameRenderer.h"

#include <GL/gl.h>

namespace {

GLenum Mode(DrawKind kind)
{
    switch (kind) {
    case DrawKind::Polygon: return GL_POLYGON;
    case DrawKind::Lines: return GL_LINES;
    default: return GL_LINE_STRIP;
    }
}

}  // namespace

void RenderFrame(const ViewFrame& frame, const GLFontLists& fonts, double devicePixelRatio)
{
    glViewport(0, 0, GLsizei(frame.ViewportWidth * devicePixelRatio + 0.5),
               GLsizei(frame.ViewportHeight * devicePixelRatio + 0.5));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (frame.HasProjection) {
        const double a = frame.Aspect;
        glOrtho(-5.0 * a, 5.0 * a, -5.0, 5.0, -80.0, 20.0);
    }
    glMatrixMode(GL_MODELVIEW);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_LINE_STIPPLE);
    glClearColor(frame.ClearColor.r, frame.ClearColor.g, frame.ClearColor.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glLineStipple(frame.StippleFactor, frame.StipplePattern);
    glLineWidth(frame.LineWidth);
    glLoadMatrixd(frame.ModelView.data());

    for (const DrawItem& item : frame.Items) {
        if (item.Stipple)
            glEnable(GL_LINE_STIPPLE);
        else
            glDisable(GL_LINE_STIPPLE);
        if (item.Overlay) {
            glPushMatrix();
            glLoadIdentity();
        }
        glColor3f(item.Color.r, item.Color.g, item.Color.b);
        if (item.Kind == DrawKind::Text) {
            if (!item.Points.empty()) {
                const ViewVertex& p = item.Points.front();
                glRasterPos3f(p.x, p.y, p.z);
                GLPrintText(fonts, item.Font, item.Text);
            }
        } else {
            glBegin(Mode(item.Kind));
            for (const ViewVertex& p : item.Points)
                glVertex3f(p.x, p.y, p.z);
            glEnd();
        }
        if (item.Overlay)
            glPopMatrix();
    }
    glDisable(GL_LINE_STIPPLE);
}
