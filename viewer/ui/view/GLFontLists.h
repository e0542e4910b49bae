// Bitmap-font display lists of the 3-D view: five fonts, 96 lists each for the bytes
// 32 .. 127, made from the fonts' glyphs rendered by Qt. Needs a current GL context.
#pragma once

#include <array>
#include <string>

struct GLFontLists {
    // Display-list base of font numbers 1 .. 5 (index 0 is font 1); 0 until Create.
    std::array<unsigned, 5> Bases{};

    // Builds the lists in the order of the font table; the lists live as long as the
    // context.
    void Create();
    // Base of a font number; numbers other than 2 .. 5 give font 1.
    unsigned Base(int font) const;
};

// Draws text at the current raster position with the lists of a font (list base = the
// font's base - 32); bytes without a glyph draw nothing.
void GLPrintText(const GLFontLists& fonts, int font, const std::string& text);
