// The sides tables: facets 0 to 72 (table to girdle) are the same in both cuts, then each
// cut's pavilion facets.
#include "RoundedTriangle.h"

namespace RoundedTriangle {

namespace {

// The crown point of upper girdle segment j (girdle points 4j to 4j + 4).
constexpr int SegmentCrownPoint(int j) { return FirstCrownPoint + Wrap((j + 1) / 2, Bezels); }

template <std::size_t Entries>
constexpr void AddSharedFacets(SidesTableBuilder<Entries>& b)
{
    b.facet({96, 101, 100, 99, 98, 97});  // table
    // star facets
    b.facet({96, 102, 101});
    b.facet({97, 98, 104});
    b.facet({99, 100, 106});
    b.facet({96, 97, 103});
    b.facet({98, 99, 105});
    b.facet({100, 101, 107});
    // bezel facets
    for (int k = 0; k < Bezels; ++k)
        b.facet({FirstTableCorner + k, FirstCrownPoint + Wrap(k + 1, Bezels), 8 * k + 4, FirstCrownPoint + k});
    // upper girdle facets, segment 11 first
    b.facet({SegmentCrownPoint(11), 0, 47, 46, 45, 44});
    for (int j = 0; j < GirdleSegments - 1; ++j)
        b.facet({SegmentCrownPoint(j), 4 * j + 4, 4 * j + 3, 4 * j + 2, 4 * j + 1, 4 * j});
    // girdle facets
    for (int i = 0; i < OutlinePoints; ++i)
        b.facet({i, Wrap(i + 1, OutlinePoints), FirstLowerEdge + Wrap(i + 1, OutlinePoints), FirstLowerEdge + i});
}

// The lower girdle facets: segment 11 first, each hanging from its segment's pavilion point.
template <std::size_t Entries, class Apex>
constexpr void AddLowerGirdleFacets(SidesTableBuilder<Entries>& b, Apex apex)
{
    b.facet({apex(11), 92, 93, 94, 95, 48});
    for (int j = 0; j < GirdleSegments - 1; ++j) {
        const int first = FirstLowerEdge + 4 * j;
        b.facet({apex(j), first, first + 1, first + 2, first + 3, FirstLowerEdge + Wrap(4 * j + 4, OutlinePoints)});
    }
}

constexpr std::array<PHINDEX, Brovanel::SidesEntries> MakeBrovanelSides()
{
    SidesTableBuilder<Brovanel::SidesEntries> b;
    AddSharedFacets(b);
    AddLowerGirdleFacets(b, [](int j) { return FirstPavilionPoint + j / 2; });
    // corner facets (k even) and flank facets (k odd)
    for (int k = 0; k < Bezels; ++k)
        b.facet({114 + k, FirstPavilionPoint + Wrap(k + 5, Bezels), FirstLowerEdge + 8 * k, FirstPavilionPoint + k});
    // small facets beside the axis points
    b.facet({114, 122, 113});
    b.facet({114, 108, 120});
    b.facet({116, 120, 109});
    b.facet({116, 110, 121});
    b.facet({118, 121, 111});
    b.facet({118, 112, 122});
    // small facets beside the flank points
    b.facet({120, 108, 115});
    b.facet({120, 115, 109});
    b.facet({121, 110, 117});
    b.facet({121, 117, 111});
    b.facet({122, 112, 119});
    b.facet({122, 119, 113});
    // main facets
    b.facet({Brovanel::Culet, 122, 114, 120});
    b.facet({Brovanel::Culet, 120, 116, 121});
    b.facet({Brovanel::Culet, 121, 118, 122});
    return b.Finish();
}

constexpr std::array<PHINDEX, Torquemil::SidesEntries> MakeTorquemilSides()
{
    SidesTableBuilder<Torquemil::SidesEntries> b;
    AddSharedFacets(b);
    AddLowerGirdleFacets(b, [](int j) { return FirstPavilionPoint + Wrap((j + 1) / 2, Bezels); });
    // main facets
    for (int k = 0; k < Bezels; ++k)
        b.facet({Torquemil::Culet, FirstPavilionPoint + k, FirstLowerEdge + 8 * k + 4,
                 FirstPavilionPoint + Wrap(k + 1, Bezels)});
    return b.Finish();
}

}  // namespace

constexpr std::array<PHINDEX, Brovanel::SidesEntries> Brovanel::SidesTable = MakeBrovanelSides();
static_assert(Brovanel::SidesTable[Brovanel::SidesEntries - 1] == MAXPHINDEX &&
                  Brovanel::SidesTable[Brovanel::SidesEntries - 2] == Brovanel::Culet,
              "the 106 facets fill the table up to its end mark");

constexpr std::array<PHINDEX, Torquemil::SidesEntries> Torquemil::SidesTable = MakeTorquemilSides();
static_assert(Torquemil::SidesTable[Torquemil::SidesEntries - 1] == MAXPHINDEX &&
                  Torquemil::SidesTable[Torquemil::SidesEntries - 2] == Torquemil::Culet,
              "the 91 facets fill the table up to its end mark");

static_assert(Brovanel::SidesTable[SharedSidesEntries] == 113 && Torquemil::SidesTable[SharedSidesEntries] == 108,
              "the pavilion facets follow the 73 shared facets");

}  // namespace RoundedTriangle
