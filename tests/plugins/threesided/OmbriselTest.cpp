// Ombrisel's stone and check, from its library: the moon-facet pavilion's worked figures
// and which test refuses a record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "OmbriselModel.h"
#include "ThreeSidedTestSupport.h"

namespace {

using namespace Ombrisel;
using threesided_test::Degree;
using threesided_test::OmbriselDefaults;

constexpr double H = 1.5707963267946;  // the cut's right angle as it stores it

OmbriselData With(std::function<void(OmbriselData&)> change)
{
    OmbriselData d = OmbriselDefaults;
    change(d);
    return d;
}

std::function<void(OmbriselData&)> Set(double OmbriselData::*field, double value)
{
    return [field, value](OmbriselData& d) { d.*field = value; };
}

Point3D Vertex(const Model& m, int v)
{
    if (v < 96) return m.ring[v];
    if (v < 111) return m.crown[v - 96];
    return m.pavilion[v - 111];
}

}  // namespace
