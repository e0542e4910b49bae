// Tests of the panel's fixed rules: the number test and its readers, units and steps, names,
// columns, cell colours, arrow pictures and the main window's texts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <clocale>
#include <string>

#include "PanelRules.h"

namespace {

// IsNumberString accepts any string built only from signs, digits and points: a lone sign or point
// and repeated points such as "1.2.3" pass. Empty text, spaces, exponents, commas, a second sign
// and any other byte fail.
TEST(PanelNumbers, AcceptsSignDigitsAndPointsOnly)
{
    struct Case {
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {"", false},     {"-", true},     {"+", true},    {".", true},     {"1.2.3", true},
        {"12", true},    {"-3.5", true},  {"+0", true},   {"-0", true},    {"1e5", false},
        {" 1", false},   {"1 ", false},   {"--1", false}, {"+-1", false},  {"1,5", false},
        {"40.00e", false}, {"\xB0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumberString(c.text), c.number) << '"' << c.text << '"';
}

// Each string the number test accepts still has to read. The readers stop at the first character
// that cannot continue a number, so "1.2.3" gives 1.2 and 1, and a bare sign or point gives zero.
TEST(PanelNumbers, ReadersFollowAtofAndAtoi)
{
    struct Case {
        const char* text;
        double value;
        int integer;
    };
    const Case cases[] = {
        {"-", 0.0, 0},        {"+", 0.0, 0},       {".", 0.0, 0},       {"1.2.3", 1.2, 1},
        {"-.5", -0.5, 0},     {"5.", 5.0, 5},      {"+7", 7.0, 7},      {"40", 40.0, 40},
        {"1.5", 1.5, 1},      {"-0", 0.0, 0},      {"+0", 0.0, 0},      {"-3", -3.0, -3},
        {"99999999999", 99999999999.0, INT_MAX},   {"-99999999999", -99999999999.0, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NumberStringValue(c.text), c.value) << c.text;
        EXPECT_EQ(NumberStringInteger(c.text), c.integer) << c.text;
    }
}

TEST(PanelNumbers, NumbersBeyondADoubleAreInfiniteAndTinyOnesZero)
{
    // Four hundred nines exceed the largest double, so the value reader returns HUGE_VAL with the
    // sign kept. The integer reader still clamps to INT_MAX.
    const std::string nines(400, '9');
    EXPECT_EQ(NumberStringValue(nines), HUGE_VAL);
    EXPECT_EQ(NumberStringValue("-" + nines + ".5"), -HUGE_VAL);
    EXPECT_EQ(NumberStringInteger(nines), INT_MAX);
    const std::string tiny = "0." + std::string(400, '0') + "1";
    // A value below the smallest double reads as zero. The negative case compares equal to 0.0 as
    // well, since -0.0 == 0.0.
    EXPECT_EQ(NumberStringValue(tiny), 0.0);
    EXPECT_EQ(NumberStringValue("-" + tiny), 0.0);
}

TEST(PanelNumbers, NumbersIgnoreACommaDecimalLocale)
{
    const char* comma[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "nl_NL.UTF-8"};
    const char* chosen = nullptr;
    for (const char* name : comma) {
        // setlocale returns null for a locale that is not installed, so the names are tried in
        // order and the first one accepted is kept.
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    // A machine without any of these locales skips the test rather than failing it.
    if (chosen == nullptr) GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_DOUBLE_EQ(NumberStringValue("1.5"), 1.5);
    EXPECT_EQ(FormatValue(1.5), "1.50");
    // EXPECT failures do not return early, so the C numeric locale is always restored for the
    // tests that follow.
    std::setlocale(LC_NUMERIC, "C");
}

// Values get exactly two decimals and no field width, for example 123456.789 gives "123456.79".
TEST(PanelNumbers, TwoDecimalsWithoutPadding)
{
    EXPECT_EQ(FormatValue(40.0), "40.00");
    EXPECT_EQ(FormatValue(0.0), "0.00");
    EXPECT_EQ(FormatValue(57.29577951308232), "57.30");
    EXPECT_EQ(FormatValue(-1.005), "-1.00");  // -1.00499999... in binary
    EXPECT_EQ(FormatValue(123456.789), "123456.79");
    EXPECT_EQ(FormatInt(-12), "-12");
}

TEST(PanelUnits, NamesAndConversionsPerCode)
{
    // The expected steps below (0.1 for numbers, 0.02 for percent, one degree) are row 2 of the
    // table checked in PanelSteps.
    const StepSizes steps = StepTable[StepSliderStart];
    struct Case {
        int unit;
        const char* name;
        // Codes 0 and 3 are not single bit values, and they fall back to the blank name and the
        // plain conversion.
        double fillOfOne;      // display value of plug-in value 1 at fill
        double readBackOfOne;  // display value of plug-in value 1 at read-back
        double pluginOfTen;    // plug-in value of display 10
        double stepUp;         // plug-in step
    };
    const Case cases[] = {
        {1, "num", 1.0, 1.0, 10.0, 0.1},
        {2, "mm", 1.0, 1.0, 10.0, 0.1},
        {4, "um", 1.0, 1.0, 10.0, 0.1},
        {8, "\xB0", 180.0 / 3.141592653589793, 1.0 / 0.01745329251994, 10.0 * 0.01745329251994,
         0.01745329251994},
        {16, "%", 100.0, 100.0, 0.1, 0.02},
        {32, "% of width", 100.0, 100.0, 0.1, 0.02},
        {64, "ct", 1.0, 1.0, 10.0, 0.1},
        {128, "ct 4 dig", 1.0, 1.0, 10.0, 0.1},
        {256, "from appr", 1.0, 1.0, 10.0, 0.1},
        {0, "  ", 1.0, 1.0, 10.0, 0.1},
        {3, "  ", 1.0, 1.0, 10.0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_STREQ(UnitName(c.unit), c.name);
        EXPECT_DOUBLE_EQ(FillDisplayValue(c.unit, 1.0), c.fillOfOne);
        EXPECT_DOUBLE_EQ(ReadBackDisplayValue(c.unit, 1.0), c.readBackOfOne);
        EXPECT_DOUBLE_EQ(PluginValue(c.unit, 10.0, CHANGE_SET, steps), c.pluginOfTen);
        // The step is compared exactly: the display value is converted first and the plug-in step
        // is then added. For percent, 10 becomes 0.1 and stepping up gives 0.12.
        EXPECT_EQ(PluginValue(c.unit, 10.0, CHANGE_STEP_UP, steps), c.pluginOfTen + c.stepUp);
        EXPECT_EQ(PluginValue(c.unit, 10.0, CHANGE_STEP_DOWN, steps), c.pluginOfTen - c.stepUp);
    }
}

TEST(PanelUnits, AngleStepDownIsConvertedFirstThenStepped)
{
    // 40.00 degrees, slider at 2: exactly 40 x degree - degree, with the panel's degree.
    EXPECT_EQ(PluginValue(8, 40.0, CHANGE_STEP_DOWN, StepTable[2]), 40 * 0.01745329251994 - 0.01745329251994);
}

TEST(PanelSteps, SliderPositionsGiveTheFiveRows)
{
    struct Case {
        int position;
        double number, percent, angleDegrees;
    };
    const Case cases[] = {{0, 0.01, 0.001, 0.1}, {1, 0.05, 0.005, 0.5}, {2, 0.1, 0.02, 1.0},
                          {3, 0.5, 0.05, 2.0},    {4, 1.0, 0.1, 5.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(StepTable[c.position].NumberStep, c.number);
        EXPECT_EQ(StepTable[c.position].PercentStep, c.percent);
        // The angle step is held in radians. It is divided by the panel's degree constant to
        // compare in degrees, with a tolerance for rounding.
        EXPECT_NEAR(StepTable[c.position].AngleStep / 0.01745329251994, c.angleDegrees, 1e-12);
    }
}

TEST(PanelNames, SpecialNamesAndTheInternalColumn)
{
    const int specials[] = {1, 3, 4, 7, 10, 18, 19, 32, 37, 38, 40, 43, 48, 56, 57};
    for (int id : specials)
        EXPECT_NE(SpecialParameterName(id), nullptr) << id;
    EXPECT_STREQ(SpecialParameterName(3), "BX_CrownAngle_Table");
    EXPECT_STREQ(SpecialParameterName(57), "BX_CuletY");
    EXPECT_EQ(SpecialParameterName(87), nullptr);  // BX_SpreadAGS has no text here
    EXPECT_EQ(SpecialParameterName(2), nullptr);

    // Without the flag, a special identifier shows its fixed internal name in place of the
    // plug-in's. With the flag, or for an identifier that has no special name, the given text is
    // returned unchanged.
    EXPECT_EQ(InternalNameText(1, "GirdleDiameter", false), "BX_Diameter");
    EXPECT_EQ(InternalNameText(1, "GirdleDiameter", true), "GirdleDiameter");
    EXPECT_EQ(InternalNameText(4126, "BX_UserParameterNumber", false), "BX_UserParameterNumber");

    // Only identifiers 56 and 57 fall back to a built-in label, and only when the plug-in's name
    // is empty. Any name the plug-in gives wins.
    EXPECT_EQ(DisplayNameText(56, ""), "Culet X");
    EXPECT_EQ(DisplayNameText(57, ""), "Culet Y");
    EXPECT_EQ(DisplayNameText(56, "Shift"), "Shift");
    EXPECT_EQ(DisplayNameText(75, ""), "");
}

TEST(PanelColumns, TitlesAndTruncatedWidths)
{
    const auto cols = PanelColumns(370 + 36);  // u = 10
    const char* titles[] = {"Name", "Parameter Internal", "N par.", "WR/RO", "Unit", "Value", "<", ">", ""};
    // In units of u these widths are 8, 10, 4, 4, 3, 4.7 and 1.5 three times, so the value column
    // takes 47 when u is 10.
    const int widths[] = {80, 100, 40, 40, 30, 47, 15, 15, 15};
    for (int i = 0; i < COLUMN_COUNT; ++i) {
        EXPECT_STREQ(cols[i].Title, titles[i]);
        EXPECT_EQ(cols[i].Width, widths[i]) << i;
    }
    EXPECT_EQ(PanelColumns(37 * 3)[COL_VALUE].Width, 14);  // 14.1 truncated
}

TEST(PanelColumns, CellColoursByRowAndColumn)
{
    struct Case {
        int row, column;
        CellPaint paint;
    };
    // Selected row 1, two listed rows.
    const Case cases[] = {
        {1, 0, {true, 0xC800C8, true, 0xFFFFFF}},
        {1, 5, {true, 0xC800C8, true, 0xFFFFFF}},
        {0, 2, {true, 0xFFFFFF, false, 0}},
        {2, 2, {true, 0xC8C8C8, false, 0}},  // a probed row's identifier
        {2, 3, {true, 0xFFFFFF, false, 0}},
        {1, 6, {true, 0xDCFFFF, false, 0}},
        {0, 7, {true, 0xDCFFFF, false, 0}},
        {0, 8, {true, 0xDCDCDC, false, 0}},
        {0, 9, {false, 0, false, 0}},
    };
    for (const Case& c : cases) {
        // The third and fourth arguments mean row 1 is selected and two rows are listed. The
        // selected row gets its own background and text colour in every column. The arrow and last
        // columns keep fixed backgrounds, and column 9, past the nine titles, gets nothing of its
        // own.
        const CellPaint p = ParameterCellPaint(c.row, c.column, 1, 2);
        EXPECT_EQ(p.OwnBackground, c.paint.OwnBackground) << c.row << ',' << c.column;
        EXPECT_EQ(p.Background, c.paint.Background) << c.row << ',' << c.column;
        EXPECT_EQ(p.OwnText, c.paint.OwnText) << c.row << ',' << c.column;
        EXPECT_EQ(p.Text, c.paint.Text) << c.row << ',' << c.column;
    }
}

TEST(PanelArrows, ButtonsAndCellsDrawTheSameTriangles)
{
    // The rectangle's fields run left, top, right, bottom. The face is inset by one pixel on each
    // side, and the shadow runs along the right and bottom edges one pixel in.
    const PanelRect r{10, 20, 34, 34};
    const ArrowPicture down = ArrowButtonPicture(1006, r);
    ASSERT_TRUE(down.HasTriangle);
    // Control 1006 draws a triangle with its point on the left, at x 17. Control 1007 mirrors it
    // with its point on the right, at x 22. Any other control, such as 1005, has no triangle.
    EXPECT_EQ(down.Triangle[0], (PanelPoint{23, 24}));
    EXPECT_EQ(down.Triangle[1], (PanelPoint{17, 27}));
    EXPECT_EQ(down.Triangle[2], (PanelPoint{23, 29}));
    EXPECT_EQ(down.Shadow[0], (PanelPoint{34, 21}));
    EXPECT_EQ(down.Shadow[1], (PanelPoint{34, 32}));
    EXPECT_EQ(down.Shadow[2], (PanelPoint{11, 32}));
    EXPECT_EQ(down.Face, (PanelRect{11, 21, 33, 33}));

    const ArrowPicture up = ArrowButtonPicture(1007, r);
    EXPECT_EQ(up.Triangle[0], (PanelPoint{16, 24}));
    EXPECT_EQ(up.Triangle[1], (PanelPoint{22, 27}));
    EXPECT_EQ(up.Triangle[2], (PanelPoint{16, 29}));
    EXPECT_FALSE(ArrowButtonPicture(1005, r).HasTriangle);

    // Cells and buttons share the triangle geometry, so a grid arrow and a button arrow look the
    // same.
    EXPECT_EQ(ArrowCellPicture(COL_DOWN, r).Triangle, down.Triangle);
    EXPECT_EQ(ArrowCellPicture(COL_UP, r).Triangle, up.Triangle);
    EXPECT_EQ(ArrowCellPicture(COL_UP, r).Face.right, 34);  // column 7 keeps its right edge
    EXPECT_EQ(ArrowCellPicture(COL_DOWN, r).Face.right, 33);
}

TEST(MainWindowTexts, ClassIdExeNameAndStatusParts)
{
    const CLSID cube = {0x6a1f3c20, 0x51d2, 0x4e0b, {0x9a, 0x41, 0x1c, 0x7e, 0x02, 0xb3, 0x58, 0xc6}};
    const std::string text = ClassIdToText(cube);
    // The identifier is written as braced, hyphenated uppercase hexadecimal: 32 digits, 4 hyphens
    // and 2 braces make 38 characters.
    EXPECT_EQ(text, "{6A1F3C20-51D2-4E0B-9A41-1C7E02B358C6}");
    EXPECT_EQ(text.size(), 38u);
    const CLSID zero{};
    EXPECT_EQ(ClassIdToText(zero), "{00000000-0000-0000-0000-000000000000}");

    // Only the text after the last slash is kept, so a bare name or a name straight after the root
    // comes back unchanged.
    EXPECT_EQ(ExeNameFromPath("/usr/local/bin/Gemora"), "Gemora");
    EXPECT_EQ(ExeNameFromPath("Gemora"), "Gemora");
    EXPECT_EQ(ExeNameFromPath("/Gemora"), "Gemora");

}

TEST(PanelRules, StatusBarPartsKeepTheFacetNumberWhole)
{
    // The facet number's part takes the room it needs from the vertex part first, then from the
    // plane part; where it needs no more than a thirteenth, the parts are a thirteenth, two
    // thirds and the whole bar.
    struct Case {
        int width, leastFirst;
        std::array<int, 3> edges;
    };
    const Case cases[] = {
        {1000, 0, {76, 666, 1000}},
        {1180, 86, {90, 786, 1180}},
        {950, 86, {86, 633, 950}},
        {700, 86, {86, 466, 700}},
        {120, 86, {86, 86, 120}},
        {60, 86, {60, 60, 60}},
    };
    // Worked cases: width 1000 gives 1000/13 = 76 and 2*1000/3 = 666. At 950, a thirteenth is only
    // 73, so the first part takes its least 86. At 120, the two-thirds edge of 80 is pushed up to
    // 86. At 60, every edge is clamped to the bar's width.
    for (const Case& c : cases)
        EXPECT_EQ(StatusBarPartEdges(c.width, c.leastFirst), c.edges) << c.width << " px, first part " << c.leastFirst;
}

}  // namespace
