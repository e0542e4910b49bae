// The view's five bitmap fonts in one texture: each glyph of the bytes 32 .. 127 rendered by
// Qt once, one bit per pixel, beside an opaque white block that untextured drawing samples.
// Needs a current GL context.
#pragma once

#include <array>

#include "ViewFrame.h"

struct GlyphBox {
    int AtlasX = 0;     // top-left texel of the glyph's cell in the atlas image
    int AtlasY = 0;
    int Width = 0;      // cell size in pixels
    int Height = 0;
    int OriginX = 0;    // the raster position's column inside the cell
    int OriginY = 0;    // the baseline's height above the cell's bottom row
    int Advance = 0;    // raster move after the glyph
};

struct GLFontAtlas {
    unsigned Texture = 0;  // 0 until Create
    int AtlasWidth = 0;
    int AtlasHeight = 0;
    // Cells of font numbers 1 .. 5 (index 0 is font 1), glyphs from GlyphFirst.
    std::array<std::array<GlyphBox, GlyphCount>, 5> Glyphs{};

    // Renders the glyphs and uploads the texture; it lives as long as the context.
    void Create();
    // The cell of a byte that has a glyph in a font number; numbers other than 2 .. 5 give
    // font 1.
    const GlyphBox& Glyph(int font, unsigned char byte) const;
    // Texture coordinates of the centre of the white block.
    float WhiteU() const { return 1.0f / float(AtlasWidth); }
    float WhiteV() const { return 1.0f / float(AtlasHeight); }
};
