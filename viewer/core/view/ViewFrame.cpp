// Colour helpers and glyph filtering of the view's draw list.
#include "ViewFrame.h"

ViewColor ColorFromCode(std::uint32_t colorRef)
{
    return {float(colorRef & 0xFF) / 255.0f, float((colorRef >> 8) & 0xFF) / 255.0f,
            float((colorRef >> 16) & 0xFF) / 255.0f};
}

std::string GlyphBytes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const int byte = static_cast<unsigned char>(c);
        if (byte >= GlyphFirst && byte < GlyphFirst + GlyphCount) out += c;
    }
    return out;
}
