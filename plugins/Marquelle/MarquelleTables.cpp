// Marquelle's sides table and facet colour lists, built by rule at compile time.
#include "MarquelleModel.h"

namespace Marquelle {

namespace {

constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable()
{
    SidesTableBuilder<SidesEntries> b;
    auto w16 = [](int j) { return Wrap(j, Directions); };
    auto w128 = [](int k) { return Wrap(k, OutlinePoints); };

    // table
    b.facet({0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    // crown triangles
    for (int j = 0; j < 16; ++j) b.facet({j, w16(j + 1), 16 + j});
    // main crown facets
    for (int j = 0; j < 16; ++j) b.facet({j, 16 + j, 32 + j, 16 + w16(j - 1)});
    // crown half facets
    for (int j = 0; j < 16; ++j) {
        b.facet({32 + j, 16 + j, 48 + j, 64 + 8 * j});
        b.facet({16 + j, 32 + w16(j + 1), 64 + w128(8 * j + 8), 48 + j});
    }
    // upper girdle facets
    for (int j = 0; j < 16; ++j)
        b.facet({48 + j, 64 + w128(8 * j + 8), 64 + 8 * j + 7, 64 + 8 * j + 6, 64 + 8 * j + 5, 64 + 8 * j + 4,
                 64 + 8 * j + 3, 64 + 8 * j + 2, 64 + 8 * j + 1, 64 + 8 * j});
    // girdle band
    for (int k = 0; k < 128; ++k) b.facet({64 + k, 64 + w128(k + 1), 192 + w128(k + 1), 192 + k});
    // lower girdle facets
    for (int j = 0; j < 16; ++j)
        b.facet({320 + j, 192 + 8 * j, 192 + 8 * j + 1, 192 + 8 * j + 2, 192 + 8 * j + 3, 192 + 8 * j + 4,
                 192 + 8 * j + 5, 192 + 8 * j + 6, 192 + 8 * j + 7, 192 + w128(8 * j + 8)});
    // pavilion half facets
    for (int j = 0; j < 16; ++j) {
        b.facet({352 + j, 336 + j, 192 + 8 * j, 320 + j});
        b.facet({352 + j, 320 + j, 192 + w128(8 * j + 8), 336 + w16(j + 1)});
    }
    // main pavilion facets
    for (int j = 0; j < 16; ++j) b.facet({368, 352 + w16(j - 1), 336 + j, 352 + j});
    return b.Finish();
}

// The facet groups in sides-table order; the half facets alternate within their group.
constexpr int GroupSizes[] = {
    1,    // table
    16,   // crown triangles
    16,   // main crown facets
    32,   // crown half facets
    16,   // upper girdle facets
    128,  // girdle band
    16,   // lower girdle facets
    32,   // pavilion half facets
    16,   // main pavilion facets
};

}  // namespace

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 2] == 368, "the main pavilion facets close the table");

// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(GroupSizes, {{
    {42, 42}, {35, 35}, {25, 25}, {35, 45}, {22, 22}, {5, 15}, {22, 22}, {35, 45}, {22, 28},
}});

constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(GroupSizes, {{
    {77, 77}, {60, 60}, {72, 72}, {65, 75}, {60, 60}, {40, 45}, {60, 60}, {65, 75}, {70, 79},
}});

constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(GroupSizes, {{
    {44, 44}, {60, 60}, {89, 89}, {35, 45}, {60, 60}, {5, 15}, {60, 60}, {35, 45}, {70, 79},
}});
// clang-format on

}  // namespace Marquelle
