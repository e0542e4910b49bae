// Builds the view's font texture: each glyph is rendered with QPainter into an image,
// thresholded to one bit per pixel and placed in the atlas as white ink on clear texels, its
// origin on the baseline and its advance as the raster move, as a bitmap glyph would be.
#include "GLFontAtlas.h"

#include <GL/gl.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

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

constexpr int AtlasColumns = 1024;
constexpr int WhiteBlock = 2;  // texels at the atlas's top-left corner
constexpr int CellGap = 1;
constexpr QRgb Ink = 0xFFFFFFFFu;

// A glyph's cell as a one-bit image: ink where the rendered glyph is brighter than half.
QImage RenderGlyph(const QFont& font, const QFontMetrics& metrics, char32_t code, GlyphBox& box)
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
    QImage cell(width, height, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (qGray(image.pixel(x, y)) > 127) cell.setPixel(x, y, Ink);
    // The image's row baseline - 1 is the first row above the baseline.
    box = {0, 0, width, height, originX, height - baseline, advance};
    return cell;
}

}  // namespace

void GLFontAtlas::Create()
{
    std::array<std::array<QImage, GlyphCount>, 5> cells;
    // Shelf packing, left to right, after the white block.
    int x = WhiteBlock + CellGap, y = 0, shelf = WhiteBlock;
    for (int f = 0; f < 5; ++f) {
        const FontRow& row = FontTable[f];
        QFont font(QString::fromLatin1(row.face));
        font.setPixelSize(row.pixelHeight);
        font.setWeight(row.weight);
        font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics metrics(font);
        for (int i = 0; i < GlyphCount; ++i) {
            GlyphBox& box = Glyphs[f][i];
            cells[f][i] = RenderGlyph(font, metrics, char32_t(GlyphFirst + i), box);
            if (x + box.Width > AtlasColumns) {
                x = 0;
                y += shelf + CellGap;
                shelf = 0;
            }
            box.AtlasX = x;
            box.AtlasY = y;
            x += box.Width + CellGap;
            shelf = std::max(shelf, box.Height);
        }
    }
    AtlasWidth = AtlasColumns;
    AtlasHeight = y + shelf;

    QImage atlas(AtlasWidth, AtlasHeight, QImage::Format_ARGB32);
    atlas.fill(Qt::transparent);
    {
        QPainter painter(&atlas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, WhiteBlock, WhiteBlock, QColor(Qt::white));
        for (int f = 0; f < 5; ++f)
            for (int i = 0; i < GlyphCount; ++i)
                painter.drawImage(Glyphs[f][i].AtlasX, Glyphs[f][i].AtlasY, cells[f][i]);
    }
    const QImage texels = atlas.convertToFormat(QImage::Format_RGBA8888);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row 0 of the image is texture row 0: v grows downwards through the atlas.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, AtlasWidth, AtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.constBits());
    glBindTexture(GL_TEXTURE_2D, 0);
    Texture = texture;
}

const GlyphBox& GLFontAtlas::Glyph(int font, unsigned char byte) const
{
    const int f = font >= 2 && font <= 5 ? font - 1 : 0;
    return Glyphs[std::size_t(f)][std::size_t(byte - GlyphFirst)];
}
