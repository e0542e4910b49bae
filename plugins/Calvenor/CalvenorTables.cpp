// Calvenor's sides table and facet colour lists, built by rule at compile time.
#include "CalvenorModel.h"

namespace Calvenor {

namespace {

constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable()
{
    SidesTableBuilder<SidesEntries> b;
    auto w8 = [](int i) { return Wrap(i, 8); };
    auto w16 = [](int j) { return Wrap(j, 16); };
    auto w64 = [](int k) { return Wrap(k, OutlinePoints); };

    // table
    b.facet({0, 7, 6, 5, 4, 3, 2, 1});
    // crown star facets
    for (int i = 0; i < 8; ++i) b.facet({i, w8(i + 1), 8 + w8(i + 1), 16 + i, 8 + i});
    // below the star points
    for (int i = 0; i < 8; ++i) b.facet({8 + i, 16 + i, 24 + i, 16 + w8(i - 1)});
    // crown main facets
    for (int i = 0; i < 8; ++i) b.facet({16 + i, 24 + w8(i + 1), 36 + 8 * i, 24 + i});
    // upper girdle facets
    for (int j = 0; j < 16; ++j)
        b.facet({24 + j / 2, 32 + w64(4 * j), 32 + w64(4 * j - 1), 32 + w64(4 * j - 2), 32 + w64(4 * j - 3),
                 32 + w64(4 * j - 4)});
    // girdle
    for (int k = 0; k < 64; ++k) b.facet({32 + k, 32 + w64(k + 1), 96 + w64(k + 1), 96 + k});
    // pavilion girdle facets
    for (int i = 0; i < 8; ++i) {
        b.facet({160 + i, 168 + w16(2 * i - 1), 96 + w64(8 * i - 4), 96 + w64(8 * i - 3), 96 + w64(8 * i - 2),
                 96 + w64(8 * i - 1), 96 + w64(8 * i)});
        b.facet({160 + i, 96 + 8 * i, 96 + 8 * i + 1, 96 + 8 * i + 2, 96 + 8 * i + 3, 96 + 8 * i + 4, 168 + 2 * i});
    }
    // pavilion star facets
    for (int i = 0; i < 8; ++i) b.facet({184 + 2 * i, 168 + 2 * i, 100 + 8 * i, 169 + 2 * i, 185 + 2 * i});
    // pavilion hexagons
    for (int i = 0; i < 8; ++i)
        b.facet({200 + i, 184 + w16(2 * i - 1), 168 + w16(2 * i - 1), 160 + i, 168 + 2 * i, 184 + 2 * i});
    // culet facets
    for (int i = 0; i < 8; ++i) b.facet({208, 200 + i, 184 + 2 * i, 185 + 2 * i, 200 + w8(i + 1)});
    return b.Finish();
}

// The facet groups in sides-table order.
constexpr int GroupSizes[] = {
    1,   // table
    8,   // crown star facets
    8,   // crown quadrilaterals
    8,   // crown main facets
    16,  // upper girdle facets
    64,  // girdle facets
    16,  // pavilion girdle facets
    8,   // pavilion star facets
    8,   // pavilion hexagons
    8,   // culet facets
};

}  // namespace

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 2] == 208, "the culet facets close the table");

// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(GroupSizes, {{
    {40, 40}, {23, 28}, {35, 35}, {25, 25}, {30, 35}, {10, 15}, {30, 35}, {25, 25}, {40, 40}, {30, 35},
}});

constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(GroupSizes, {{
    {42, 42}, {60, 98}, {78, 78}, {80, 80}, {90, 97}, {20, 25}, {90, 97}, {40, 40}, {78, 78}, {60, 50},
}});

constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(GroupSizes, {{
    {61, 61}, {71, 75}, {68, 68}, {60, 60}, {71, 75}, {40, 45}, {71, 75}, {60, 60}, {65, 65}, {75, 79},
}});
// clang-format on

}  // namespace Calvenor
