// Helpers for the rounded three-sided cut tests: the default records, beside the shared cut
// test helpers.
#pragma once

#include "CutTestSupport.h"
#include "RoundedTriangle.h"

namespace rounded {

using cuttest::DegreeTruncated;
using cuttest::Facets;
using cuttest::Near;
using cuttest::PlanarityError;
using cuttest::PluginPath;
using cuttest::SameBytes;

using RoundedTriangle::BrovanelData;
using RoundedTriangle::TorquemilData;

// Aggregate-initialised in declaration order, so each value binds to the BrovanelData member in
// the same position. StoneTest's worked vertex figures, pavilion depth and rescaled values are all
// computed from these numbers, so changing any value means recomputing them.
constexpr BrovanelData BrovanelDefaults = {1,
                                           0,
                                           6.0,
                                           1.0,
                                           0.055,
                                           0.2,
                                           1.0471975511964,
                                           0.6108652381979,
                                           0.6,
                                           0.0,
                                           0.55850536063808,
                                           0.92,
                                           0.6283185307178399,
                                           0.7853981633973,
                                           0.1,
                                           0.15};
// Two values fewer than BrovanelDefaults, and the first ten are the same as Brovanel's; StoneTest
// expects the two stones built from these records to share their crown and girdle plan in x and y.
constexpr TorquemilData TorquemilDefaults = {
    1, 0, 6.0, 1.0, 0.04, 0.2, 1.0471975511964, 0.6108652381979, 0.6, 0.0, 0.6981317007976, 0.8, 0.0, 0.0};

}  // namespace rounded
