// The shell's helpers that need no cut: SafePow, list appending, colour copies, the
// finiteness checks and the recurring parameter rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Shell.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(SafePow, FollowsItsExits)
{
    struct Case {
        double x, y, expected;
    };
    // 0^0 gives 1 because the y == 0 exit is taken before the x == 0 one. 1000 ln 0.5 ≈ -693.1
    // lies below ln 1e-300 ≈ -690.78, so the result is cut to 0.
    const Case cases[] = {
        {0.0, 0.0, 1.0},             // y == 0 wins over x == 0
        {0.0, 2.0, 0.0},
        {0.5, 1000.0, 0.0},          // 1000 ln 0.5 is below ln 1e-300
        {0.5, 2000.0, 0.0},
        {2.0, 0.5, std::sqrt(2.0)},
        {3.0, 2.0, 9.0},
        {0.25, -0.5, 2.0},
    };
    // The tolerance grows with the expected value, so 9 is checked to within about 9e-15.
    for (const Case& c : cases)
        EXPECT_NEAR(SafePow(c.x, c.y), c.expected, 1e-15 * std::max(1.0, c.expected)) << c.x << "^" << c.y;
}

TEST(SafePow, ExponentJustAboveTheCutOffIsNotZero)
{
    // e^-690 is above 1e-300 (ln 1e-300 = -690.78): computed, not cut to 0.
    EXPECT_GT(SafePow(std::exp(-1.0), 690.0), 0.0);
    // 691 · ln(1/e) = -691 lies below -690.78, so this exponent takes the exit to 0.
    EXPECT_EQ(SafePow(std::exp(-1.0), 691.0), 0.0);
}

TEST(AppendParameters, StopsAtTheBufferAndKeepsCounting)
{
    // Three of the five slots hold 7s. Of the four identifiers only 1 and 10 fit, and the count
    // ends at the buffer's size of 5.
    int buffer[5] = {7, 7, 7, 0, 0};
    ParameterList list{5, 3, BX_FullParameterList, buffer};
    const int ids[] = {1, 10, 37, 38};
    AppendParameters(&list, ids, 4);
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(buffer[3], 1);
    EXPECT_EQ(buffer[4], 10);
}

TEST(CopyFacetColors, CopiesThroughTheEndMarkOnly)
{
    const int32_t table[] = {50, 51, 52, QV_FacetColorEnd};
    // The -5 filler shows that the three colours and the end mark are written and nothing after
    // them.
    std::vector<int32_t> out(QV_FacetColorBufferSize, -5);
    CopyFacetColors(table, out.data());
    EXPECT_EQ((std::vector<int32_t>(out.begin(), out.begin() + 5)), (std::vector<int32_t>{50, 51, 52, 0xFFFF, -5}));
}

TEST(CopyFacetColors, NeverWritesPastTheBufferWhenTheEndMarkIsMissing)
{
    std::vector<int32_t> table(3000, 7);  // no end mark anywhere
    // One guard slot past the buffer's size stays -5. With no end mark in 3000 entries, the copy
    // fills every slot of the buffer and stops there.
    std::vector<int32_t> out(QV_FacetColorBufferSize + 1, -5);
    CopyFacetColors(table.data(), out.data());
    EXPECT_EQ(out[QV_FacetColorBufferSize - 1], 7);
    EXPECT_EQ(out[QV_FacetColorBufferSize], -5);
}

TEST(RecordFiniteness, LooksAtEveryDoubleAfterTheHeader)
{
    struct Rec {
        int32_t version, reserved;
        double v[3];
    };
    // Each value that is not finite goes in turn into each of the three doubles. LostFiniteness is
    // true only for a value that was finite before and is not after, so a record compared with
    // itself has lost nothing.
    for (double bad : {NaN, Inf, -Inf}) {
        for (int i = 0; i < 3; ++i) {
            Rec r{1, 0, {1.0, 2.0, 3.0}};
            const Rec before = r;
            r.v[i] = bad;
            EXPECT_FALSE(RecordIsFinite(&r, sizeof r)) << i;
            EXPECT_TRUE(LostFiniteness(&before, &r, sizeof r)) << i;
            EXPECT_FALSE(LostFiniteness(&r, &r, sizeof r)) << "a value that was not finite before is not lost";
        }
    }
    Rec ok{-1, 12345, {0.0, -1.0, 1e300}};
    EXPECT_TRUE(RecordIsFinite(&ok, sizeof ok)) << "the header integers are not doubles";
    // PointsAreFinite checks only the count it is given, so the NaN in the second point is seen
    // only with a count of 2.
    const Point3D pts[] = {{0, 0, 0}, {1, NaN, 2}};
    EXPECT_TRUE(PointsAreFinite(pts, 1));
    EXPECT_FALSE(PointsAreFinite(pts, 2));
}

