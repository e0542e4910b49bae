// Texts of the view's frames, drawn from the font atlas, land exactly where the same glyphs
// drawn as bitmaps at the same raster positions would: every pixel of a labelled frame of the
// Cube matches a bitmap reference, turned, zoomed past the frame's edges, filled, and with
// the full-screen overlay.
#include <GL/gl.h>

#include <QApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "COpenGL.h"
#include "FrameRenderer.h"
#include "GemoraApp.h"

namespace {

// The view asks this host whether to show axes and facet labels and how many parameter rows to
// list; with axes, facet labels and two rows switched on, the frames carry many texts for the
// comparison.
struct LabelHost : ViewHost {
    bool PlanesOpen() const override { return false; }
    bool ShowAxes() const override { return true; }
    bool ShowFacetLabels() const override { return true; }
    int ParameterRowCount() const override { return 2; }
    std::string ParameterCellText(int row, int column) const override
    {
        // Column 0 gives "Height 0" and "Height 1"; every other column gives "6.00".
        return column == 0 ? "Height " + std::to_string(row) : std::string("6.00");
    }
    void StepParameterRow(int, bool) override {}
    void ResetCut() override {}
    void SetFacetLine(const std::string&) override {}
    void SetStatusText(int, const std::string&) override {}
    void PostSelectFacet(int) override {}
};

// Display lists of one glBitmap per glyph, made from the atlas's own cells.
std::vector<unsigned> BitmapLists(const GLFontAtlas& atlas)
{
    // Four bytes per texel, since the texture is read back as RGBA.
    std::vector<GLubyte> texels(std::size_t(atlas.AtlasWidth) * atlas.AtlasHeight * 4);
    glBindTexture(GL_TEXTURE_2D, atlas.Texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<unsigned> bases;
    for (const auto& font : atlas.Glyphs) {
        // Each font gets one block of GlyphCount consecutive lists, and its base is pushed in font
        // order, so bases[k] is font k of the atlas.
        const GLuint base = glGenLists(GlyphCount);
        for (int i = 0; i < GlyphCount; ++i) {
            const GlyphBox& g = font[std::size_t(i)];
            // One bit per pixel, rounded up to whole bytes: a glyph 9 wide takes 2 bytes per row.
            const int rowBytes = (g.Width + 7) / 8;
            std::vector<GLubyte> bits(std::size_t(rowBytes) * g.Height, 0);
            for (int row = 0; row < g.Height; ++row)  // bottom row first
                for (int x = 0; x < g.Width; ++x) {
                    // glBitmap takes its bottom row first, so bitmap row 0 reads the last atlas
                    // row of the cell, AtlasY + Height - 1.
                    const std::size_t texel =
                        (std::size_t(g.AtlasY + g.Height - 1 - row) * atlas.AtlasWidth + g.AtlasX + x) * 4;
                    // A texel counts as ink when its alpha is above 127, and the leftmost pixel is
                    // the byte's high bit: x = 9 sets 0x40 in byte 1.
                    if (texels[texel + 3] > 127) bits[std::size_t(row) * rowBytes + x / 8] |= GLubyte(0x80 >> (x % 8));
                }
            glNewList(base + i, GL_COMPILE);
            // The glyph's origin offsets and advance move the raster position, so a string steps
            // along as the atlas glyphs do.
            glBitmap(g.Width, g.Height, GLfloat(g.OriginX), GLfloat(g.OriginY), GLfloat(g.Advance), 0.0f, bits.data());
            glEndList();
        }
        bases.push_back(base);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return bases;
}

// The frame drawn item by item, texts as bitmaps at their raster positions.
void ReferenceFrame(const ViewFrame& frame, const std::vector<unsigned>& bases)
{
    // All state is set from the frame alone, so the reference does not depend on what the last
    // RenderFrame call left behind.
    glViewport(0, 0, frame.ViewportWidth, frame.ViewportHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Without a projection, the projection matrix stays the identity.
    if (frame.HasProjection) glOrtho(-5.0 * frame.Aspect, 5.0 * frame.Aspect, -5.0, 5.0, -80.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glClearColor(frame.ClearColor.r, frame.ClearColor.g, frame.ClearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glLineWidth(frame.LineWidth);
    glLoadMatrixd(frame.ModelView.data());
    for (const DrawItem& item : frame.Items) {
        if (item.Overlay) {
            glPushMatrix();
            glLoadIdentity();
        }
        // The colour is set before glRasterPos, because the raster position takes the current
        // colour when it is set.
        glColor3f(item.Color.r, item.Color.g, item.Color.b);
        if (item.Kind == DrawKind::Text) {
            const ViewVertex& p = item.Points.front();
            glRasterPos3f(p.x, p.y, p.z);
            const std::string glyphs = GlyphBytes(item.Text);
            // Fonts 2 to 5 use bases 1 to 4, and any other font uses base 0; font 3 uses bases[2].
            // Subtracting GlyphFirst makes byte c call list base + c - GlyphFirst.
            glListBase(bases[std::size_t(item.Font >= 2 && item.Font <= 5 ? item.Font - 1 : 0)] - GlyphFirst);
            glCallLists(GLsizei(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
        } else {
            // Any kind other than Polygon or Lines is drawn as a line strip.
            glBegin(item.Kind == DrawKind::Polygon ? GL_POLYGON
                    : item.Kind == DrawKind::Lines ? GL_LINES
                                                   : GL_LINE_STRIP);
            for (const ViewVertex& v : item.Points)
                glVertex3f(v.x, v.y, v.z);
            glEnd();
        }
        if (item.Overlay) glPopMatrix();
    }
}

}  // namespace

class LabelPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void textsLandWhereBitmapsWould()
    {
        QOpenGLContext context;
        QSurfaceFormat format;
        // glBitmap, display lists and glBegin need the compatibility profile.
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        context.setFormat(format);
        QVERIFY(context.create());
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        QVERIFY(context.makeCurrent(&surface));

        CGemoraApp app;
        QVERIFY(app.LoadPlugin(CUBE_PLUGIN_PATH) != ATTACH_FAILED);
        QVERIFY(app.RebuildModel());
        for (std::size_t f = 0; f < app.Model.Facets.size(); ++f)
            app.FacetNames[f] = f % 2 == 0 ? "T" + std::to_string(f) : "P" + std::to_string(f) + "-1";
        app.IndexAll = true;
        LabelHost host;
        COpenGL view(app, host);
        view.Create({0, 0, 320, 240});
        view.OnSize(0, 320, 240);

        GLFontAtlas atlas;
        atlas.Create();
        const std::vector<unsigned> bases = BitmapLists(atlas);
        QOpenGLFramebufferObject target(320, 240);
        QVERIFY(target.bind());

        // The setups add up: each case keeps the changes made by the cases before it, so "full
        // screen" is also turned, zoomed and filled.
        const std::pair<const char*, std::function<void()>> cases[] = {
            {"from above", [] {}},
            {"turned", [&] { view.OnViewCommand(VC_ROTATE_Y_POS); view.OnViewCommand(VC_ROTATE_X_NEG); }},
            {"zoomed past the edges", [&] { for (int i = 0; i < 30; ++i) view.OnViewCommand(VC_ZOOM_IN); }},
            {"filled", [&] { app.FacetFill = true; }},
            {"full screen", [&] { view.FullScreen = true; }},
        };
        for (const auto& [name, setup] : cases) {
            setup();
            view.DrawScene();  // the clear colour of a frame is the previous one's setting
            const ViewFrame frame = view.DrawScene();
            // Both drawings go to the same framebuffer. glFinish makes sure each one is complete
            // before it is read back.
            ReferenceFrame(frame, bases);
            glFinish();
            const QImage expected = target.toImage();
            RenderFrame(frame, atlas, 1.0);
            glFinish();
            const QImage drawn = target.toImage();
            // Every pixel must match, and the message gives the number that differ.
            int differ = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    differ += drawn.pixel(x, y) != expected.pixel(x, y);
            QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1: %2 pixels differ").arg(name).arg(differ)));
        }
    }
};

QTEST_MAIN(LabelPlacementTest)
#include "LabelPlacementTest.moc"
