// Seeded perturbations of the default records: every record IsCorrect accepts must build a
// finite stone with plane, outward-facing facets and a positive volume.
#include <random>

#include "Cut259Support.h"
#include "CutProperties.h"

namespace {

class AcceptedRecords : public ::testing::TestWithParam<Cut259> {
protected:
    // A load failure stops the test before any trial is drawn.
    void SetUp() override { ASSERT_TRUE(stone.loaded) << PluginLibrary::Error(); }
    Stone stone{GetParam()};
};

TEST_P(AcceptedRecords, BuildFiniteStonesWithPlaneFacetsAndPositiveVolume)
{
    const bool sillanor = GetParam() == Cut259::Sillanor;
    const CutData defaults = stone.Record();
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    // Each cut has its own fixed seed, so a failing draw repeats on every run.
    const cuttest::AcceptedRecordTrials trials = {
        .seed = sillanor ? 259u : 2590u, .trials = 400, .enough = 40};
    cuttest::ExpectAcceptedRecordsBuildSolids(stone.lib, stone.inst, trials, [&](cuttest::Draw draw) {
        // Multiplies value by a factor drawn uniformly in [1 − by, 1 + by]: with by = 0.5 the
        // default diameter 6 ranges over 3 to 9.
        auto spread = [&](double value, double by) { return value * (1 + by * u(draw.rng)); };
        CutData d = defaults;
        d.diameter = spread(d.diameter, 0.5);
        // The ratio is drawn in [0.6, 2.0].
        d.ratio = 1.3 + 0.7 * u(draw.rng);
        d.girdle = spread(d.girdle, 0.8);
        // The deviation is drawn around 0, within ±0.02 for Sillanor and ±0.3 for Quenbrel.
        d.deviation = sillanor ? 0.02 * u(draw.rng) : 0.3 * u(draw.rng);
        d.crownAngle = spread(d.crownAngle, 0.3);
        d.table = spread(d.table, 0.2);
        d.crownDownHeight = spread(d.crownDownHeight, 0.4);
        d.crownMiddleHeight = spread(d.crownMiddleHeight, 0.4);
        d.pavilionDepth = spread(d.pavilionDepth, 0.3);
        d.lowerFacetsDepth = spread(d.lowerFacetsDepth, 0.15);
        d.mainPavilionAngle = spread(d.mainPavilionAngle, 0.1);
        d.pavilionUpAngle = spread(d.pavilionUpAngle, 0.1);
        d.pavilionUpHeight = spread(d.pavilionUpHeight, 0.4);
        // The trial record is written into the stone so that the helper builds and checks it.
        stone.SetRecord(d);
        return d.diameter;
    });
}

INSTANTIATE_TEST_SUITE_P(Cuts, AcceptedRecords, ::testing::Values(Cut259::Sillanor, Cut259::Quenbrel), CutParamName);

}  // namespace
