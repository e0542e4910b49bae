// Builds the view's bitmap fonts: each glyph is rendered with QPainter into an image,
// thresholded to one bit per pixel and stored with glBitmap in a display list, its origin
// on the baseline and its advance as the raster move.
#include "GLFontLists.h"

#include <GL/gl.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "ViewFrame.h"

namespace {

struct FontRow {
    const char* face;
    int pixelHeight;
    QFont::Weight weight;
};

// Font numbers 1 .. 5. Arial and Courier New resolve through fontconfig to metric-
// compatible faces.
constexpr FontRow FontTable[5] = {
    {"Arial", 10, QFont::Normal},
    {"Courier New", 12, QFont::Bold},
    {"Courier New", 16, QFont::Bold},
    {"Courier New", 20, QFont::Bold},
    {"Courier New", 8, QFont::Bold},
};

void CompileGlyph(const QFont& font, const QFontMetrics& metrics, char32_t code)
{
    const QString text = QString::fromUcs4(&code, 1);
    const int advance = metrics.horizontalAdvance(text);
    const QRect ink = metrics.boundingRect(text);
    const int pad = 2;
    const int originX = pad + (ink.left() < 0 ? -ink.left() : 0);
    const int width = originX + std::max(advance, ink.right() + 1) + pad;
    const int baseline = pad + std::max(metrics.ascent(), -ink.top());
    const int height = baseline + std::max(metrics.descent(), ink.bottom() + 1) + pad;

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(originX, baseline, text);
    }

    // Rows bottom to top, the leftmost pixel in the highest bit, rows byte-aligned.
    const int rowBytes = (width + 7) / 8;
    std::vector<GLubyte> bits(std::size_t(rowBytes) * height, 0);
    for (int row = 0; row < height; ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - row));
        for (int x = 0; x < width; ++x) {
            if (qGray(line[x]) > 127)
                bits[std::size_t(row) * rowBytes + x / 8] |= GLubyte(0x80 >> (x % 8));
        }
    }
    // The image's row baseline - 1 is the first row above the baseline.
    glBitmap(width, height, GLfloat(originX), GLfloat(height - baseline), GLfloat(advance), 0.0f,
             bits.data());
}

}  // namespace

void GLFontLists::Create()
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int f = 0; f < 5; ++f) {
        const FontRow& row = FontTable[f];
        QFont font(QString::fromLatin1(row.face));
        font.setPixelSize(row.pixelHeight);
        font.setWeight(row.weight);
        font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics metrics(font);
        const GLuint base = glGenLists(GlyphCount);
        for (int i = 0; i < GlyphCount; ++i) {
            glNewList(base + i, GL_COMPILE);
            CompileGlyph(font, metrics, char32_t(GlyphFirst + i));
            glEndList();
        }
        Bases[f] = base;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

unsigned GLFontLists::Base(int font) const
{
    return font >= 2 && font <= 5 ? Bases[font - 1] : Bases[0];
}

void GLPrintText(const GLFontLists& fonts, int font, const std::string& text)
{
    const std::string glyphs = GlyphBytes(text);
    const unsigned base = fonts.Base(font);
    if (glyphs.empty() || base == 0)
        return;
    glPushAttrib(GL_LIST_BIT);
    glListBase(base - GlyphFirst);
    glCallLists(GLsizei(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
    glPopAttrib();
}
