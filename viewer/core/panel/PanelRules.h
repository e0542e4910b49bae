// The parameter panel's fixed rules: the number test, units and their conversions, the step
// table, special names, the columns and their colours, and the texts the main window shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Quorvex.h"

// Modes of ChangeParameter.
enum ChangeMode : int {
    CHANGE_SET = 0,        // the value itself
    CHANGE_STEP_DOWN = 1,  // the value minus the step of its unit
    CHANGE_STEP_UP = 2,    // the value plus the step of its unit
};

// One degree in radians as the panel converts angles (not the exact pi / 180).
inline constexpr double PanelDegree = 0.01745329251994;
// Value of PendingValue while nothing is held.
inline constexpr double NoPendingValue = -10000.0;

// The number test of typed texts: an optional leading sign, then only digits and points.
// A lone sign, a lone point and 1.2.3 pass; an empty text, 1e5, blanks and commas fail.
bool IsNumberString(std::string_view text);
// The value of a text that passed IsNumberString, read as atof reads it (in the C locale
// whatever the user's locale): a lone sign or point is 0, a second point ends the number,
// a number beyond the range of a double is an infinity.
double NumberStringValue(std::string_view text);
// The integer value of a text that passed IsNumberString, read as atoi reads it: the digits
// before the first point; values beyond the int range are clamped to it.
int NumberStringInteger(std::string_view text);

// "%3.2f" and "%2.2f" in the C locale (both give two decimals and never pad).
std::string FormatValue(double value);
// "%d".
std::string FormatInt(int value);

// The three steps, in plug-in units.
struct StepSizes {
    double NumberStep;
    double PercentStep;  // a fraction of D
    double AngleStep;    // radians
};
// The step rows of slider positions 0..4; position 2 is the start value.
inline constexpr std::array<StepSizes, 5> StepTable = {{
    {0.01, 0.001, 0.001745329251994},
    {0.05, 0.005, 0.00872664625997},
    {0.1, 0.02, 0.01745329251994},
    {0.5, 0.05, 0.03490658503988},
    {1.0, 0.1, 0.0872664625997},
}};
inline constexpr int StepSliderMin = 0;
inline constexpr int StepSliderMax = 4;
inline constexpr int StepSliderStart = 2;

// Units are the ParamEntry unit codes (UNIT_NUM .. UNIT_FROM_APPR); any other code is shown
// as a number.
// The unit name shown in column 4 (code page 1251: the degree sign is byte 0xB0).
const char* UnitName(int unit);
// Plug-in value to display value when the table is filled (angles use 180 / pi).
double FillDisplayValue(int unit, double value);
// Plug-in value to display value when a row is read back or a held value is shown (angles
// divide by the panel's degree).
double ReadBackDisplayValue(int unit, double value);
// Display value to plug-in value, then the mode's step of the unit applied.
double PluginValue(int unit, double display, ChangeMode mode, const StepSizes& steps);

// The text of the fifteen parameters the host reads by meaning, or null for any other id.
const char* SpecialParameterName(int id);
// Column 1: the internal name, or with VemarNames off the special name where the id has one.
std::string InternalNameText(int id, const std::string& internalName, bool vemarNames);
// Column 0: the display name; an unnamed Culet X or Culet Y row reads "Culet X" / "Culet Y".
std::string DisplayNameText(int id, const std::string& name);

// The nine columns of the list.
enum PanelColumn : int {
    COL_NAME = 0,
    COL_INTERNAL = 1,
    COL_ID = 2,
    COL_ACCESS = 3,
    COL_UNIT = 4,
    COL_VALUE = 5,
    COL_DOWN = 6,
    COL_UP = 7,
    COL_END = 8,
    COLUMN_COUNT = 9,
};
struct ColumnLayout {
    const char* Title;
    int Width;
};
// Titles and widths for a list of the given client width (u = width / 37; fractional widths
// truncated). Every column is centred.
std::array<ColumnLayout, COLUMN_COUNT> PanelColumns(int clientWidth);

// Colours of one cell as its custom draw paints it (0x00BBGGRR). A false Own... flag means
// the system colour (window background, window text).
struct CellPaint {
    bool OwnBackground;
    uint32_t Background;
    bool OwnText;
    uint32_t Text;
};
CellPaint ParameterCellPaint(int row, int column, int selectedRow, int listedCount);

// Pixel rectangle and point of the window layer (left, top inclusive; right, bottom exclusive).
struct PanelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PanelRect&) const = default;
};
struct PanelPoint {
    int x = 0, y = 0;
    bool operator==(const PanelPoint&) const = default;
};

// The picture of an arrow button and of an arrow cell: a face in the button-face colour,
// a 2-pixel shadow line, and a left (down) or right (up) triangle.
inline constexpr uint32_t ArrowShadowColor = 0x646464;
struct ArrowPicture {
    PanelRect Face;
    std::array<PanelPoint, 3> Shadow;  // polyline, 2 pixels wide, ArrowShadowColor
    bool HasTriangle;
    std::array<PanelPoint, 3> Triangle;  // filled ArrowShadowColor, outlined black 1 pixel
};
// For a repeat button (id 1006 or 1007; other ids have no triangle).
ArrowPicture ArrowButtonPicture(int controlId, const PanelRect& item);
// For an arrow cell (column 6 or 7): the face keeps the right edge of column 7.
ArrowPicture ArrowCellPicture(int column, const PanelRect& cell);

// The class identifier in its registry text form: 38 characters, upper-case hexadecimal.
std::string ClassIdToText(const CLSID& id);
// The program's file name without its folders, for the window title.
std::string ExeNameFromPath(std::string_view path);
// Right edges of the status bar's three parts for a client width: a thirteenth, two thirds
// and the whole of it. The first part (the facet number) is never narrower than
// leastFirstPart, or the whole bar where that is narrower still; the room it needs comes from
// the second part (the vertex list) first, then from the third.
std::array<int, 3> StatusBarPartEdges(int clientWidth, int leastFirstPart = 0);
