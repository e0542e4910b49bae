// The colouring of one line and the viewers' keyword lists.
#include <gtest/gtest.h>

#include "InterfaceTables.h"
#include "TextColoring.h"
#include "TextViewers.h"

namespace {

using K = SpanKind;

// Keyword groups are written as blank-separated words with a blank at each end. int is in both of
// the first two groups, and the last three groups are empty.
TextSyntax Source()
{
    TextSyntax s;
    s.Keywords = {" p1 p13 int ", " int Crown ", "", "", ""};
    return s;
}

// Spans are start, length and kind, counted in UTF-16 units and given in line order.
struct LineCase {
    const char* What;
    std::u16string Line;
    std::vector<TextSpan> Spans;
};

class ColorLineCases : public testing::TestWithParam<LineCase> {};

TEST_P(ColorLineCases, GiveTheirSpans) { EXPECT_EQ(ColorLine(GetParam().Line, Source()), GetParam().Spans); }

// In the first case the comment starts at 7 and its nine units take the quoted word. 2e+ and 0x1F
// stop the number after the first digit. In the non-ASCII case the letter joins Crown into a
// longer word, so only p1, at 7, is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorLineCases,
    testing::Values(
        LineCase{"a comment after a number takes the quoted word with it",
                 u"a = 1; // \"word\"",
                 {{4, 1, K::Number}, {7, 9, K::Comment}}},
        LineCase{"an unclosed string runs to the line end", u"x \"open", {{2, 5, K::String}}},
        LineCase{"a closed string ends at its delimiter", u"\"a\" 2", {{0, 3, K::String}, {4, 1, K::Number}}},
        LineCase{"a comment marker inside a string is part of it", u"\"//\" 3", {{0, 4, K::String}, {5, 1, K::Number}}},
        LineCase{"an exponent ends the number; x starts a word", u"1.5e3x", {{0, 5, K::Number}}},
        LineCase{"an exponent without digits is not part of the number", u"2e+", {{0, 1, K::Number}}},
        LineCase{"no hexadecimal numbers", u"0x1F", {{0, 1, K::Number}}},
        LineCase{"a digit inside a word is no number", u"a1 p13", {{3, 3, K::KeywordA}}},
        LineCase{"p1 is found as itself", u"p1", {{0, 2, K::KeywordA}}},
        LineCase{"case matters", u"P13", {}},
        LineCase{"a word in two groups takes the earlier one", u"int", {{0, 3, K::KeywordA}}},
        LineCase{"group B", u"Crown crown", {{0, 5, K::KeywordB}}},
        LineCase{"a non-ASCII letter continues a word", u"Crown\u0436 p1", {{7, 2, K::KeywordA}}},
        LineCase{"a single slash is no comment", u"a / 4", {{4, 1, K::Number}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return "Case" + std::to_string(info.index); });

// FindKeyword returns the index of the group holding the word, or -1. A word counts only when a
// space stands on each side of it in the group text.
TEST(FindKeyword, NeedsBlanksOnBothSides)
{
    TextSyntax s;
    s.Keywords[2] = " alpha beta\tgamma delta";
    EXPECT_EQ(FindKeyword(u"alpha", s), 2);
    EXPECT_EQ(FindKeyword(u"beta", s), -1);   // followed by a tab
    EXPECT_EQ(FindKeyword(u"delta", s), -1);  // no trailing blank
    EXPECT_EQ(FindKeyword(u"lph", s), -1);
}

TEST(TextViewers, HeadingsOfTheHelpAreRedBoldComments)
{
    const TextSyntax& help = TextViewer(TextViewerKind::Help).Syntax;
    // The whole heading, all twelve units, is one comment span; the style's colour and bold flag
    // come from the viewer's syntax.
    EXPECT_EQ(ColorLine(u"*** Tune ***", help), (std::vector<TextSpan>{{0, 12, K::Comment}}));
    EXPECT_EQ(StyleOf(K::Comment, help), (TextStyle{0x0000C8, true}));
    // F3 lands in group C and index_color in group D of the help lists.
    EXPECT_EQ(ColorLine(u"F3 index_color", help), (std::vector<TextSpan>{{0, 2, K::KeywordC}, {3, 11, K::KeywordD}}));
}

TEST(TextViewers, HeaderIncludeLine)
{
    const TextSyntax& header = TextViewer(TextViewerKind::QuorvexText).Syntax;
    // The span for include starts at 1, so the hash sign stays uncoloured. The quoted name is 13
    // units and the trailing comment 10.
    EXPECT_EQ(ColorLine(u"#include \"Geometry1.h\"  // Point3D", header),
              (std::vector<TextSpan>{{1, 7, K::KeywordB}, {9, 13, K::String}, {24, 10, K::Comment}}));
    EXPECT_EQ(StyleOf(K::Comment, header), (TextStyle{0x006400, false}));
}

struct ListCase {
    TextViewerKind Viewer;
    const char* Word;
    // Group -1 means none of the viewer's lists holds the word.
    int Group;
};

class KeywordListCases : public testing::TestWithParam<ListCase> {};

TEST_P(KeywordListCases, FindTheirWords)
{
    std::u16string word;
    // Widens the ASCII word unit by unit into the UTF-16 text that FindKeyword takes.
    for (const char* c = GetParam().Word; *c != '\0'; ++c)
        word += char16_t(*c);
    EXPECT_EQ(FindKeyword(word, TextViewer(GetParam().Viewer).Syntax), GetParam().Group) << GetParam().Word;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordListCases,
    testing::Values(ListCase{TextViewerKind::CodeText, "p13", 0}, ListCase{TextViewerKind::CodeText, "bool", 1},
                    ListCase{TextViewerKind::CodeText, "pragma", -1}, ListCase{TextViewerKind::QuorvexText, "pragma", 1},
                    ListCase{TextViewerKind::CodeText, "normal", 2}, ListCase{TextViewerKind::QuorvexText, "normer", 2},
                    ListCase{TextViewerKind::CodeText, "pVertex", 3}, ListCase{TextViewerKind::CodeText, "BX_SpreadAGS", 4},
                    ListCase{TextViewerKind::CodeText, "BX_VertexNumber", 4},
                    ListCase{TextViewerKind::QuorvexText, "PFPercent0", 0},
                    ListCase{TextViewerKind::QuorvexText, "FirstParameter", 3},
                    ListCase{TextViewerKind::QuorvexText, "GirdleRatioOffsetY", 3},
                    ListCase{TextViewerKind::QuorvexText, "BX_SpreadAGS", 3},
                    ListCase{TextViewerKind::QuorvexText, "ColorList", 4},
                    ListCase{TextViewerKind::CutHelp, "p72", 0}, ListCase{TextViewerKind::CutHelp, "g276", 0},
                    ListCase{TextViewerKind::CutHelp, "g277", -1}, ListCase{TextViewerKind::CutHelp, "Culet", 1},
                    ListCase{TextViewerKind::CutHelp, "f2_4", 4}, ListCase{TextViewerKind::CutHelp, "D7", 4},
                    ListCase{TextViewerKind::CutHelp, "D8", -1}, ListCase{TextViewerKind::CutHelp, "m11", 4},
                    ListCase{TextViewerKind::CutHelp, "V", -1}, ListCase{TextViewerKind::Help, "Notepad", 1},
                    ListCase{TextViewerKind::Help, "Crown", -1}),
    [](const testing::TestParamInfo<ListCase>& info) { return "Case" + std::to_string(info.index); });

TEST(TextViewers, HeaderParameterNamesRunInIdentifierOrder)
{
    std::string expected = " ";
    // The expected prefix is a blank, then every internal parameter name followed by one blank, in
    // array order.
    for (const char* name : ParameterInternalNames)
        expected += std::string(name) + ' ';
    EXPECT_EQ(KeywordLists::HD().substr(0, expected.size()), expected);
    // The last standard parameter's name pins the array's end.
    EXPECT_EQ(std::string(ParameterInternalNames[QV_StandardParameterCount - 1]), "GirdleRatioOffsetY");
}

}  // namespace
