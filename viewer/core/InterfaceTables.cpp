// Tables and text rules of the plug-in interface as the viewer applies them.
#include "InterfaceTables.h"

#include <cstring>

namespace {

// Indexed by -code - 2 for the codes -2 (PFPercent) to -8 (PFPercent0).
constexpr ParameterFormat StandardFormats[] = {
    {PF_IOFUNC, BX_PFPercent, 0, 0, 0.0, 0.0},                                // PFPercent
    {PF_IOFUNC, BX_PFAngle, 0, 0, 0.0, 0.0},                                  // PFAngle
    {PF_IOFUNC | PF_DIGIT, BX_PFMetric, 0, 3, 0.0, 0.0},                      // PFMetric
    {PF_IOFUNC, BX_PFNumber, 0, 0, 0.0, 0.0},                                 // PFNumber
    {PF_IOFUNC | PF_FONT, BX_PFAngle, BX_PFFontSymbol, 0, 0.0, 0.0},          // PFAngleS
    {PF_IOFUNC | PF_LEFT | PF_RIGHT, BX_PFPercent, 0, 0, -0.99999, 0.99999},  // PFPercentSym
    {PF_IOFUNC | PF_LEFT, BX_PFPercent, 0, 0, 0.00001, 0.0},                  // PFPercent0
};

// Searched from the top by FindDefaultRow, so a lookup stops at the first matching id. The last
// row is the end mark: its id 0 is never compared, and its PFDefault format is never used as a row
// format. For example, id 4 is found at index 3 and gives PFAngleS.
constexpr DefaultParameterRow DefaultRows[] = {
    {32, "Second diameter", PFMetric},
    {43, "Crown angle", PFAngleS},
    {3, "Crown angle", PFAngleS},
    {4, "Pavilion angle", PFAngleS},
    {40, "Culet", PFPercent0},
    {10, "Girdle ratio", PFNumber},
    {1, "Diameter", PFMetric},
    {37, "Girdle thickness", PFPercent0},
    {38, "Crown height", PFPercent0},
    {48, "Pavilion depth", PFPercent0},
    {7, "Table", PFPercent0},
    {18, "Lower facets", PFPercent0},
    {75, "Culet X", PFPercent},
    {76, "Culet Y", PFPercent},
    // The version-1 user numbering (start 100, groups of ten from +10).
    {110, "p0", PFPercent}, {111, "p1", PFPercent}, {112, "p2", PFPercent}, {113, "p3", PFPercent},
    {114, "p4", PFPercent}, {115, "p5", PFPercent}, {116, "p6", PFPercent}, {117, "p7", PFPercent},
    {118, "p8", PFPercent}, {119, "p9", PFPercent},
    {120, "a0", PFAngle}, {121, "a1", PFAngle}, {122, "a2", PFAngle}, {123, "a3", PFAngle},
    {124, "a4", PFAngle}, {125, "a5", PFAngle}, {126, "a6", PFAngle}, {127, "a7", PFAngle},
    {128, "a8", PFAngle}, {129, "a9", PFAngle},
    {130, "n0", PFNumber}, {131, "n1", PFNumber}, {132, "n2", PFNumber}, {133, "n3", PFNumber},
    {134, "n4", PFNumber}, {135, "n5", PFNumber}, {136, "n6", PFNumber}, {137, "n7", PFNumber},
    {138, "n8", PFNumber}, {139, "n9", PFNumber},
    {140, "m0", PFMetric}, {141, "m1", PFMetric}, {142, "m2", PFMetric}, {143, "m3", PFMetric},
    {144, "m4", PFMetric}, {145, "m5", PFMetric}, {146, "m6", PFMetric}, {147, "m7", PFMetric},
    {148, "m8", PFMetric}, {149, "m9", PFMetric},
    {0, nullptr, PFDefault},
};

// The index of the end-mark row: 14 named rows plus 40 user rows put it at 54. Every "row <
// EndRow" test below means "a real row was found".
constexpr int EndRow = int(std::size(DefaultRows)) - 1;

// A linear search over the rows before the end mark. An id with no row, id 0 included, gets EndRow
// rather than a sentinel such as -1, so callers can index DefaultRows with the result without a
// bounds check.
int FindDefaultRow(int id)
{
    for (int i = 0; i < EndRow; ++i)
        if (DefaultRows[i].id == id) return i;
    return EndRow;
}

// The four ten-name lists and the thirty-name list below are read in the order
// UserParameterInternalNames lists them. ParameterName counts offsets through them in that order,
// so their lengths fix where each range begins.
constexpr const char* UserPercentNames[] = {
    "BX_UserParameterPercent", "BX_UserParameterPercent1", "BX_UserParameterPercent2",
    "BX_UserParameterPercent3", "BX_UserParameterPercent4", "BX_UserParameterPercent5",
    "BX_UserParameterPercent6", "BX_UserParameterPercent7", "BX_UserParameterPercent8",
    "BX_UserParameterPercent9",
};
constexpr const char* UserAngleNames[] = {
    "BX_UserParameterAngle", "BX_UserParameterAngle1", "BX_UserParameterAngle2",
    "BX_UserParameterAngle3", "BX_UserParameterAngle4", "BX_UserParameterAngle5",
    "BX_UserParameterAngle6", "BX_UserParameterAngle7", "BX_UserParameterAngle8",
    "BX_UserParameterAngle9",
};
constexpr const char* UserNumberNames[] = {
    "BX_UserParameterNumber", "BX_UserParameterNumber1", "BX_UserParameterNumber2",
    "BX_UserParameterNumber3", "BX_UserParameterNumber4", "BX_UserParameterNumber5",
    "BX_UserParameterNumber6", "BX_UserParameterNumber7", "BX_UserParameterNumber8",
    "BX_UserParameterNumber9",
};
constexpr const char* UserMetricNames[] = {
    "BX_UserParameterMetric", "BX_UserParameterMetric1", "BX_UserParameterMetric2",
    "BX_UserParameterMetric3", "BX_UserParameterMetric4", "BX_UserParameterMetric5",
    "BX_UserParameterMetric6", "BX_UserParameterMetric7", "BX_UserParameterMetric8",
    "BX_UserParameterMetric9",
};
constexpr const char* UserOtherNames[] = {
    "BX_UserParameterOther", "BX_UserParameterOther1", "BX_UserParameterOther2",
    "BX_UserParameterOther3", "BX_UserParameterOther4", "BX_UserParameterOther5",
    "BX_UserParameterOther6", "BX_UserParameterOther7", "BX_UserParameterOther8",
    "BX_UserParameterOther9", "BX_UserParameterOther10", "BX_UserParameterOther11",
    "BX_UserParameterOther12", "BX_UserParameterOther13", "BX_UserParameterOther14",
    "BX_UserParameterOther15", "BX_UserParameterOther16", "BX_UserParameterOther17",
    "BX_UserParameterOther18", "BX_UserParameterOther19", "BX_UserParameterOther20",
    "BX_UserParameterOther21", "BX_UserParameterOther22", "BX_UserParameterOther23",
    "BX_UserParameterOther24", "BX_UserParameterOther25", "BX_UserParameterOther26",
    "BX_UserParameterOther27", "BX_UserParameterOther28", "BX_UserParameterOther29",
};

// The green (and, from 90, blue) steps 0.88 + 0.01 k and 0.70 + 0.01 k as the floats
// nearest those values.
constexpr float LightSteps[10] = {0.88f, 0.89f, 0.90f, 0.91f, 0.92f, 0.93f, 0.94f, 0.95f, 0.96f, 0.97f};
// Codes 90 to 99 use this table for both green and blue, so those colours stay on the green-blue
// diagonal.
constexpr float TealSteps[10] = {0.70f, 0.71f, 0.72f, 0.73f, 0.74f, 0.75f, 0.76f, 0.77f, 0.78f, 0.79f};

}  // namespace

