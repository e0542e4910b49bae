// The viewer's interface tables and text rules: formats, default rows, internal names,
// facet colour codes, the text escape and the facet-name reader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "InterfaceTables.h"

namespace {

// One case of the parameterised ResolveFormat test: a parameter identifier, the format the plug-in
// passes for it, and the code of the standard record the resolver must give back.
struct FormatCase {
    int id;
    intptr_t format;  // a code, or 0 for a null pointer
    // Compared by address in the test, so the resolver must hand back the viewer's own shared
    // record for this code, not a copy of it.
    intptr_t expected;
};

class ResolveFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(ResolveFormat, GivesTheViewersRecord)
{
    const FormatCase c = GetParam();
    // QV_FormatCode turns the integer code into the pointer form a plug-in passes, so a code of 0
    // arrives as a null pointer.
    const ParameterFormat* resolved = ResolveParameterFormat(c.id, QV_FormatCode(c.format));
    EXPECT_EQ(resolved, &StandardParameterFormat(c.expected));
}

// PFDefault and null both fall back to the identifier's default row, so 43 gives PFAngleS; an
// identifier without a row, such as 4107, gives PFPercent; any other standard code is returned as
// itself whatever the identifier, 0 included.
INSTANTIATE_TEST_SUITE_P(Codes, ResolveFormat,
                         testing::Values(FormatCase{43, PFDefault, PFAngleS},      // default row
                                         FormatCase{43, 0, PFAngleS},              // null is PFDefault
                                         FormatCase{4107, PFDefault, PFPercent},   // no default row
                                         FormatCase{4107, 0, PFPercent},
                                         FormatCase{1, PFDefault, PFMetric},
                                         FormatCase{40, PFDefault, PFPercent0},
                                         FormatCase{120, PFDefault, PFAngle},      // version-1 user row
                                         FormatCase{149, PFDefault, PFMetric},
                                         FormatCase{150, PFDefault, PFPercent},
                                         FormatCase{43, PFNumber, PFNumber},       // a code wins over the row
                                         FormatCase{0, PFPercentSym, PFPercentSym},
                                         FormatCase{4107, PFPercent0, PFPercent0}));

// A pointer that is neither null, PFDefault nor a standard code is a plug-in's own record, and it
// comes back as the same address even for an identifier that has a default row.
TEST(ResolveFormat, PluginRecordIsTakenUnchanged)
{
    const ParameterFormat own = {PF_DIGIT, 0, 0, 5, 0.0, 0.0};
    EXPECT_EQ(ResolveParameterFormat(43, &own), &own);
}

TEST(StandardFormats, HoldTheirFields)
{
    struct Row {
        intptr_t code;
        ParameterFormat format;
    };
    // The percent codes share ioFunc 1 and the angle codes ioFunc 2; PFMetric adds three digits
    // and PFAngleS font 6; PFPercentSym is bounded on both sides at plus and minus 0.99999, and
    // PFPercent0 only on the left at 0.00001.
    const Row rows[] = {
        {PFPercent, {PF_IOFUNC, 1, 0, 0, 0.0, 0.0}},
        {PFAngle, {PF_IOFUNC, 2, 0, 0, 0.0, 0.0}},
        {PFMetric, {PF_IOFUNC | PF_DIGIT, 3, 0, 3, 0.0, 0.0}},
        {PFNumber, {PF_IOFUNC, 4, 0, 0, 0.0, 0.0}},
        {PFAngleS, {PF_IOFUNC | PF_FONT, 2, 6, 0, 0.0, 0.0}},
        {PFPercentSym, {PF_IOFUNC | PF_LEFT | PF_RIGHT, 1, 0, 0, -0.99999, 0.99999}},
        {PFPercent0, {PF_IOFUNC | PF_LEFT, 1, 0, 0, 0.00001, 0.0}},
    };
    // left and right are compared exactly because the table holds the same double literals the
    // records do.
    for (const Row& row : rows) {
        const ParameterFormat& f = StandardParameterFormat(row.code);
        SCOPED_TRACE(row.code);
        EXPECT_EQ(f.state, row.format.state);
        EXPECT_EQ(f.ioFunc, row.format.ioFunc);
        EXPECT_EQ(f.font, row.format.font);
        EXPECT_EQ(f.digit, row.format.digit);
        EXPECT_EQ(f.left, row.format.left);
        EXPECT_EQ(f.right, row.format.right);
    }
}

// FindParameterInfo fills info from the first default row with the identifier and returns that
// row's index; for 37 it sets name and format and also overwrites colorList with the row's null.
TEST(FindParameterInfo, CopiesTheFirstMatchingRow)
{
    ParameterInfo info = {};
    info.colorList = QV_ColorListDefault();
    const int row = FindParameterInfo(info, 37);
    EXPECT_EQ(DefaultParameterRows()[size_t(row)].id, 37);
    EXPECT_EQ(info.parameter, 37);
    EXPECT_STREQ(info.name, "Girdle thickness");
    EXPECT_EQ(QV_FormatCodeOf(info.format), PFPercent0);
    const ColorList colorList = info.colorList;  // packed member: compared by value
    EXPECT_EQ(colorList, nullptr);
}

// With no matching row the search stops on the last row, whose id is 0 and which ends the table:
// parameter takes the identifier, name is cleared to null and format to PFDefault, and only
// colorList is left as the caller set it.
TEST(FindParameterInfo, WithoutRowKeepsTheColourList)
{
    ParameterInfo info = {};
    info.name = "stale";
    info.colorList = QV_ColorListDefault();
    const int row = FindParameterInfo(info, 4107);
    EXPECT_EQ(row, int(DefaultParameterRows().size()) - 1);
    EXPECT_EQ(DefaultParameterRows()[size_t(row)].id, 0);
    EXPECT_EQ(info.parameter, 4107);
    const char* name = info.name;
    const ColorList colorList = info.colorList;
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(QV_FormatCodeOf(info.format), PFDefault);
    EXPECT_EQ(colorList, QV_ColorListDefault());
}

// Identifiers 43 and 3 have rows with the same name; comparing the returned indices shows that the
// row for 43 comes first in the table.
TEST(FindParameterInfo, BothCrownAnglesAreNamedAlike)
{
    ParameterInfo a = {}, b = {};
    FindParameterInfo(a, 43);
    FindParameterInfo(b, 3);
    EXPECT_STREQ(a.name, "Crown angle");
    EXPECT_STREQ(b.name, "Crown angle");
    // The repeated calls rewrite the same fields with the same values; only their returned row
    // indices are compared here.
    EXPECT_LT(FindParameterInfo(a, 43), FindParameterInfo(b, 3));
}

// Identifiers 0 to 93 have names, while 94 to 4095 and negatives are undefined; from 4096, blocks
// of ten begin with an unsuffixed name and then take suffixes 1 to 9 (Percent at 4106, Angle 4116,
// Number 4126, Metric 4136), Other runs thirty to Other29 at 4175, and from 4176 on names are
// undefined again.
TEST(ParameterName, FollowsTheRanges)
{
    const std::pair<int, const char*> rows[] = {
        {0, "FirstParameter"},
        {1, "GirdleDiameter"},
        {37, "GirdleHeight_GIA"},
        {87, "SpreadAGS"},
        {93, "GirdleRatioOffsetY"},
        {94, "UNDEF.INTERNAL NAME"},
        {-1, "UNDEF.INTERNAL NAME"},
        {4095, "UNDEF.INTERNAL NAME"},
        {4096, "BX_UserParameter"},
        {4105, "BX_UserParameter"},
        {4106, "BX_UserParameterPercent"},
        {4107, "BX_UserParameterPercent1"},
        {4115, "BX_UserParameterPercent9"},
        {4116, "BX_UserParameterAngle"},
        {4125, "BX_UserParameterAngle9"},
        {4126, "BX_UserParameterNumber"},
        {4136, "BX_UserParameterMetric"},
        {4145, "BX_UserParameterMetric9"},
        {4146, "BX_UserParameterOther"},
        {4175, "BX_UserParameterOther29"},
        {4176, "UNDEF.INTERNAL NAME"},
        {5096, "UNDEF.INTERNAL NAME"},
    };
    for (const auto& [id, name] : rows)
        EXPECT_STREQ(ParameterName(id), name) << "identifier " << id;
}

struct ColorCase {
    int32_t code;
    float r, g, b;
};

class FacetColorCode : public testing::TestWithParam<ColorCase> {};

// FacetColor is indexed 0 to 2 as red, green and blue, and each component is compared exactly in
// single precision.
TEST_P(FacetColorCode, GivesItsSinglePrecisionColour)
{
    const ColorCase c = GetParam();
    const FacetColor color = FacetColorFromCode(c.code);
    EXPECT_EQ(color[0], c.r);
    EXPECT_EQ(color[1], c.g);
    EXPECT_EQ(color[2], c.b);
}

// Codes 50 to 99 come from a fixed table; any other code, negative or from 100 upward, gives a
// grey of code times 0.02 in every component, so 25 gives 0.5 and 1000 gives 20.
INSTANTIATE_TEST_SUITE_P(Codes, FacetColorCode,
                         testing::Values(ColorCase{50, 1.0f, 1.0f, 1.0f}, ColorCase{51, 1.0f, 0.0f, 0.0f},
                                         ColorCase{54, 0.0f, 1.0f, 1.0f}, ColorCase{56, 1.0f, 1.0f, 0.0f},
                                         ColorCase{57, 0.0f, 0.48f, 0.65f}, ColorCase{58, 0.59f, 0.29f, 0.0f},
                                         ColorCase{59, 0.2f, 0.3f, 0.3f}, ColorCase{60, 0.8f, 0.88f, 1.0f},
                                         ColorCase{69, 0.8f, 0.97f, 1.0f}, ColorCase{73, 0.89f, 0.91f, 1.0f},
                                         ColorCase{89, 0.89f, 0.97f, 0.8f}, ColorCase{90, 0.07f, 0.70f, 0.70f},
                                         ColorCase{95, 0.07f, 0.75f, 0.75f},
                                         ColorCase{96, 0.07f, 0.76f, 0.75f},  // blue 0.75, not 0.76
                                         ColorCase{97, 0.07f, 0.77f, 0.77f}, ColorCase{99, 0.07f, 0.79f, 0.79f},
                                         ColorCase{0, 0.0f, 0.0f, 0.0f}, ColorCase{25, 0.5f, 0.5f, 0.5f},
                                         // 49 x 0.02f rounded to single precision is not 0.98f.
                                         ColorCase{49, 0x1.f5c28ep-1f, 0x1.f5c28ep-1f, 0x1.f5c28ep-1f},
                                         ColorCase{100, 2.0f, 2.0f, 2.0f},  // not clamped
                                         ColorCase{-1, -0x1.47ae14p-6f, -0x1.47ae14p-6f, -0x1.47ae14p-6f},
                                         ColorCase{1000, 20.0f, 20.0f, 20.0f}));

// '@' becomes '#' and '$' becomes '"'; every other character is kept, '#' and '"' included.
TEST(UnescapeText, TurnsDollarAndAtBack)
{
    EXPECT_EQ(UnescapeText("@include $windows.h$"), "#include \"windows.h\"");
    EXPECT_EQ(UnescapeText("no marks: # \" ;"), "no marks: # \" ;");
}

TEST(UnescapeText, RunsOverTheWholeBufferPastNuls)
{
    // With an explicit length the buffer form goes on past the first NUL, so the '$' that follows
    // it still becomes '"'.
    char buffer[] = {'@', '\0', '$', 'a', '\0'};
    UnescapeText(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string("#\0\"a\0", 5));
}

// text is a std::string built with explicit lengths so that it can carry embedded NULs; maxNames
// caps how many names are stored.
struct NamesCase {
    const char* label;
    std::string text;
    int maxNames;
    std::vector<std::string> expected;
};

class FacetNames : public testing::TestWithParam<NamesCase> {};

TEST_P(FacetNames, AreReadWithinTheBuffer)
{
    const NamesCase& c = GetParam();
    // One slot beyond maxNames, filled with "untouched", catches any write past the count that the
    // reader returns.
    std::vector<std::string> names(size_t(c.maxNames) + 1, "untouched");
    const int count = ReadFacetNames(c.text.data(), c.text.size(), names.data(), c.maxNames);
    ASSERT_EQ(count, int(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(names[i], c.expected[i]) << "name " << i;
    EXPECT_EQ(names[c.expected.size()], "untouched");
}

// Each name ends at a NUL and the list ends at a ';' where a name would start; a longer name keeps
// its first 19 characters; the last name may run to the end of the buffer with no NUL or ';';
// names past maxNames are dropped and are not counted.
INSTANTIATE_TEST_SUITE_P(
    Texts, FacetNames,
    testing::Values(NamesCase{"SemicolonFirst", std::string(";a\0", 3), 8, {}},
                    NamesCase{"TwoNames", std::string("a\0b\0;", 5), 8, {"a", "b"}},
                    NamesCase{"EmptyName", std::string("\0b\0;", 4), 8, {"", "b"}},
                    NamesCase{"LongNameIsCut", std::string("abcdefghijklmnopqrstuvwxyz\0b\0;", 30), 8,
                              {"abcdefghijklmnopqrs", "b"}},
                    NamesCase{"NineteenCharactersKept", std::string("abcdefghijklmnopqrs\0;", 21), 8,
                              {"abcdefghijklmnopqrs"}},
                    NamesCase{"NoNulBeforeTheEnd", std::string("a\0bcd", 5), 8, {"a", "bcd"}},
                    NamesCase{"NoSemicolonBeforeTheEnd", std::string("a\0b\0", 4), 8, {"a", "b"}},
                    NamesCase{"NamesPastTheLimitDropped", std::string("a\0b\0c\0;", 7), 2, {"a", "b"}},
                    NamesCase{"EmptyText", std::string(), 8, {}}),
    [](const testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.label); });

}  // namespace
