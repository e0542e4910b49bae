// The sides table of a cut as the viewer reads it: one walk that both judges a plug-in's
// table at load and cuts the facets out of it for the model.
#pragma once

#include <span>
#include <vector>

#include "Quorvex.h"

// One facet: its vertex indices in sides-table order, the first repeated at the end.
struct FacetRing {
    std::vector<int> Ring;
    int Flag = 1;
};

// The most facets a sides table may hold: one colour code each in a colour buffer.
constexpr int MaxFacets = 1024;

// Why a sides table is refused, in the order the walk finds it.
enum class SidesFault {
    None,
    NoEndMark,      // the end mark does not come within QV_MaxSidesEntries entries
    TooManyFacets,  // more than MaxFacets facets
    Unclosed,       // the end mark comes before a facet returns to its first index
    TooFewCorners,  // a facet of fewer than three corners
    IndexTooLarge,  // an index that does not address the QV_MaxVertices vertex array
};

// The result of a walk: the facets, the entries before the end mark and the largest index.
struct SidesWalk {
    SidesFault fault = SidesFault::None;
    int entries = 0;
    int largest = -1;  // -1 for an empty table
    std::vector<FacetRing> facets;
};

// Walks table (whose span ends at the last entry the walk may read): every facet must close
// on its first index with at least three corners before the end mark, the end mark must
// come within QV_MaxSidesEntries entries, there may be at most MaxFacets facets and every
// index must address the vertex array. On a fault, facets holds the facets read before it.
SidesWalk WalkSidesTable(std::span<const PHINDEX> table);