// Indexed directly by identifier. ParameterName checks only the range 0 to
// QV_StandardParameterCount - 1, so entry k must be the name of identifier k.
const char* const ParameterInternalNames[QV_StandardParameterCount] = {
    "FirstParameter", "GirdleDiameter", "GirdleHeight", "UpAngle", "DownAngle",
    "UpHeight", "DownHeight", "Crown", "GirdleMaxDir", "GirdleMinDir",
    "GirdleRatio", "SideCrown", "SideUp", "SideDown", "SideGirdle",
    "SidePlaneNumber", "GirdlePlaneMedium", "BasicPlanes", "Pavilion", "FullHeight",
    "UpAngleLevel0", "UpAngleLevel1", "UpAngleLevel2", "DownAngleLevel0", "DownAngleLevel1",
    "DownAngleLevel2", "UpCleanLevel1", "UpCleanLevel2", "UpCleanLevel3", "DownCleanLevel1",
    "DownCleanLevel2", "DownCleanLevel3", "AlternateDiameter", "GirdleAngle", "GirdleAdvRatio",
    "GirdleMinPlanes", "GirdleMaxPlanes", "GirdleHeight_GIA", "UpHeight_GIA", "DownHeight_GIA",
    "Culet", "UpSquare", "GirdleDeviation", "UpAngle_uHFix", "UpAngle_DpFix",
    "UpAngle_UpHeight", "Kozibe", "FishEye", "DownHeight_GIA_giFix", "UpAngle_uHgiFix",
    "StarToCleanRatio", "ThirdDiameter", "Culet_mm", "GirdleHeight_mm", "FishEyeAngle",
    "Spread", "StretchX", "StretchY", "StretchZ", "StretchAll",
    "LowerFacetLengthGIA", "CrownAngleMin", "CrownAngleMax", "CrownAngleAvg", "PavilionAngleMin",
    "PavilionAngleMax", "PavilionAngleAvg", "UpCornerAngleLevel0", "UpCornerAngleLevel1", "DownCornerAngleLevel0",
    "Heart_vLh", "Heart_dSquare", "Heart_vp", "Heart_pearRt", "Heart_facetAngle",
    "CuletOffsetX", "CuletOffsetY", "TableOffsetX", "TableOffsetY", "CuletOffsetRadius",
    "CuletOffsetAzimuth", "UpperAngleAzimuth", "HalvesAngleAzimuth", "GirdleHeightBzlMax", "GirdleHeightBzlMin",
    "GirdleHeightValMax", "GirdleHeightValMin", "SpreadAGS", "VirtualCuletOffsetX", "VirtualCuletOffsetY",
    "VirtualCuletOffsetRadius", "VirtualCuletOffsetAzimuth", "GirdleRatioOffsetX", "GirdleRatioOffsetY",
};

