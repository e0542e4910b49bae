// The parameter reader and writer of Sillanor and Quenbrel through GetParameter and
// SetParameter: derived values, the conversions of the writers, ignored values, round trips
// and the refusal of writes that would divide by zero.
#include <cmath>

#include "Cut259Support.h"
#include "CutProperties.h"

namespace {

// Each test gets a fresh Stone for its cut, so no write leaks between tests. Members initialise in
// declaration order, so stone must stay above defaults, whose initialiser reads the loaded record.
class Parameters : public ::testing::TestWithParam<Cut259> {
protected:
    // An ASSERT failing in SetUp skips the test body, so no test runs against a plug-in that
    // failed to load.
    void SetUp() override { ASSERT_TRUE(stone.loaded) << PluginLibrary::Error(); }
    bool Sillanor() const { return GetParam() == Cut259::Sillanor; }
    // The reference half width w of the default records.
    double W() const { return Sillanor() ? 0.5 / 1.016 : 0.5; }
    // Not const because Stone::Get is not const.
    double Total() { return stone.Get(BX_TotalHeight); }

    Stone stone{GetParam()};
    const CutData defaults = stone.Record();
};

TEST_P(Parameters, DerivedValuesOfTheDefaults)
{
    const double crownHeight = Sillanor() ? 0.13194216391372553 : 0.1345783311212273;
    // The total relative height is the crown height plus the default girdle 0.03 plus the default
    // pavilion depth 0.6: for Quenbrel, 0.13458 + 0.63 = 0.76458.
    const double total = crownHeight + 0.03 + 0.6;
    EXPECT_TRUE(Near(stone.Get(BX_CrownHeight), crownHeight, 1e-9));
    EXPECT_TRUE(Near(stone.Get(BX_TotalHeight), total, 1e-9));
    EXPECT_TRUE(Near(stone.Get(IdTotalHeightFixMm), total, 1e-9));
    // The millimetre readings are the relative height times the default diameter 6, e.g. 0.76458 ×
    // 6 ≈ 4.5875; at these defaults the fixed percentage reads the same value.
    EXPECT_TRUE(Near(stone.Get(IdTotalHeightMm), total * 6, 1e-9));
    EXPECT_TRUE(Near(stone.Get(IdTotalHeightFixPercent), total * 6, 1e-9));
    // For Quenbrel the angle is atan2(depth 0.6, half width 0.5).
    EXPECT_TRUE(Near(stone.Get(BX_PavilionAngle), Sillanor() ? 0.8838531376096844 : std::atan2(0.6, 0.5), 1e-9));
    EXPECT_TRUE(Near(stone.Get(IdSecondDiameter), 6.0, 1e-12));
    // Exact equality: this row returns the stored depth without arithmetic.
    EXPECT_EQ(stone.Get(IdPavilionDepth2), 0.6);
}

TEST_P(Parameters, CrownHeightStretchesTheCrown)
{
    // f is the stretch factor, new over old crown height: for Quenbrel 0.16 / 0.13458 ≈ 1.189.
    const double f = 0.16 / stone.Get(BX_CrownHeight);
    ASSERT_EQ(stone.Set(BX_CrownHeight, 0.16), 1);
    EXPECT_TRUE(Near(stone.Get(BX_CrownHeight), 0.16, 1e-9));
    const CutData d = stone.Record();
    // Both crown heights scale by f, and the crown angle's tangent scales by f. The table keeps
    // its exact bits.
    EXPECT_TRUE(Near(d.crownDownHeight, 0.08 * f, 1e-12));
    EXPECT_TRUE(Near(d.crownMiddleHeight, 0.1 * f, 1e-12));
    EXPECT_TRUE(Near(d.crownAngle, std::atan(f * std::tan(defaults.crownAngle)), 1e-9));
    EXPECT_EQ(d.table, defaults.table);
}

TEST_P(Parameters, PavilionAngleSetsTheDepthThroughW)
{
    const double x = 0.75;
    // For Quenbrel, depth = 0.5·tan 0.75 ≈ 0.4658, so f ≈ 0.4658 / 0.6 ≈ 0.776. The two pavilion
    // facet angles have their tangents scaled by that factor.
    const double f = W() * std::tan(x) / 0.6;
    ASSERT_EQ(stone.Set(BX_PavilionAngle, x), 1);
    const CutData d = stone.Record();
    EXPECT_TRUE(Near(d.pavilionDepth, W() * std::tan(x), 1e-9));
    EXPECT_TRUE(Near(stone.Get(BX_PavilionAngle), x, 1e-9));
    EXPECT_TRUE(Near(d.mainPavilionAngle, std::atan(f * std::tan(defaults.mainPavilionAngle)), 1e-9));
    EXPECT_TRUE(Near(d.pavilionUpAngle, std::atan(f * std::tan(defaults.pavilionUpAngle)), 1e-9));
}

TEST_P(Parameters, PavilionDepthStretchesThePavilion)
{
    // 0.72 is 1.2 times the default depth 0.6, so the up height grows by 1.2, e.g. 0.14 to 0.168
    // for Quenbrel, while the lower facets depth is left untouched.
    ASSERT_EQ(stone.Set(BX_PavilionDepth, 0.72), 1);
    const CutData d = stone.Record();
    EXPECT_TRUE(Near(d.pavilionDepth, 0.72, 1e-12));
    EXPECT_TRUE(Near(d.pavilionUpHeight, Sillanor() ? 0.144 : 0.168, 1e-12));
    EXPECT_TRUE(Near(d.mainPavilionAngle, 0.893171424167526, 1e-9));
    EXPECT_TRUE(Near(d.pavilionUpAngle, 1.090706942641142, 1e-9));
    EXPECT_EQ(d.lowerFacetsDepth, defaults.lowerFacetsDepth);

    // The record is reset because the first write changed several fields. The second identifier
    // must change pavilionDepth only, which the byte comparison checks.
    stone.SetRecord(defaults);
    ASSERT_EQ(stone.Set(IdPavilionDepth2, 0.72), 1);
    CutData only = defaults;
    only.pavilionDepth = 0.72;
    EXPECT_TRUE(SameBytes(stone.Record(), only));
}

TEST_P(Parameters, CrownAngleMovesTheTable)
{
    const double x = 0.7853981633974483;
    ASSERT_EQ(stone.Set(BX_CrownAngle, x), 1);
    const CutData d = stone.Record();
    EXPECT_EQ(d.crownAngle, x);
    // With x = π/4, tan x = 1, so the expected table is 1 minus 0.46 times the tangent in the
    // numerator.
    EXPECT_TRUE(Near(d.table, 1 - std::tan(0.6981317007976) / std::tan(x) * 0.46, 1e-12));

    stone.SetRecord(defaults);
    // Writing the table diameter changes only the table field, bit for bit.
    ASSERT_EQ(stone.Set(BX_TableDiameter, 0.6), 1);
    CutData tableOnly = defaults;
    tableOnly.table = 0.6;
    EXPECT_TRUE(SameBytes(stone.Record(), tableOnly));
}

// Every height grows by the same factor, so the stone stretches about the girdle's middle.
TEST_P(Parameters, TotalHeightStretchesTheWholeStone)
{
    ASSERT_EQ(stone.Build(), 1);
    // Copy of the 259 built vertices taken before the write, for comparison after rebuilding.
    const std::vector<Point3D> before(stone.inst.vertices.begin(), stone.inst.vertices.begin() + 259);
    // For Quenbrel f = 0.9 / 0.76458 ≈ 1.177, so the girdle becomes 0.03·f ≈ 0.0353, and every z
    // scales by f while x, y and the diameter stay.
    const double f = 0.9 / Total();
    ASSERT_EQ(stone.Set(BX_TotalHeight, 0.9), 1);
    EXPECT_TRUE(Near(Total(), 0.9, 1e-12));
    EXPECT_TRUE(Near(stone.Record().girdle, 0.03 * f, 1e-12));
    EXPECT_EQ(stone.Record().diameter, 6.0);
    ASSERT_EQ(stone.Build(), 1);
    for (int v = 0; v < 259; ++v) {
        EXPECT_NEAR(stone.Vertex(v).x, before[size_t(v)].x, 1e-9) << v;
        EXPECT_NEAR(stone.Vertex(v).y, before[size_t(v)].y, 1e-9) << v;
        EXPECT_NEAR(stone.Vertex(v).z, f * before[size_t(v)].z, 1e-9) << v;
    }

    stone.SetRecord(defaults);
    ASSERT_EQ(stone.Set(IdTotalHeightMm, 5.0), 1);
    EXPECT_TRUE(Near(stone.Get(IdTotalHeightMm), 5.0, 1e-12));
    EXPECT_EQ(stone.Record().diameter, 6.0);

    stone.SetRecord(defaults);
    // 1e-6 is accepted while 5e-7 is ignored in ValuesBelowTheGuardAreIgnored, so the guard lies
    // between them.
    ASSERT_EQ(stone.Set(BX_TotalHeight, 1e-6), 1) << "1e-6 itself is taken";
    EXPECT_TRUE(Near(Total(), 1e-6, 1e-9));
}

TEST_P(Parameters, FixedHeightsTradeTheDiameter)
{
    const double total = Total();
    // The percentage holds diameter times relative height fixed at 5, so the diameter alone
    // becomes 5 / total, e.g. 5 / 0.76458 ≈ 6.54 for Quenbrel.
    ASSERT_EQ(stone.Set(IdTotalHeightFixPercent, 5.0), 1);
    CutData expected = defaults;
    expected.diameter = 5.0 / total;
    EXPECT_TRUE(RecordsNear(stone.Record(), expected, 1e-12)) << "only the diameter changes";
    EXPECT_TRUE(Near(stone.Get(IdTotalHeightFixPercent), 5.0, 1e-12));

    stone.SetRecord(defaults);
    const double millimetres = stone.Get(IdTotalHeightMm);
    // The relative height becomes 0.7 while the millimetre height is kept, so the diameter absorbs
    // it: 6·total / 0.7 ≈ 6.554 for Quenbrel.
    ASSERT_EQ(stone.Set(IdTotalHeightFixMm, 0.7), 1);
    EXPECT_TRUE(Near(stone.Get(IdTotalHeightFixMm), 0.7, 1e-12));
    EXPECT_TRUE(Near(stone.Get(IdTotalHeightMm), millimetres, 1e-12));
    EXPECT_TRUE(Near(stone.Record().diameter, 6.0 * total / 0.7, 1e-12));
}

TEST_P(Parameters, ValuesBelowTheGuardAreIgnored)
{
    const struct {
        int id;
        double value;
    } ignored[] = {{BX_CrownAngle, 0.0},           {BX_CrownAngle, 1e-6},    {BX_TotalHeight, 0.0},
                   {BX_TotalHeight, 5e-7},         {BX_PavilionDepth, -0.1}, {IdTotalHeightMm, 5e-7},
                   {IdTotalHeightFixPercent, 0.0}, {IdTotalHeightFixMm, 0.0}};
    // Each ignored write still returns 1, but the record must stay byte-identical. The reset keeps
    // the pairs independent.
    for (const auto& w : ignored) {
        stone.SetRecord(defaults);
        EXPECT_EQ(stone.Set(w.id, w.value), 1) << w.id << " " << w.value;
        EXPECT_TRUE(SameBytes(stone.Record(), defaults)) << w.id << " " << w.value;
    }
}

TEST_P(Parameters, WrittenValuesReadBack)
{
    const struct {
        int id;
        double value;
    } writes[] = {
        {BX_Diameter, 7.25},        {IdSecondDiameter, 8.1},     {BX_GirdleRatio, 1.2},
        {IdTotalHeightMm, 4.4},     {BX_TotalHeight, 0.71},      {IdTotalHeightFixPercent, 4.9},
        {IdTotalHeightFixMm, 0.69}, {BX_CrownHeight, 0.15},      {BX_CrownAngle, 0.62},
        {BX_PavilionDepth, 0.55},   {IdPavilionDepth2, 0.58},    {BX_PavilionAngle, 0.86},
        {BX_TableDiameter, 0.57},   {BX_GirdleThickness, 0.025}, {IdDeviation, 0.012},
        {IdLowerFacetsDepth, 0.78}, {IdMainPavilionAngle, 0.79}, {IdPavilionUpAngle, 1.0},
        {IdPavilionUpHeight, 0.13}, {IdCrownDownHeight, 0.07},   {IdCrownMiddleHeight, 0.11},
    };
    // Every write starts from the defaults and must read back within 1e-12. The version and
    // reserved fields must stay 1 and 0 whatever is written.
    for (const auto& w : writes) {
        stone.SetRecord(defaults);
        ASSERT_EQ(stone.Set(w.id, w.value), 1) << w.id;
        EXPECT_TRUE(Near(stone.Get(w.id), w.value, 1e-12)) << w.id;
        EXPECT_EQ(stone.Record().recordVersion, 1);
        EXPECT_EQ(stone.Record().reserved, 0);
    }

    stone.SetRecord(defaults);
    // Starts at -1 so that a reader which never writes the result fails the check.
    int result = -1;
    stone.inst.Get(stone.lib, 32, &result);
    EXPECT_EQ(result, 0) << "the cut has no identifier 32";
    // An unknown identifier is refused and leaves the record byte-identical.
    EXPECT_EQ(stone.Set(32, 1.0), 0);
    EXPECT_TRUE(SameBytes(stone.Record(), defaults));
}

// Every listed row written back with the value just read, in one call and row by row,
// leaves the record as it was (to rounding).
TEST_P(Parameters, WritingBackEveryValueReadKeepsTheRecord)
{
    // Ratio, table and diameter are moved off their defaults before the write-back round trip.
    CutData d = defaults;
    d.ratio = 1.25;
    d.table = 0.5;
    d.diameter = 7.0;
    stone.SetRecord(d);
    cuttest::ExpectWriteBackKeepsRecord(stone.lib, stone.inst, {});
}

// A writer whose divisor is zero refuses and leaves the record alone.
TEST_P(Parameters, WritesThatWouldDivideByZeroAreRefused)
{
    // The crown height comes from the girdle and crown angle, so zeroing both makes it exactly 0.
    CutData flatCrown = defaults;  // no girdle, no crown: the crown height is exactly 0
    flatCrown.girdle = 0;
    flatCrown.crownAngle = 0;
    CutData noPavilion = defaults;
    noPavilion.pavilionDepth = 0;
    CutData noDiameter = defaults;
    noDiameter.diameter = 0;
    CutData noHeight = defaults;  // the pavilion depth cancels crown and girdle
    // Get reads the stone's current record, so the defaults are loaded before the crown height is
    // taken.
    stone.SetRecord(defaults);
    // With this depth the total height is crown + girdle + depth = 0.
    noHeight.pavilionDepth = -(stone.Get(BX_CrownHeight) + defaults.girdle);

    const struct {
        const char* what;
        const CutData* record;
        int id;
        double value;
    } refused[] = {
        {"crown height through 0", &flatCrown, BX_CrownHeight, 0.1},
        {"pavilion angle through depth 0", &noPavilion, BX_PavilionAngle, 0.8},
        {"pavilion depth through depth 0", &noPavilion, BX_PavilionDepth, 0.6},
        {"second diameter through D 0", &noDiameter, IdSecondDiameter, 6.0},
        {"total height mm through D 0", &noDiameter, IdTotalHeightMm, 4.0},
        {"fixed percentage through D 0", &noDiameter, IdTotalHeightFixPercent, 4.0},
        {"total height through height 0", &noHeight, BX_TotalHeight, 0.7},
        {"total height mm through height 0", &noHeight, IdTotalHeightMm, 4.0},
        {"fixed millimetres through height 0", &noHeight, IdTotalHeightFixMm, 0.7},
        {"fixed percentage through height 0", &noHeight, IdTotalHeightFixPercent, 4.0},
    };
    for (const auto& r : refused) {
        stone.SetRecord(*r.record);
        // These checks confirm that the constructed record really has a zero divisor, so a refusal
        // cannot pass by accident.
        if (r.record == &flatCrown) {
            ASSERT_EQ(stone.Get(BX_CrownHeight), 0.0);
        }
        if (r.record == &noHeight) {
            ASSERT_EQ(Total(), 0.0);
        }
        // A refused write returns 0 and must leave every byte of the record as it was.
        EXPECT_EQ(stone.Set(r.id, r.value), 0) << r.what;
        EXPECT_TRUE(SameBytes(stone.Record(), *r.record)) << r.what;
    }
}

// Runs every Parameters test once per cut, with test names taken from CutParamName.
INSTANTIATE_TEST_SUITE_P(Cuts, Parameters, ::testing::Values(Cut259::Sillanor, Cut259::Quenbrel), CutParamName);

}  // namespace
