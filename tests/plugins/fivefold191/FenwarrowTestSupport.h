// Helpers for the five-fold cut tests: the default record and the plug-in file; the rest
// comes from the shared cut test helpers.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "CutTestSupport.h"
#include "Fivefold191.h"

namespace fenwarrow {

using cuttest::AreaNormal;
using cuttest::CentroidPlanarityError;
using cuttest::DegreeExact;
using cuttest::DegreeTruncated;
using cuttest::Facets;
using cuttest::SameBytes;
using cuttest::Volume;

using Fivefold191::FenwarrowData;

// Fenwarrow's default record as stored.
constexpr FenwarrowData Defaults = {1,
                                    0,
                                    6.0,
                                    1.0,
                                    0.08,
                                    0.04,
                                    0.0,
                                    0.6,
                                    0.6981317007976,
                                    0.34,
                                    0.7,
                                    0.05,
                                    0.11,
                                    0.12,
                                    0.06,
                                    0.55850536063808,
                                    0.55850536063808,
                                    0.6108652381979,
                                    2.0};

inline std::string PluginPath() { return cuttest::PluginPath("Fenwarrow"); }

}  // namespace fenwarrow