// ParameterName subtracts each span's size in turn: Percent, Angle, Number, Metric, Other.
// Reordering these spans changes which name every user identifier gets.
const std::array<std::span<const char* const>, 5> UserParameterInternalNames = {
    std::span<const char* const>(UserPercentNames),
    std::span<const char* const>(UserAngleNames),
    std::span<const char* const>(UserNumberNames),
    std::span<const char* const>(UserMetricNames),
    std::span<const char* const>(UserOtherNames),
};

const char* const UndefinedInternalName = "UNDEF.INTERNAL NAME";

// Format codes are negative, so the two tests bound the range from -2 down to -8.
bool IsStandardFormatCode(const ParameterFormat* format)
{
    const intptr_t code = QV_FormatCodeOf(format);
    return code <= PFPercent && code >= PFPercent0;
}

// Maps -2 to index 0 and -8 to index 6 by -code - 2. For example, PFMetric (-4) gives index 2, the
// record with PF_DIGIT and 3 digits. A code outside the range falls back to index 0, so the
// subscript always stays inside the seven records.
const ParameterFormat& StandardParameterFormat(intptr_t code)
{
    if (code > PFPercent || code < PFPercent0) return StandardFormats[0];
    return StandardFormats[-code - 2];
}

// The order of the tests matters: a standard code is taken first, then PFDefault or null goes
// through the default row, and only then is the plug-in's own record returned. For example, id 32
// with a null format finds row 0 (PFMetric) and gets the PFMetric record. An id without a row gets
// the PFPercent record.
const ParameterFormat* ResolveParameterFormat(int id, const ParameterFormat* format)
{
    const intptr_t code = QV_FormatCodeOf(format);
    if (IsStandardFormatCode(format)) return &StandardParameterFormat(code);
    if (code == PFDefault || format == nullptr) {
        const int row = FindDefaultRow(id);
        return &StandardParameterFormat(row < EndRow ? DefaultRows[row].format : PFPercent);
    }
    return format;
}

std::span<const DefaultParameterRow> DefaultParameterRows() { return DefaultRows; }

