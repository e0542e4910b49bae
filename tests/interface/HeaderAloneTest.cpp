// Quorvex.h is the first and only project include here: it must stand alone.
#include "Quorvex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(QuorvexHeader, StandardFormatCodesTravelAsPointerValues)
{
    const intptr_t codes[] = {PFDefault, PFPercent, PFAngle, PFMetric, PFNumber, PFAngleS, PFPercentSym, PFPercent0};
    intptr_t expected = -1;
    for (intptr_t code : codes) {
        EXPECT_EQ(code, expected--);
        EXPECT_EQ(QV_FormatCodeOf(QV_FormatCode(code)), code);
    }
    EXPECT_EQ(QV_FormatCodeOf(nullptr), 0);
    EXPECT_EQ(CLDefault, -1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(QV_ColorListDefault()), CLDefault);
}

TEST(QuorvexHeader, IdentifiersKeepTheirValues)
{
    EXPECT_EQ(GirdleRatio, 10);
    EXPECT_EQ(UpHeight_GIA, 38);
    EXPECT_EQ(UpAngle_uHFix, 43);
    EXPECT_EQ(DownHeight_GIA_giFix, 48);
    EXPECT_EQ(SpreadAGS, 87);
    EXPECT_EQ(GirdleRatioOffsetY, 93);
    EXPECT_EQ(QV_StandardParameterCount, 94);
    EXPECT_EQ(BX_UserParameterPercent, 4106);
    EXPECT_EQ(BX_UserParameterOther, 4146);
    EXPECT_EQ(BX_EndOfUserParameter, 5096);
    EXPECT_EQ(BX_QualityLast, 5098);
    EXPECT_EQ(BX_FacetColor2, 0x55B);
}

TEST(QuorvexHeader, ClassIdentifierIsSixteenBytesInFieldOrder)
{
    const CLSID id = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    unsigned char bytes[16];
    std::memcpy(bytes, &id, sizeof bytes);
    EXPECT_EQ(bytes[0], 0x04) << "Data1 little-endian first";
    EXPECT_EQ(bytes[4], 0x06);
    EXPECT_EQ(bytes[8], 9);
    EXPECT_EQ(bytes[15], 16);
}

// The viewer shows this header's text through the text escape (a stored dollar sign reads as
// a double quote, an at sign as a number sign) and decodes it as code page 1251: the text
// must hold neither character and nothing but ASCII, or the reader sees something else.
TEST(QuorvexHeader, TextSurvivesTheViewersTextRules)
{
    std::ifstream file(QUORVEX_HEADER_PATH, std::ios::binary);
    ASSERT_TRUE(file.good()) << QUORVEX_HEADER_PATH;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('$'), std::string::npos);
    EXPECT_EQ(text.find('@'), std::string::npos);
    for (size_t i = 0; i < text.size(); ++i)
        ASSERT_LT(static_cast<unsigned char>(text[i]), 0x80u) << "byte " << i;
}

}  // namespace
