// Helpers for the five-ray star tests: the default records and outlines, beside the shared
// cut test helpers.
#pragma once

#include "CutTestSupport.h"
#include "FiveRayStar.h"

namespace star {

using namespace cuttest;

using FiveRayStar::CutData;
using FiveRayStar::Outline;
using FiveRayStar::OutlineLaw;
using FiveRayStar::ZentravoData;

constexpr CutData ZentravoDefaults = {1,    0,    6.0,  1.0,  0.1,  0.02,           0.0,             0.44,
                                      0.16, 0.12, 0.06, 0.6108652381979, 0.4363323129985, 0.45378560551844,
                                      0.8377580409571199};
constexpr CutData YsoldenDefaults = {1,    0,    6.0,  1.0,  0.06, 0.13,           0.0,             0.44,
                                     0.16, 0.12, 0.06, 0.6108652381979, 0.4363323129985, 0.55850536063808,
                                     0.8377580409571199};

constexpr Outline Wavy(double wavePower = 1.0) { return {OutlineLaw::Wavy, wavePower}; }
constexpr Outline FiveFold = {OutlineLaw::FiveFold, 0};

}  // namespace star
