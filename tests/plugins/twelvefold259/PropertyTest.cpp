// Seeded perturbations of the default records: every record IsCorrect accepts must build a
// finite stone with plane, outward-facing facets and a positive volume.
#include <random>

#include "Cut259Support.h"

namespace {

class AcceptedRecords : public ::testing::TestWithParam<Cut259> {
protected:
    void SetUp() override { ASSERT_TRUE(stone.loaded) << PluginLibrary::Error(); }
    Stone stone{GetParam()};
};

TEST_P(AcceptedRecords, BuildFiniteStonesWithPlaneFacetsAndPositiveVolume)
{
    const bool sillanor = GetParam() == Cut259::Sillanor;
    const CutData defaults = stone.Record();
    const auto facets = stone.Facets();
    std::mt19937 rng(sillanor ? 259 : 2590);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto spread = [&](double value, double by) { return value * (1 + by * u(rng)); };

    int accepted = 0;
    for (int trial = 0; trial < 400; ++trial) {
        CutData d = defaults;
        d.diameter = spread(d.diameter, 0.5);
        d.ratio = 1.3 + 0.7 * u(rng);
        d.girdle = spread(d.girdle, 0.8);
        d.deviation = sillanor ? 0.02 * u(rng) : 0.3 * u(rng);
        d.crownAngle = spread(d.crownAngle, 0.3);
        d.table = spread(d.table, 0.2);
        d.crownDownHeight = spread(d.crownDownHeight, 0.4);
        d.crownMiddleHeight = spread(d.crownMiddleHeight, 0.4);
        d.pavilionDepth = spread(d.pavilionDepth, 0.3);
        d.lowerFacetsDepth = spread(d.lowerFacetsDepth, 0.15);
        d.mainPavilionAngle = spread(d.mainPavilionAngle, 0.1);
        d.pavilionUpAngle = spread(d.pavilionUpAngle, 0.1);
        d.pavilionUpHeight = spread(d.pavilionUpHeight, 0.4);
        stone.SetRecord(d);
        if (stone.Correct() != 1)
            continue;
        ++accepted;

        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        ASSERT_EQ(stone.Build(), 1);
        ASSERT_TRUE(StoneIsFinite(stone));
        for (size_t f = 0; f < facets.size(); ++f) {
            ASSERT_LT(PlanarityError(stone, facets[f]), 1e-9 * d.diameter) << "facet " << f;
            // The stone is star-shaped about the origin, so an outward normal points away from it.
            Vector3D centre(0, 0, 0);
            for (int v : facets[f]) centre += stone.Vertex(v);
            ASSERT_GT(DotProduct(FacetNormal(stone, facets[f]), centre), 0) << "facet " << f << " faces inwards";
        }
        EXPECT_GT(Volume(stone, facets), 0);
    }
    EXPECT_GE(accepted, 40) << "too few perturbed records were accepted to judge the property";
}

INSTANTIATE_TEST_SUITE_P(Cuts, AcceptedRecords, ::testing::Values(Cut259::Sillanor, Cut259::Quenbrel),
                         CutParamName);

}  // namespace
