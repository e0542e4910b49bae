// Immediate-mode execution of the view's draw list. Texts are quads textured from the font
// atlas, placed in whole pixels where a bitmap at the same raster position would fall, and
// drawn in the list's order with everything else; texturing stays on for the whole frame
// (untextured drawing samples the atlas's white block), so no state changes between items
// and the driver can batch them.
#include "FrameRenderer.h"

#include <GL/gl.h>

#include <array>
#include <cmath>

namespace {

using Matrix = std::array<double, 16>;  // column-major, as GL takes it

GLenum Mode(DrawKind kind)
{
    switch (kind) {
    case DrawKind::Polygon: return GL_POLYGON;
    case DrawKind::Lines: return GL_LINES;
    default: return GL_LINE_STRIP;
    }
}

constexpr Matrix Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
    return r;
}

// The inverse of a non-singular matrix (cofactors); the identity for a singular one.
Matrix Inverse(const Matrix& m)
{
    Matrix inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0.0) return Identity;
    for (double& v : inv)
        v /= det;
    return inv;
}

std::array<double, 4> Transform(const Matrix& m, double x, double y, double z, double w)
{
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row)
        r[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
    return r;
}

// The transforms of one space (the model's, or the overlay's identity model-view).
struct Space {
    Matrix ToClip;    // projection x model-view
    Matrix FromClip;  // its inverse
};

struct Viewport {
    double Width;
    double Height;
};

// Draws a text as a bitmap font would at the raster position p: nothing when p lies outside
// the clip volume, else each glyph's cell at the whole pixel below and left of the raster
// position less the glyph's origin, the raster position moving on by the glyph's advance.
void DrawText(const DrawItem& item, const Space& space, const Viewport& viewport, const GLFontAtlas& fonts)
{
    const ViewVertex& p = item.Points.front();
    const auto clip = Transform(space.ToClip, p.x, p.y, p.z, 1.0);
    const double w = clip[3];
    if (!(w > 0.0) || std::abs(clip[0]) > w || std::abs(clip[1]) > w || std::abs(clip[2]) > w) return;
    double rasterX = (clip[0] / w + 1.0) * viewport.Width / 2.0;
    const double rasterY = (clip[1] / w + 1.0) * viewport.Height / 2.0;
    const double depth = clip[2] / w;
    const float tw = 1.0f / float(fonts.AtlasWidth), th = 1.0f / float(fonts.AtlasHeight);
    // A window position back into the space's coordinates, at the raster position's depth.
    const auto vertexAt = [&](double wx, double wy) {
        const auto v = Transform(space.FromClip, 2.0 * wx / viewport.Width - 1.0, 2.0 * wy / viewport.Height - 1.0,
                                 depth, 1.0);
        glVertex3d(v[0] / v[3], v[1] / v[3], v[2] / v[3]);
    };
    constexpr double Nudge = 0.0001;  // as a bitmap's placement rounds its raster position
    glBegin(GL_QUADS);
    glColor3f(item.Color.r, item.Color.g, item.Color.b);
    for (char c : item.Text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < GlyphFirst || byte >= GlyphFirst + GlyphCount) continue;
        const GlyphBox& g = fonts.Glyph(item.Font, byte);
        const double left = std::floor(rasterX + Nudge - g.OriginX);
        const double bottom = std::floor(rasterY + Nudge - g.OriginY);
        const float u0 = float(g.AtlasX) * tw, u1 = float(g.AtlasX + g.Width) * tw;
        const float vTop = float(g.AtlasY) * th, vBottom = float(g.AtlasY + g.Height) * th;
        glTexCoord2f(u0, vBottom);
        vertexAt(left, bottom);
        glTexCoord2f(u1, vBottom);
        vertexAt(left + g.Width, bottom);
        glTexCoord2f(u1, vTop);
        vertexAt(left + g.Width, bottom + g.Height);
        glTexCoord2f(u0, vTop);
        vertexAt(left, bottom + g.Height);
        rasterX += g.Advance;
    }
    glEnd();
}

}  // namespace

void RenderFrame(const ViewFrame& frame, const GLFontAtlas& fonts, double devicePixelRatio)
{
    const Viewport viewport{std::floor(frame.ViewportWidth * devicePixelRatio + 0.5),
                            std::floor(frame.ViewportHeight * devicePixelRatio + 0.5)};
    glViewport(0, 0, GLsizei(viewport.Width), GLsizei(viewport.Height));
    Matrix projection = Identity;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (frame.HasProjection) {
        const double a = frame.Aspect;
        glOrtho(-5.0 * a, 5.0 * a, -5.0, 5.0, -80.0, 20.0);
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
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
    const Matrix modelClip = Multiply(projection, frame.ModelView);
    const Space model{modelClip, Inverse(modelClip)};
    const Space overlay{projection, Inverse(projection)};

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fonts.Texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);

    bool stipple = false;
    for (const DrawItem& item : frame.Items) {
        if (item.Stipple != stipple) {
            stipple = item.Stipple;
            if (stipple)
                glEnable(GL_LINE_STIPPLE);
            else
                glDisable(GL_LINE_STIPPLE);
        }
        if (item.Overlay) {
            glPushMatrix();
            glLoadIdentity();
        }
        if (item.Kind == DrawKind::Text) {
            if (!item.Points.empty()) DrawText(item, item.Overlay ? overlay : model, viewport, fonts);
        } else {
            glBegin(Mode(item.Kind));
            glColor3f(item.Color.r, item.Color.g, item.Color.b);
            glTexCoord2f(fonts.WhiteU(), fonts.WhiteV());
            for (const ViewVertex& p : item.Points)
                glVertex3f(p.x, p.y, p.z);
            glEnd();
        }
        if (item.Overlay) glPopMatrix();
    }
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}