// The checks compare measures with refusal conditions that a NaN never meets, so one value
// that is not finite, wherever it stands, must fail the whole list.
TEST(MeasureFiniteness, OneValueThatIsNotFiniteFailsTheList)
{
    for (double bad : {NaN, Inf, -Inf}) {
        for (int i = 0; i < 3; ++i) {
            double v[3] = {0.5, -3.0, 0.0};
            v[i] = bad;
            EXPECT_FALSE(AllFinite({v[0], v[1], v[2]})) << bad << " at " << i;
        }
    }
    EXPECT_TRUE(AllFinite({0.5, -3.0, 0.0}));
    // 4.9e-324 is the smallest positive subnormal double.
    EXPECT_TRUE(AllFinite({1.7e308, -1.7e308, 4.9e-324})) << "the extremes are finite";
    // An empty list has no value that fails, so it passes.
    EXPECT_TRUE(AllFinite({}));
}

// A stand-in cut for the height rules: crown and pavilion heights that the scalers multiply.
struct Heights {
    // The default total is 0.15 + 0.03 + 0.45 = 0.63, and in mm it is 0.63 × 6 = 3.78.
    double diameter = 6.0, girdle = 0.03, crown = 0.15, pavilion = 0.45;
    double Total() const { return crown + girdle + pavilion; }
    // Total() is evaluated when Rules() is called, so the rules see the total of that moment. The
    // two lambdas scale crown and pavilion through the opaque pointer.
    HeightRules Rules()
    {
        return {&diameter, &girdle, Total(), this,
                [](void* d, double f) { static_cast<Heights*>(d)->crown *= f; },
                [](void* d, double f) { static_cast<Heights*>(d)->pavilion *= f; }};
    }
};

TEST(HeightRules, ScaleAsTheirIdentifiersSay)
{
    {
        Heights h;
        EXPECT_EQ(SetTotalHeight(h.Rules(), 1.26), 1);  // 19: twice the total of 0.63
        EXPECT_NEAR(h.Total(), 1.26, 1e-15);
        EXPECT_NEAR(h.girdle, 0.06, 1e-15);
        EXPECT_EQ(h.diameter, 6.0);
    }
    {
        Heights h;
        EXPECT_EQ(SetTotalHeightMm(h.Rules(), 7.56), 1);  // 4137: 7.56 mm over D 6 is 1.26
        EXPECT_NEAR(h.Total(), 1.26, 1e-15);
    }
    {
        // With 3.78 mm kept and a new total of 0.7, the diameter becomes 3.78 / 0.7 = 5.4.
        Heights h;
        // 4106: the height in mm stays 3.78
        EXPECT_EQ(SetTotalHeightFixMm(h.Rules(), 0.7, FixMmRule::GirdleOverFactor), 1);
        EXPECT_NEAR(h.Total(), 0.7, 1e-15);
        EXPECT_NEAR(h.Total() * h.diameter, 0.63 * 6.0, 1e-14);
    }
    {
        // With the fraction 0.63 kept, 3.15 mm gives D = 3.15 / 0.63 = 5.
        Heights h;
        // 4138: the fraction stays
        EXPECT_EQ(SetTotalHeightFixPercent(h.Rules(), 3.15, FixPercentRule::FractionTimesDFinite), 1);
        EXPECT_NEAR(h.diameter, 5.0, 1e-14);
        EXPECT_NEAR(h.Total(), 0.63, 1e-15);
    }
}

TEST(HeightRules, IgnoreSmallValuesAndRefuseDivisionsByZero)
{
    using Rule = int (*)(const HeightRules&, double);
    // The lambdas fix each variant's rule, so all four fit one plain function-pointer type.
    const Rule rules[] = {
        SetTotalHeight, SetTotalHeightMm,
        [](const HeightRules& h, double v) { return SetTotalHeightFixMm(h, v, FixMmRule::GirdleOverFactor); },
        [](const HeightRules& h, double v) {
            return SetTotalHeightFixPercent(h, v, FixPercentRule::FractionTimesDFinite);
        }};
    for (Rule rule : rules) {
        // Zero, negative values and anything below 1e-6 are ignored: the rule returns success and
        // changes nothing.
        for (double v : {0.0, -1.0, 0.99e-6}) {
            Heights h;
            EXPECT_EQ(rule(h.Rules(), v), 1) << "a value below 1e-6 is ignored and succeeds";
            EXPECT_EQ(h.Total(), Heights().Total());
        }
        Heights atThreshold;
        EXPECT_EQ(rule(atThreshold.Rules(), 1e-6), 1);
        // 1e-6 itself is applied, so the total or the diameter must leave its default.
        EXPECT_TRUE(atThreshold.Total() != 0.63 || atThreshold.diameter != 6.0) << "1e-6 itself is applied";

        Heights flat;
        // With the total and the diameter both 0, every rule must refuse without writing the
        // diameter or the girdle.
        flat.crown = flat.girdle = flat.pavilion = 0.0;
        flat.diameter = 0.0;
        const Heights before = flat;
        EXPECT_EQ(rule(flat.Rules(), 0.5), 0) << "a zero total or diameter is refused";
        EXPECT_EQ(flat.diameter, before.diameter);
        EXPECT_EQ(flat.girdle, before.girdle);

        Heights h;
        EXPECT_EQ(rule(h.Rules(), NaN), 0) << "a value that is not a number is refused";
        EXPECT_EQ(h.Total(), Heights().Total());
    }
}

