// The Tune dialog's field texts and its check chain.
#include <gtest/gtest.h>

#include <functional>

#include "ToolTemplates.h"
#include "TuneSettings.h"

namespace {

// The five app settings the dialog writes, compared all at once.
struct Stored {
    double BrokenValue;
    double Density;
    double Refraction;
    float LineWidth;
    int RepeatNumber;
    bool operator==(const Stored&) const = default;
};

// Member order matches the dialog's field order: broken value, density, refraction, line width,
// repeat number.
Stored StoredOf(const CGemoraApp& app)
{
    return {app.BrokenValue, app.Density, app.RefractCoefficient, app.LineWidth, app.RepeatNumber};
}

// What a fresh CGemoraApp holds, so an unedited apply stores them again.
const Stored Defaults = {1e-6, 3.522, 2.42, 1.0f, 200};
// Four hundred nines exceed the double range and parse to infinity.
const std::string HundredsOfDigits(400, '9');

struct ChainCase {
    const char* What;
    std::function<void(TuneFields&)> Edit;
    // Empty on success; otherwise the first failing field's message.
    const char* Message;
    Stored Expected;
};

class TuneChain : public testing::TestWithParam<ChainCase> {};

TEST_P(TuneChain, StoresTheValidFieldsBeforeTheFirstFailure)
{
    CGemoraApp app;
    TuneFields fields = TuneFieldTexts(app);
    GetParam().Edit(fields);
    // Fields are checked in dialog order and each valid one is stored at once. The first failure
    // returns its message and leaves every later field unstored.
    EXPECT_EQ(ApplyTuneFields(app, fields), GetParam().Message);
    EXPECT_EQ(StoredOf(app), GetParam().Expected);
}

// Bounds seen here: line width 0.1 passes and 0.05 fails; repeat 0 and 501 fail; density and
// broken value 0 pass. A lone point reads as 0 and a trailing blank on the repeat number is
// accepted, while 1e2 and a decimal comma are input errors. In the density -1 case only the broken
// value 0.25 is stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuneChain,
    testing::Values(
        ChainCase{"untouched fields store the defaults again", [](TuneFields&) {}, "", Defaults},
        ChainCase{"every field changed", [](TuneFields& f) { f = {"0.5", "4", "1.5", "6", "10 "}; }, "",
                  {0.5, 4.0, 1.5, 6.0f, 10}},
        ChainCase{"density 0 and broken value 0 accepted",
                  [](TuneFields& f) { f.Density = "0"; f.BrokenValue = "0"; }, "", {0.0, 0.0, 2.42, 1.0f, 200}},
        ChainCase{"line width 0.1 accepted", [](TuneFields& f) { f.LineWidth = "0.1"; }, "",
                  {1e-6, 3.522, 2.42, 0.1f, 200}},
        ChainCase{"a lone point passes the number test", [](TuneFields& f) { f.Refraction = "."; }, "",
                  {1e-6, 3.522, 0.0, 1.0f, 200}},
        ChainCase{"repeat 501", [](TuneFields& f) { f.RepeatNumber = "501"; }, TuneWrongValue, Defaults},
        ChainCase{"repeat 0", [](TuneFields& f) { f.RepeatNumber = "0"; }, TuneWrongValue, Defaults},
        ChainCase{"repeat 1e2", [](TuneFields& f) { f.RepeatNumber = "1e2"; }, TuneErrorInput, Defaults},
        ChainCase{"repeat beyond the int range fails, not wraps into the range",
                  [](TuneFields& f) { f.RepeatNumber = "4294967496"; }, TuneWrongValue, Defaults},
        ChainCase{"line width 0.05 stops before an edited repeat number",
                  [](TuneFields& f) { f.LineWidth = "0.05"; f.RepeatNumber = "7"; }, TuneWrongValue, Defaults},
        ChainCase{"line width with a decimal comma", [](TuneFields& f) { f.LineWidth = "1,5"; }, TuneErrorInput,
                  Defaults},
        ChainCase{"density -1 stops before refraction, width and repeat",
                  [](TuneFields& f) { f = {"0.25", "-1", "3", "2", "9"}; }, TuneNegativeValue,
                  {0.25, 3.522, 2.42, 1.0f, 200}},
        ChainCase{"density of hundreds of digits is not stored as infinity",
                  [](TuneFields& f) { f.Density = HundredsOfDigits; }, TuneWrongValue, Defaults},
        ChainCase{"refraction of hundreds of digits is not stored as infinity",
                  [](TuneFields& f) { f.Refraction = HundredsOfDigits; f.LineWidth = "3"; }, TuneWrongValue,
                  Defaults},
        ChainCase{"empty broken value stops everything",
                  [](TuneFields& f) { f = {"", "1", "1", "1", "1"}; }, TuneErrorInput, Defaults}),
    [](const testing::TestParamInfo<ChainCase>& info) { return "Case" + std::to_string(info.index); });

TEST(TuneFields, DefaultsReadAsTheDialogShowsThem)
{
    CGemoraApp app;
    // Doubles show six decimals, the line width one decimal and the repeat number a plain integer.
    EXPECT_EQ(TuneFieldTexts(app), (TuneFields{"0.000001", "3.522000", "2.420000", "1.0", "200"}));
}

TEST(TuneFields, AShortRepeatNumberIsPaddedAndReadBack)
{
    CGemoraApp app;
    app.RepeatNumber = 5;
    const TuneFields fields = TuneFieldTexts(app);
    // Padded with blanks to three characters. The apply below reads them back as 5, overwriting
    // the 200 set in between.
    EXPECT_EQ(fields.RepeatNumber, "5  ");
    app.RepeatNumber = 200;
    EXPECT_EQ(ApplyTuneFields(app, fields), "");
    EXPECT_EQ(app.RepeatNumber, 5);
}

TEST(TuneSchemes, ButtonsFollowTheGivenListsAndTheScheme)
{
    CGemoraApp app;
    app.ColorSchemeGiven[0] = true;
    app.ColorScheme = 0;
    // Enabled follows ColorSchemeGiven and Checked follows ColorScheme; -1 checks no button.
    auto b = SchemeButtons(app);
    EXPECT_TRUE(b[0].Enabled && b[0].Checked);
    EXPECT_FALSE(b[1].Enabled || b[1].Checked || b[2].Enabled || b[2].Checked);
    app.ColorScheme = -1;
    b = SchemeButtons(app);
    EXPECT_FALSE(b[0].Checked || b[1].Checked || b[2].Checked);
}

TEST(TuneColors, ResetRestoresEveryButtonsColor)
{
    CGemoraApp app;
    const CGemoraApp fresh;
    for (const TuneColorButton& button : TuneColorButtons)
        app.*button.Setting = 0x123456;
    ResetTuneColors(app);
    for (const TuneColorButton& button : TuneColorButtons)
        EXPECT_EQ(app.*button.Setting, fresh.*button.Setting) << button.Id;
}

}  // namespace
