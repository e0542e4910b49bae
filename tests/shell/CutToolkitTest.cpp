// The cut toolkit: the record accessor, the table builders and the plane measures of the
// correctness checks.
#include <gtest/gtest.h>

#include <cmath>

#include "CutToolkit.h"

namespace {

// A square pyramid: base 0..3, apex 4.
constexpr std::array<PHINDEX, 22> PyramidSides()
{
    SidesTableBuilder<22> b;
    b.facet({0, 3, 2, 1});                            // base
    for (int k = 0; k < 4; ++k) b.facet({k, (k + 1) % 4, 4});  // sides
    return b.Finish();
}

// Every reader, writer, check and builder of a cut goes through RecordAs, so an instance
// whose data block is shorter than the record must give no record at all: the cut would
// read and write past the block.
TEST(RecordAs, GivesARecordOnlyForADataBlockThatHoldsAllOfIt)
{
    struct Record {
        int32_t version, reserved;
        double v[3];
    };
    constexpr int32_t whole = sizeof(Record);
    Record block{};
    struct Case {
        const char* what;
        void* data;
        int32_t dataSize;
        bool record;
    };
    const Case cases[] = {
        {"no data block", nullptr, whole, false},
        {"an empty block", &block, 0, false},
        {"the header alone", &block, 8, false},
        {"one byte short", &block, whole - 1, false},
        {"a negative size", &block, -whole, false},
        {"the whole record", &block, whole, true},
        {"a longer block", &block, whole + 8, true},
    };
    for (const Case& c : cases) {
        DiamondCutting diam{nullptr, c.data, c.dataSize, nullptr};
        const DiamondCutting& readOnly = diam;
        EXPECT_EQ(RecordAs<Record>(&diam), c.record ? &block : nullptr) << c.what;
        EXPECT_EQ(RecordAs<Record>(&readOnly), c.record ? &block : nullptr) << c.what;
    }
    EXPECT_EQ(RecordAs<Record>(static_cast<DiamondCutting*>(nullptr)), nullptr) << "no instance";
}

TEST(SidesTableBuilder, ClosesEveryFacetAndEndsTheTable)
{
    constexpr auto t = PyramidSides();
    const std::array<PHINDEX, 22> expected = {0, 3, 2, 1, 0, 0, 1, 4, 0, 1, 2, 4, 1, 2, 3,
                                              4, 2, 3, 0, 4, 3, MAXPHINDEX};
    EXPECT_EQ(t, expected);
}

TEST(MakeFacetColorTable, AlternatesWithinEachGroupAndEndsTheTable)
{
    constexpr int sizes[] = {1, 3, 2};
    constexpr auto t = MakeFacetColorTable<7>(sizes, {{{10, 11}, {20, 21}, {30, 31}}});
    const std::array<int32_t, 7> expected = {10, 20, 21, 20, 30, 31, QV_FacetColorEnd};
    EXPECT_EQ(t, expected);
}

TEST(PlaneMeasures, InclinationAzimuthAndSideOfKnownPlanes)
{
    // A plane rising at 30 degrees towards +x: normal (sin 30, 0, cos 30).
    const Plane3D up = PlaneThrough(Point3D(1, 0, 0), Point3D(1, 1, 0), Point3D(0, 0, std::tan(Pi / 6)));
    EXPECT_NEAR(CrownInclination(up), Pi / 6, 1e-12);
    EXPECT_NEAR(Azimuth(up), Pi / 2, 1e-12);  // normal towards +x, measured from +y
    const Plane3D down = PlaneThrough(Point3D(0, 1, 0), Point3D(1, 1, 0), Point3D(0, 0, -1));
    EXPECT_NEAR(PavilionInclination(down), Pi / 4, 1e-12);
    EXPECT_NEAR(Azimuth(down), 0.0, 1e-12);  // normal towards +y
    EXPECT_NEAR(std::fabs(Azimuth(PlaneThrough(Point3D(0, -1, 0), Point3D(0, -1, 1), Point3D(1, -1, 0)))), Pi, 1e-12);

    // The chord from (1, 0) to (0, 1): the origin lies on its inner side.
    const Point3D a(1, 0, 0), b(0, 1, 0);
    EXPECT_LT(Side(Point3D(0, 0, 5), a, b), 0);
    EXPECT_GT(Side(Point3D(1, 1, -5), a, b), 0);
    EXPECT_NEAR(Side(Point3D(0.5, 0.5, 0), a, b), 0.0, 1e-15);
}

TEST(ProjectVertically, MovesAlongZOntoThePlaneAndLeavesVerticalPlanesAlone)
{
    // The plane z = 1 + x / 2.
    const Plane3D slope = PlaneThrough(Point3D(0, 0, 1), Point3D(0, 1, 1), Point3D(2, 0, 2));
    Point3D p(1, 3, -4);
    ProjectVertically(p, slope);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 3);
    EXPECT_NEAR(p.z, 1.5, 1e-15);

    const Plane3D wall = PlaneThrough(Point3D(1, 0, 0), Point3D(1, 1, 0), Point3D(1, 0, 1));
    Point3D q(0.5, 0.25, 7);
    ProjectVertically(q, wall);
    EXPECT_EQ(q, Point3D(0.5, 0.25, 7));
}

}  // namespace