// A stone of no height with a usable diameter: the refusal of the zero total cannot hide
// behind the refusal of a zero diameter. Every variant of every rule refuses it and leaves
// the heights and the diameter as they were.
TEST(HeightRules, EveryVariantRefusesAZeroTotal)
{
    using Rule = int (*)(const HeightRules&, double);
    struct Case {
        const char* what;
        Rule rule;
    };
    const Case cases[] = {
        {"total height", SetTotalHeight},
        {"total height in mm", SetTotalHeightMm},
        {"fixed mm, girdle over factor",
         [](const HeightRules& h, double v) { return SetTotalHeightFixMm(h, v, FixMmRule::GirdleOverFactor); }},
        {"fixed mm, girdle times inverse",
         [](const HeightRules& h, double v) { return SetTotalHeightFixMm(h, v, FixMmRule::GirdleTimesInverse); }},
        {"fixed mm, refused only by zero",
         [](const HeightRules& h, double v) {
             return SetTotalHeightFixMm(h, v, FixMmRule::GirdleTimesInverseByZero);
         }},
        {"fixed percent, over total",
         [](const HeightRules& h, double v) { return SetTotalHeightFixPercent(h, v, FixPercentRule::OverTotal); }},
        {"fixed percent, fraction times D",
         [](const HeightRules& h, double v) {
             return SetTotalHeightFixPercent(h, v, FixPercentRule::FractionTimesD);
         }},
        {"fixed percent, fraction times D, finite",
         [](const HeightRules& h, double v) {
             return SetTotalHeightFixPercent(h, v, FixPercentRule::FractionTimesDFinite);
         }},
        {"fixed percent, fraction times D, finite inputs",
         [](const HeightRules& h, double v) {
             return SetTotalHeightFixPercent(h, v, FixPercentRule::FractionTimesDFiniteInputs);
         }},
    };
    for (const Case& c : cases) {
        // Both values lie above the 1e-6 cut-off, so each call reaches the zero-total refusal
        // instead of the ignore path.
        for (double v : {0.5, 3.0}) {
            Heights flat;
            flat.crown = flat.girdle = flat.pavilion = 0.0;
            EXPECT_EQ(c.rule(flat.Rules(), v), 0) << c.what << " = " << v;
            EXPECT_EQ(flat.diameter, 6.0) << c.what << " = " << v;
            EXPECT_EQ(flat.Total(), 0.0) << c.what << " = " << v;
        }
    }
}

