// One frame of the 3-D view as a list of drawing steps that any backend can execute in
// order: clear colour, projection, model-view matrix, then the primitives with their state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ViewColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    bool operator==(const ViewColor&) const = default;
};

// A settings colour 0x00BBGGRR, each byte / 255.
ViewColor ColorFromCode(std::uint32_t colorRef);

struct ViewVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const ViewVertex&) const = default;
};

enum class DrawKind {
    LineStrip,  // an open strip through Points (closed rings repeat their first point)
    Polygon,    // a filled convex polygon through Points
    Lines,      // independent segments, Points taken in pairs
    Text,       // Text at the raster position Points[0] in font Font
};

// Text fonts of the view (GLPrintf's font numbers); any other number means font 1.
enum ViewFont {
    FontArial10 = 1,
    FontCourierBold12 = 2,
    FontCourierBold16 = 3,
    FontCourierBold20 = 4,
    FontCourierBold8 = 5,
};

inline constexpr int GlyphFirst = 32;  // the fonts hold glyphs for the bytes 32 .. 127
inline constexpr int GlyphCount = 96;
inline constexpr std::size_t PrintBufferSize = 256;  // GLPrintf's buffer, terminator included

struct DrawItem {
    DrawKind Kind = DrawKind::LineStrip;
    ViewColor Color;          // the current colour when the item is drawn
    bool Stipple = false;     // line stipple enabled (affects line primitives only)
    bool Overlay = false;     // drawn with the identity model-view (full-screen overlay)
    std::vector<ViewVertex> Points;
    int Font = FontArial10;   // Text only
    std::string Text;         // Text only: 8-bit bytes as formatted
    bool operator==(const DrawItem&) const = default;
};

struct ViewFrame {
    ViewColor ClearColor;     // colour of this frame's clear (set by the previous frame)
    // Viewport and projection set by the last accepted size: glOrtho(-5 a, 5 a, -5, 5,
    // -80, 20) with a = ViewportWidth / ViewportHeight in single precision. Without an
    // accepted size the projection is the identity.
    bool HasProjection = false;
    int ViewportWidth = 0;
    int ViewportHeight = 0;
    float Aspect = 1.0f;
    float LineWidth = 1.0f;
    int StippleFactor = 4;
    std::uint16_t StipplePattern = 0x5555;
    std::array<double, 16> ModelView{};
    std::vector<DrawItem> Items;
    bool operator==(const ViewFrame&) const = default;
};

// The bytes of a text that have glyphs; the others draw nothing.
std::string GlyphBytes(const std::string& text);
