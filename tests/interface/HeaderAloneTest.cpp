// Quorvex.h is the first and only project include here: it must stand alone.
#include "Quorvex.h"

#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace
