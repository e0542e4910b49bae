// Dialog units to pixels: the scale, the rounding and the edge-wise conversion of rectangles.
#include <gtest/gtest.h>

#include "DialogUnits.h"
#include "LayoutPrinters.h"

namespace {

struct AxisCase {
    const char* name;
    DialogBaseUnits units;
    int value;
    int expectedX;
    int expectedY;
};

TEST(DialogUnits, AxesScaleByQuarterWidthAndEighthHeight)
{
    const AxisCase cases[] = {
        {"zero", {6, 13}, 0, 0, 0},
        {"main window", {6, 13}, 674, 1011, 1095},
        {"exact halves round away from zero", {6, 13}, 1, 2, 2},         // 1.5 and 1.625
        {"below a half rounds down", {5, 13}, 3, 4, 5},                   // 3.75 and 4.875
        {"a half of a negative value", {6, 12}, -1, -2, -2},              // -1.5 and -1.5
        {"large font", {9, 20}, 422, 950, 1055},                          // 949.5 and 1055
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DialogUnitsToPixelsX(c.value, c.units), c.expectedX);
        EXPECT_EQ(DialogUnitsToPixelsY(c.value, c.units), c.expectedY);
    }
}

TEST(DialogUnits, AverageWidthComesFromTheAlphabet)
{
    // 52 letters: the advance over 26 is twice the average; halves round up.
    EXPECT_EQ(AverageCharWidthOfAlphabet(353), 7);  // 6.79 per letter
    EXPECT_EQ(AverageCharWidthOfAlphabet(333), 6);  // 6.40
    EXPECT_EQ(AverageCharWidthOfAlphabet(338), 7);  // 6.50: 13 / 2 rounds up
    EXPECT_EQ(AverageCharWidthOfAlphabet(337), 6);  // 12.96 is 12 before the halving
    EXPECT_EQ(AverageCharWidthOfAlphabet(0), 0);
}

TEST(DialogUnits, RectanglesConvertTheirEdges)
{
    const DialogBaseUnits units{7, 15};
    // "Save pars." and "Load pars." of the main window: 6..54 and 55..103 across.
    const PixelRect save = DialogRectToPixels({6, 365, 48, 14}, units);
    const PixelRect load = DialogRectToPixels({55, 365, 48, 14}, units);
    EXPECT_EQ(save, (PixelRect{11, 684, 84, 27}));  // 10.5 -> 11, 94.5 -> 95; 684.4, 710.6 -> 711
    EXPECT_EQ(load.x, 96);                           // 96.25
    // Two controls that share an edge in the template share it in pixels too, whatever
    // each one's size rounds to on its own.
    for (int x = 0; x < 40; ++x) {
        const PixelRect a = DialogRectToPixels({x, 0, 3, 3}, units);
        const PixelRect b = DialogRectToPixels({x + 3, 0, 3, 3}, units);
        EXPECT_EQ(a.x + a.width, b.x) << "x = " << x;
    }
}

}  // namespace
