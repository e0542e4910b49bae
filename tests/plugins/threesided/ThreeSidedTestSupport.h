// Helpers for the three-sided cut tests: the expected default records, beside the shared
// cut test helpers.
#pragma once

#include "CutTestSupport.h"
#include "NessaricModel.h"
#include "OmbriselModel.h"

namespace threesided_test {

using namespace cuttest;

// The default records as the cuts' descriptions give them.
constexpr Nessaric::NessaricData NessaricDefaults = {
    1, 0, 6.0, 0.04, 0.7, 0.5, 0.5, 0.15, 0.15, 0.15, 0, 0, 0, 0.6108652381979, 0.6, 0, 0.6981317007976, 0.8, 0, 0,
};
constexpr Ombrisel::OmbriselData OmbriselDefaults = {
    1,
    0,
    6.0,
    0.04,
    0.5,
    0.5,
    0.5,
    0.15,
    0.15,
    0.15,
    0,
    0,
    0,
    0.6108652381979,
    0.6,
    0,
    0.47,
    0.8,
    0,
    0,
    0.9773843811166399,
    0.29670597283898,
};

}  // namespace threesided_test
