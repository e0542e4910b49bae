// The one walk of a sides table.
#include "SidesTable.h"

#include <algorithm>

// limit is the smaller of the span's length and QV_MaxSidesEntries + 1, so the end mark may sit at
// index QV_MaxSidesEntries at the latest. An end mark at the start of a facet ends the table;
// anywhere inside a facet it is the Unclosed fault.
SidesWalk WalkSidesTable(std::span<const PHINDEX> table)
{
    SidesWalk walk;
    const std::size_t limit = std::min(table.size(), std::size_t(QV_MaxSidesEntries) + 1);
    std::size_t i = 0;
    for (;;) {
        if (i >= limit) {
            walk.fault = SidesFault::NoEndMark;
            return walk;
        }
        const PHINDEX first = table[i++];
        if (first == MAXPHINDEX) break;
        if (int(walk.facets.size()) == MaxFacets) {
            walk.fault = SidesFault::TooManyFacets;
            return walk;
        }
        FacetRing ring;
        ring.Ring.push_back(first);
        walk.largest = std::max(walk.largest, int(first));
        for (;;) {
            if (i >= limit) {
                walk.fault = SidesFault::NoEndMark;
                return walk;
            }
            const PHINDEX entry = table[i++];
            if (entry == MAXPHINDEX) {
                walk.fault = SidesFault::Unclosed;
                return walk;
            }
            ring.Ring.push_back(entry);
            if (entry == first) break;
            walk.largest = std::max(walk.largest, int(entry));
        }
        // The ring holds the closing repeat, so four entries such as 0,1,2,0 make the smallest
        // facet of three corners.
        if (ring.Ring.size() < 4) {
            walk.fault = SidesFault::TooFewCorners;
            return walk;
        }
        walk.facets.push_back(std::move(ring));
    }
    // i already points past the end mark, so subtracting one counts only the entries before it.
    walk.entries = int(i) - 1;
    // The index check waits until the whole table has been walked, so on this fault facets holds
    // every facet.
    if (walk.largest >= QV_MaxVertices) walk.fault = SidesFault::IndexTooLarge;
    return walk;
}
