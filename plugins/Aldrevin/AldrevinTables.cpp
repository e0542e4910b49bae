// Aldrevin's sides table and facet colour lists.
#include "AldrevinModel.h"

namespace Aldrevin {

namespace {

// Point j of ring k, j taken around the ring (j - 1 at j = 0 is point 15).
constexpr int r(int k, int j) { return RingVertex(k, Wrap(j, RingSize)); }

constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable()
{
    SidesTableBuilder<SidesEntries> b;
    // nose
    for (int j = 0; j < RingSize; ++j) b.facet({NoseApex, r(1, j), r(1, j - 1)});
    // nose tiers down to the widest ring
    for (int k = 1; k <= 3; ++k)
        for (int j = 0; j < RingSize; ++j) b.facet({r(k, j), r(k + 1, j), r(k + 1, j - 1), r(k, j - 1)});
    // end tiers down to ring 6
    for (int k = 4; k <= 5; ++k)
        for (int j = 0; j < RingSize; ++j) b.facet({r(k + 1, j), r(k + 1, j - 1), r(k, j - 1), r(k, j)});
    // The four end facets around the end apex, bounded by the ring-6 points in the
    // directions of angleC2 (points 2, 5, 10, 13).
    b.facet({EndApex, r(6, 13), r(6, 14), r(6, 15), r(6, 0), r(6, 1), r(6, 2)});
    b.facet({EndApex, r(6, 2), r(6, 3), r(6, 4), r(6, 5)});
    b.facet({EndApex, r(6, 5), r(6, 6), r(6, 7), r(6, 8), r(6, 9), r(6, 10)});
    b.facet({EndApex, r(6, 10), r(6, 11), r(6, 12), r(6, 13)});
    return b.Finish();
}

// Facet groups in table order. In FacetColorTable1 the last facet (j = 15) of the tiers below
// ring 1, ring 3 and ring 5 has a code of its own, so those tiers are split 15 + 1 there.
constexpr int RingGroups[] = {16, 16, 16, 16, 16, 16, 4};
constexpr int SplitGroups[] = {16, 15, 1, 16, 15, 1, 16, 15, 1, 4};

}  // namespace

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 2] == EndApex, "the end facets close the table");

// Greys alternating around each ring, lighter end facets.
// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(RingGroups, {{
    {36, 30},  // nose
    {30, 36},  // ring 1 to 2
    {36, 30},  // ring 2 to 3
    {30, 36},  // ring 3 to 4
    {36, 30},  // ring 4 to 5
    {30, 36},  // ring 5 to 6
    {40, 44},  // end facets
}});

constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(SplitGroups, {{
    {75, 79},  // nose
    {65, 60},  // ring 1 to 2
    {66, 66},  //   its facet j = 15
    {60, 65},  // ring 2 to 3
    {65, 60},  // ring 3 to 4
    {66, 66},  //   its facet j = 15
    {60, 65},  // ring 4 to 5
    {65, 60},  // ring 5 to 6
    {66, 66},  //   its facet j = 15
    {75, 79},  // end facets
}});
// clang-format on

}  // namespace Aldrevin
