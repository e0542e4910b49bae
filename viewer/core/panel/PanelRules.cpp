// The parameter panel's fixed rules: number test, units, steps, names, columns, colours.
#include "PanelRules.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "DiamondDLL.h"
#include "Geometry1.h"

namespace {

bool IsPercentUnit(int unit) { return unit == UNIT_PERCENT || unit == UNIT_PERCENT_WIDTH; }

// The sign-free body of a number text, up to (not including) a second point.
std::string_view NumberBody(std::string_view text, bool* negative)
{
    *negative = false;
    // A single leading sign is dropped and remembered, so "-1.2.3" gives a body of "1.2" with
    // negative set.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        *negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const size_t first = text.find('.');
    if (first != std::string_view::npos) {
        const size_t second = text.find('.', first + 1);
        if (second != std::string_view::npos) text = text.substr(0, second);
    }
    return text;
}

}  // namespace

bool IsNumberString(std::string_view text)
{
    if (text.empty()) return false;
    // A lone sign leaves an empty text, which the loop accepts, so "-" and "+" pass.
    if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
    for (char c : text) {
        if (c != '.' && (c < '0' || c > '9')) return false;
    }
    return true;
}

double NumberStringValue(std::string_view text)
{
    bool negative = false;
    std::string body(NumberBody(text, &negative));
    // An empty body ("", "-") and a lone point read as 0 before from_chars is reached.
    if (body.empty() || body == ".") return 0.0;
    // A leading point gets a 0 in front, so ".5" is parsed as "0.5".
    if (body.front() == '.') body.insert(body.begin(), '0');
    double value = 0.0;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::fixed);
    // Beyond the range of a double atof gives infinity (which no change takes), not 0; a
    // fraction too small for one is 0.
    if (r.ec == std::errc::result_out_of_range) {
        // The integer part decides: all zeros (as in "0.000…1") means the fraction underflowed,
        // giving 0; any other digit means overflow, giving HUGE_VAL, and the sign is applied
        // afterwards.
        const std::string_view whole = std::string_view(body).substr(0, body.find('.'));
        value = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

int NumberStringInteger(std::string_view text)
{
    bool negative = false;
    std::string_view body = NumberBody(text, &negative);
    long long value = 0;
    // Reading stops at the first non-digit, normally the point, so "12.9" gives 12.
    for (char c : body) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Stopping once past INT_MAX + 1 keeps the long long from overflowing, while still letting
        // "-2147483648" reach exactly INT_MIN after negation.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string FormatValue(double value)
{
    char buffer[400];
    // Fixed notation with two decimals: 3.14159 gives "3.14" and -0.5 gives "-0.50". The buffer
    // holds the integer digits of any finite double in fixed form.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, r.ptr);
}

std::string FormatInt(int value) { return std::to_string(value); }

const char* UnitName(int unit)
{
    switch (unit) {
    case UNIT_NUM: return "num";
    case UNIT_MM: return "mm";
    case UNIT_UM: return "um";
    case UNIT_DEGREE: return "\xB0";
    case UNIT_PERCENT: return "%";
    case UNIT_PERCENT_WIDTH: return "% of width";
    case UNIT_CT: return "ct";
    case UNIT_CT4: return "ct 4 dig";
    case UNIT_FROM_APPR: return "from appr";
    default: return "  ";
    }
}

double FillDisplayValue(int unit, double value)
{
    // Radians to degrees with the exact 180 / pi on fill; the read-back path divides by
    // PanelDegree instead.
    if (unit == UNIT_DEGREE) return value * 180.0 / Pi;
    if (IsPercentUnit(unit)) return value * 100.0;
    return value;
}

double ReadBackDisplayValue(int unit, double value)
{
    if (unit == UNIT_DEGREE) return value / PanelDegree;
    if (IsPercentUnit(unit)) return value * 100.0;
    return value;
}

// For example, an angle shown as 10 with slider position 2 and CHANGE_STEP_UP gives 10 ×
// PanelDegree + 0.01745 ≈ 0.19199. A percent shown as 57.5 stepped down gives 0.575 − 0.02 =
// 0.555.
double PluginValue(int unit, double display, ChangeMode mode, const StepSizes& steps)
{
    double v = display;
    double step = steps.NumberStep;
    if (unit == UNIT_DEGREE) {
        v = display * PanelDegree;
        step = steps.AngleStep;
    } else if (IsPercentUnit(unit)) {
        v = display / 100.0;
        step = steps.PercentStep;
    }
    // CHANGE_SET and any other mode leave the converted value unstepped.
    if (mode == CHANGE_STEP_DOWN)
        v -= step;
    else if (mode == CHANGE_STEP_UP)
        v += step;
    return v;
}

const char* SpecialParameterName(int id)
{
    switch (id) {
    case 1: return "BX_Diameter";
    case 3: return "BX_CrownAngle_Table";
    case 4: return "BX_PavilionAngle";
    case 7: return "BX_TableDiameter";
    case 10: return "BX_GirdleRatio";
    case 18: return "BX_LowerFacets";
    case 19: return "BX_TotalHeight";
    case 32: return "BX_AlternateDiameter";
    case 37: return "BX_GirdleThickness";
    case 38: return "BX_CrownHeight";
    case 40: return "BX_Culet";
    case 43: return "BX_CrownAngle";
    case 48: return "BX_PavilionDepth";
    case 56: return "BX_CuletX";
    case 57: return "BX_CuletY";
    default: return nullptr;
    }
}

std::string InternalNameText(int id, const std::string& internalName, bool vemarNames)
{
    // With VemarNames on, the plug-in's own internal name is always shown, even for the fifteen
    // special ids.
    if (!vemarNames) {
        if (const char* special = SpecialParameterName(id)) return special;
    }
    return internalName;
}

std::string DisplayNameText(int id, const std::string& name)
{
    // Only an empty name is replaced; a named Culet X or Culet Y row keeps its own text.
    if (name.empty()) {
        if (id == BX_CuletX) return "Culet X";
        if (id == BX_CuletY) return "Culet Y";
    }
    return name;
}

std::array<ColumnLayout, COLUMN_COUNT> PanelColumns(int clientWidth)
{
    // Integer division sets the unit: a client width of 740 gives u = 20, so Name is 160, Value is
    // 94 and each arrow column is 30.
    const int u = clientWidth / 37;
    return {{
        {"Name", 8 * u},
        {"Parameter Internal", 10 * u},
        {"N par.", 4 * u},
        {"WR/RO", 4 * u},
        {"Unit", 3 * u},
        {"Value", static_cast<int>(4.7 * u)},
        {"<", static_cast<int>(1.5 * u)},
        {">", static_cast<int>(1.5 * u)},
        {"", static_cast<int>(1.5 * u)},
    }};
}

CellPaint ParameterCellPaint(int row, int column, int selectedRow, int listedCount)
{
    // The selected row's own colours cover columns 0 to 5 only; its arrow and end cells keep their
    // column colours.
    if (column >= COL_NAME && column <= COL_VALUE) {
        if (row == selectedRow)
            return {true, 0xC800C8, true, 0xFFFFFF};
        // Rows at or past listedCount, which are shown only when the additional parameters are,
        // get a different background in the id column.
        if (column == COL_ID && row >= listedCount)
            return {true, 0xC8C8C8, false, 0};
        return {true, 0xFFFFFF, false, 0};
    }
    if (column == COL_DOWN || column == COL_UP)
        return {true, 0xDCFFFF, false, 0};
    if (column == COL_END)
        return {true, 0xDCDCDC, false, 0};
    return {false, 0, false, 0};
}

namespace {

ArrowPicture Arrow(bool down, bool up, const PanelRect& r, const PanelRect& face)
{
    ArrowPicture p{};
    p.Face = face;
    p.Shadow = {{{r.right, r.top + 1}, {r.right, r.bottom - 2}, {r.left + 1, r.bottom - 2}}};
    // With neither flag set, the face and shadow are drawn but the triangle stays zero-initialised
    // and unused.
    p.HasTriangle = down || up;
    if (down)
        p.Triangle = {{{r.left + 13, r.top + 4}, {r.left + 7, r.top + 7}, {r.left + 13, r.top + 9}}};
    else if (up)
        p.Triangle = {{{r.left + 6, r.top + 4}, {r.left + 12, r.top + 7}, {r.left + 6, r.top + 9}}};
    return p;
}

}  // namespace

ArrowPicture ArrowButtonPicture(int controlId, const PanelRect& item)
{
    const PanelRect face{item.left + 1, item.top + 1, item.right - 1, item.bottom - 1};
    // Any id other than 1006 or 1007 yields a picture without a triangle.
    return Arrow(controlId == 1006, controlId == 1007, item, face);
}

ArrowPicture ArrowCellPicture(int column, const PanelRect& cell)
{
    // The up cell's face runs to the cell's right edge, while the down cell's stops one pixel
    // short.
    const PanelRect face{cell.left + 1, cell.top + 1, column == COL_UP ? cell.right : cell.right - 1,
                         cell.bottom - 1};
    return Arrow(column == COL_DOWN, column == COL_UP, cell, face);
}

std::string ClassIdToText(const CLSID& id)
{
    // 38 characters of the braced form plus the terminating null.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(id.Data1), static_cast<unsigned>(id.Data2),
                  static_cast<unsigned>(id.Data3), id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                  id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

std::string ExeNameFromPath(std::string_view path)
{
    // Only '/' separates folders here; a path without one is returned whole.
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::array<int, 3> StatusBarPartEdges(int clientWidth, int leastFirstPart)
{
    // The first edge is at least leastFirstPart, capped at the width. For example, width 650 gives
    // edges 50, 433 and 650; width 60 with leastFirstPart 100 gives 60, 60 and 60.
    const int first = std::min(std::max(clientWidth / 13, leastFirstPart), clientWidth);
    return {first, std::max(clientWidth * 2 / 3, first), clientWidth};
}