// The cuts' variants of the fixed-total rules agree on an ordinary stone and differ only in
// what they refuse; a cut relies on its variant's answers for the records below.
TEST(HeightRules, FixedTotalVariantsRefuseWhatTheySay)
{
    using P = FixPercentRule;
    struct Case {
        const char* what;
        P rule;
        double diameter, crown, v;
        int result;
        double diameterAfter;  // to 1e-14
    };
    // On the ordinary stone every variant gives D = 3.15 / 0.63 = 5. A crown of -1 makes the total
    // -0.52 and D negative, which OverTotal refuses. An infinite crown makes the total infinite
    // and D = 3.15 / Inf = 0.
    const Case cases[] = {
        {"over total", P::OverTotal, 6.0, 0.15, 3.15, 1, 5.0},
        {"fraction times D", P::FractionTimesD, 6.0, 0.15, 3.15, 1, 5.0},
        {"fraction times D, finite", P::FractionTimesDFinite, 6.0, 0.15, 3.15, 1, 5.0},
        {"fraction times D, finite inputs", P::FractionTimesDFiniteInputs, 6.0, 0.15, 3.15, 1, 5.0},
        {"over total ignores no value", P::OverTotal, 6.0, 0.15, 0.0, 0, 6.0},
        {"the others ignore 0", P::FractionTimesD, 6.0, 0.15, 0.0, 1, 6.0},
        {"over total refuses a negative result", P::OverTotal, 6.0, -1.0, 3.15, 0, 6.0},
        {"a diameter that is not a number is kept", P::FractionTimesD, NaN, 0.15, 3.15, 1, NaN},
        {"or refused", P::FractionTimesDFinite, NaN, 0.15, 3.15, 0, NaN},
        {"an infinite total gives D 0", P::FractionTimesD, 6.0, Inf, 3.15, 1, 0.0},
        {"a finite new D passes", P::FractionTimesDFinite, 6.0, Inf, 3.15, 1, 0.0},
        {"where the inputs are judged it is refused", P::FractionTimesDFiniteInputs, 6.0, Inf, 3.15, 0, 6.0},
    };
    for (const Case& c : cases) {
        Heights h;
        h.diameter = c.diameter;
        h.crown = c.crown;
        EXPECT_EQ(SetTotalHeightFixPercent(h.Rules(), c.v, c.rule), c.result) << c.what;
        // NaN never compares equal, so a NaN expectation is checked with isnan.
        if (std::isnan(c.diameterAfter)) {
            EXPECT_TRUE(std::isnan(h.diameter)) << c.what;
        } else {
            EXPECT_NEAR(h.diameter, c.diameterAfter, 1e-14) << c.what;
        }
    }

    // The three mm variants agree on an ordinary stone. With an infinite crown only
    // GirdleTimesInverseByZero accepts, leaving the value to later finiteness checks.
    for (FixMmRule rule :
         {FixMmRule::GirdleOverFactor, FixMmRule::GirdleTimesInverse, FixMmRule::GirdleTimesInverseByZero}) {
        Heights h;
        EXPECT_EQ(SetTotalHeightFixMm(h.Rules(), 0.7, rule), 1);
        EXPECT_NEAR(h.Total(), 0.7, 1e-15);
        EXPECT_NEAR(h.Total() * h.diameter, 0.63 * 6.0, 1e-14);
        Heights tall;
        tall.crown = Inf;
        EXPECT_EQ(SetTotalHeightFixMm(tall.Rules(), 0.7, rule), rule == FixMmRule::GirdleTimesInverseByZero ? 1 : 0)
            << "an infinite factor is refused, or left to the commit's finiteness check";
    }
}

TEST(CrownAngleRule, KeepsTheCrownHeight)
{
    // Lowering the angle to 0.5 shrinks tan(angle), so the table must fall to keep tan(angle) · (1
    // − table) unchanged.
    double angle = 0.6981317007976, table = 0.55;
    const double height = std::tan(angle) * (1 - table);  // half-width terms cancel in the rule
    EXPECT_EQ(SetCrownAngleKeepHeight(0.5, &angle, &table), 1);
    EXPECT_EQ(angle, 0.5);
    EXPECT_NEAR(std::tan(angle) * (1 - table), height, 1e-15);

    // Unlike the height rules, which apply 1e-6, this rule ignores 1e-6 itself along with 0 and
    // negative angles.
    for (double ignored : {1e-6, 0.0, -0.3}) {
        double a = 0.6, t = 0.5;
        EXPECT_EQ(SetCrownAngleKeepHeight(ignored, &a, &t), 1);
        EXPECT_EQ(a, 0.6);
        EXPECT_EQ(t, 0.5);
    }
    double a = 0.6, t = 0.5;
    // A NaN angle is refused, and the angle keeps its value.
    EXPECT_EQ(SetCrownAngleKeepHeight(NaN, &a, &t), 0);
    EXPECT_EQ(a, 0.6);
}

TEST(OtherRules, SecondDiameterAndHeightByScale)
{
    double ratio = 1.0;
    // The ratio is 9 / 6 = 1.5. A first diameter of 0 is refused and the ratio is kept.
    EXPECT_EQ(SetSecondDiameter(9.0, 6.0, &ratio), 1);
    EXPECT_EQ(ratio, 1.5);
    EXPECT_EQ(SetSecondDiameter(9.0, 0.0, &ratio), 0);
    EXPECT_EQ(ratio, 1.5);

    Heights h;
    auto scale = [](void* d, double f) { static_cast<Heights*>(d)->pavilion *= f; };
    // The pavilion goes from 0.45 to 0.9, so the scale factor passed is 0.9 / 0.45 = 2.
    EXPECT_EQ(SetHeightByScale(0.9, h.pavilion, &h, scale), 1);
    EXPECT_NEAR(h.pavilion, 0.9, 1e-15);
    // 0.5e-6 is below the 1e-6 cut-off, so it is ignored and succeeds.
    EXPECT_EQ(SetHeightByScale(0.5e-6, h.pavilion, &h, scale), 1);
    EXPECT_NEAR(h.pavilion, 0.9, 1e-15);
    h.pavilion = 0.0;
    // A current height of 0 cannot be scaled to 0.5, so the call is refused and the height stays
    // 0.
    EXPECT_EQ(SetHeightByScale(0.5, h.pavilion, &h, scale), 0);
    EXPECT_EQ(h.pavilion, 0.0);
}

}  // namespace
