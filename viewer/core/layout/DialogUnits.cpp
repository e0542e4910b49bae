// Dialog-unit conversion.
#include "DialogUnits.h"

#include <cstdint>

namespace {

// value * numerator / denominator rounded to nearest, halves away from zero.
int ScaleRounded(int value, int numerator, int denominator)
{
    // Widened to 64 bits so that value times a pixel count cannot overflow int before the
    // division.
    const int64_t product = int64_t(value) * numerator;
    const int64_t half = denominator / 2;
    // Negative products round by their magnitude: with CharWidth 6, x = 3 gives 18, and (18 + 2) /
    // 4 = 5; x = -3 gives -5, not the -4 that plain integer division truncates to.
    return int(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

}  // namespace

// For an alphabet advance of 364 pixels: 364 / 26 = 14, then (14 + 1) / 2 = 7.
int AverageCharWidthOfAlphabet(int alphabetAdvance) { return (alphabetAdvance / 26 + 1) / 2; }

int DialogUnitsToPixelsX(int x, const DialogBaseUnits& units) { return ScaleRounded(x, units.CharWidth, 4); }

int DialogUnitsToPixelsY(int y, const DialogBaseUnits& units) { return ScaleRounded(y, units.CharHeight, 8); }

PixelRect DialogRectToPixels(const DialogRect& rect, const DialogBaseUnits& units)
{
    const int left = DialogUnitsToPixelsX(rect.x, units);
    const int top = DialogUnitsToPixelsY(rect.y, units);
    const int right = DialogUnitsToPixelsX(rect.x + rect.cx, units);
    const int bottom = DialogUnitsToPixelsY(rect.y + rect.cy, units);
    return {left, top, right - left, bottom - top};
}
