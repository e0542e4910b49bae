// Compiled once per CASE by the shell_tables_* tests: a family table built with a wrong
// facet or group count must fail the compilation (CASE 0 is the sound table, which must
// compile, so that the failures are known to come from the counts).
#include "CutToolkit.h"

namespace {

constexpr int Sizes[] = {1, 3, 2};
constexpr int Wrong[] = {1, 3, 3};

constexpr std::array<PHINDEX, 9> Sides(int facets)
{
    SidesTableBuilder<9> b;
    for (int k = 0; k < facets; ++k) b.facet({k, k + 1, k + 2});
    return b.Finish();
}

#if CASE == 0
constexpr auto Colors = MakeFacetColorTable<7>(Sizes, {{{10, 11}, {20, 21}, {30, 31}}});
constexpr auto Table = Sides(2);
#elif CASE == 1  // groups overrun the colour table
constexpr auto Colors = MakeFacetColorTable<7>(Wrong, {{{10, 11}, {20, 21}, {30, 31}}});
#elif CASE == 2  // groups leave the colour table short
constexpr auto Colors = MakeFacetColorTable<8>(Sizes, {{{10, 11}, {20, 21}, {30, 31}}});
#elif CASE == 3  // single codes overrun a colour table built group by group
constexpr std::array<int32_t, 3> Codes()
{
    FacetColorTableBuilder<3> c;
    c.codes({1, 2, 3});
    return c.Finish();
}
constexpr auto Colors = Codes();
#elif CASE == 4  // facets overrun the sides table
constexpr auto Table = Sides(3);
#elif CASE == 5  // facets leave the sides table short
constexpr auto Table = Sides(1);
#endif

}  // namespace
