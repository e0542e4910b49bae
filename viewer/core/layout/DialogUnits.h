// Dialog units: the coordinates of a dialog template, converted to pixels from the dialog
// font's metrics so that every window keeps its arrangement whatever the font measures.
#pragma once

// The dialog font's base units, in pixels: its average character width and its character
// height. One horizontal dialog unit is CharWidth / 4 pixels, one vertical CharHeight / 8.
struct DialogBaseUnits {
    int CharWidth = 0;
    int CharHeight = 0;
};

// A rectangle of a dialog template: position and size in dialog units.
struct DialogRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

// A rectangle in pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The average character width of a font as dialog units take it: from the advance of the
// 52 letters a-z and A-Z together, (advance / 26 + 1) / 2, so a half pixel rounds up.
int AverageCharWidthOfAlphabet(int alphabetAdvance);
inline constexpr const char* DialogUnitAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Dialog units to pixels along one axis: x * CharWidth / 4, or y * CharHeight / 8, rounded
// to the nearest pixel (halves away from zero).
int DialogUnitsToPixelsX(int x, const DialogBaseUnits& units);
int DialogUnitsToPixelsY(int y, const DialogBaseUnits& units);

// A template rectangle in pixels. Its edges are converted, not its size, so that controls
// that touch in the template still touch on the screen.
PixelRect DialogRectToPixels(const DialogRect& rect, const DialogBaseUnits& units);
