// Helpers for the Tavorin tests: the default record and the plug-in file, beside the shared
// cut test helpers.
#pragma once

#include <string>

#include "CutTestSupport.h"
#include "TavorinModel.h"

namespace tavorin_test {

using namespace cuttest;

// The default record as the cut's description gives it, field by field.
constexpr Tavorin::TavorinData Defaults = {
    1,
    0,
    6.0,
    1.3,
    0.02,
    0.15,
    0,
    0.6108652381979,
    0.6,
    0,
    0.43,
    0.8,
    0.34,
    0.32,
    1.11701072127616,
    0.8377580409571199,
    0.27925268031904,
    0.27925268031904,
    0.08,
    0.017,
    1.11701072127616,
    0.9773843811166399,
    0.24434609527915999,
    0.9599310885967,
    0,
};

inline std::string PluginPath() { return cuttest::PluginPath("Tavorin"); }

}  // namespace tavorin_test