// Only the found branch clears colorList. When no row is found, whatever the caller put there
// stays, so the caller must set it beforehand if it matters. The returned row is compared with
// EndRow in the same way as FindDefaultRow's result.
int FindParameterInfo(ParameterInfo& info, int id)
{
    const int row = FindDefaultRow(id);
    if (row < EndRow) {
        info.parameter = DefaultRows[row].id;
        info.name = DefaultRows[row].name;
        info.format = QV_FormatCode(DefaultRows[row].format);
        info.colorList = nullptr;
    } else {
        info.parameter = id;
        info.name = nullptr;
        info.format = QV_FormatCode(PFDefault);
    }
    return row;
}

// The tests run from the standard identifiers, through the plain user identifiers, to the five
// named ranges. Identifiers between the standard ones and BX_UserParameter give a negative offset
// and UndefinedInternalName. For example, an offset of 14 passes the ten Percent names, leaves 4,
// and returns "BX_UserParameterAngle4". An offset past all 70 names falls out of the loop.
const char* ParameterName(int id)
{
    if (id >= 0 && id < QV_StandardParameterCount) return ParameterInternalNames[id];
    if (id >= BX_UserParameter && id < BX_UserParameterPercent) return "BX_UserParameter";
    int offset = id - BX_UserParameterPercent;
    if (offset < 0) return UndefinedInternalName;
    for (const auto& names : UserParameterInternalNames) {
        if (offset < int(names.size())) return names[offset];
        offset -= int(names.size());
    }
    return UndefinedInternalName;
}

// The switch runs before the ranges, so code 96 gets its own fixed colour and never reaches the 90
// to 99 ramp. Each ramp picks its step as code minus the range start: code 63 gives red 0.8, green
// LightSteps[3] (0.91) and blue 1.0.
FacetColor FacetColorFromCode(int32_t code)
{
    switch (code) {
    case 50: return {1.0f, 1.0f, 1.0f};
    case 51: return {1.0f, 0.0f, 0.0f};
    case 52: return {0.0f, 1.0f, 0.0f};
    case 53: return {0.0f, 0.0f, 1.0f};
    case 54: return {0.0f, 1.0f, 1.0f};
    case 55: return {1.0f, 0.0f, 1.0f};
    case 56: return {1.0f, 1.0f, 0.0f};
    case 57: return {0.0f, 0.48f, 0.65f};
    case 58: return {0.59f, 0.29f, 0.0f};
    case 59: return {0.2f, 0.3f, 0.3f};
    case 96: return {0.07f, 0.76f, 0.75f};
    default: break;
    }
    if (code >= 60 && code <= 69)
        return {0.8f, LightSteps[code - 60], 1.0f};
    if (code >= 70 && code <= 79)
        return {0.89f, LightSteps[code - 70], 1.0f};
    if (code >= 80 && code <= 89)
        return {0.89f, LightSteps[code - 80], 0.8f};
    if (code >= 90 && code <= 99)
        return {0.07f, TealSteps[code - 90], TealSteps[code - 90]};
    // The code times the single-precision 0.02, rounded once to single precision.
    const float grey = float(double(code) * double(0.02f));
    // The grey is neither clamped nor checked: code 10 gives about 0.2 on every channel, and a
    // negative code gives negative channels.
    return {grey, grey, grey};
}

// Runs over all size bytes without stopping at a NUL, so text after an embedded terminator is
// rewritten too. Each replacement is one byte for one byte, so lengths and offsets do not change.
void UnescapeText(char* text, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '$')
            text[i] = '"';
        else if (text[i] == '@')
            text[i] = '#';
    }
}

// Works on the string passed by value and returns it. size() counts embedded NULs, so they are
// covered just as in the buffer form.
std::string UnescapeText(std::string text)
{
    UnescapeText(text.data(), text.size());
    return text;
}

// The ';' test applies only where a name would begin, so a ';' inside a name is kept. strnlen is
// bounded by the bytes left, so the read never passes size. Trace "A\0BC\0;" with size 7: names
// "A" and "BC" are stored, position 5 holds ';', and the result is 2. Two NULs in a row store an
// empty name.
int ReadFacetNames(const char* text, size_t size, std::string* names, int maxNames)
{
    size_t position = 0;
    int count = 0;
    while (position < size && text[position] != ';') {
        const size_t rest = size - position;
        const size_t length = strnlen(text + position, rest);
        if (count < maxNames) {
            names[count].assign(text + position, length < size_t(QV_FacetNameLength) ? length : size_t(QV_FacetNameLength));
            ++count;
        } else {
            break;
        }
        if (length == rest) break;  // no NUL before the buffer's end
        position += length + 1;
    }
    return count;
}
