// Helpers for the five-fold cut tests: the default record, the plug-in file, and a facet's
// planarity measured about its centroid; the rest comes from the shared cut test helpers.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "CutTestSupport.h"
#include "Fivefold191.h"

namespace fenwarrow {

using cuttest::AllFinite;
using cuttest::AreaNormal;
using cuttest::DegreeExact;
using cuttest::DegreeTruncated;
using cuttest::Facets;
using cuttest::Length;
using cuttest::RecordsNear;
using cuttest::SameBytes;
using cuttest::Volume;

using Fivefold191::FenwarrowData;


// Fenwarrow's default record as stored.
constexpr FenwarrowData Defaults = {1,    0,    6.0,  1.0,  0.08, 0.04, 0.0,  0.6, 0.6981317007976, 0.34,
                                    0.7,  0.05, 0.11, 0.12, 0.06, 0.55850536063808, 0.55850536063808,
                                    0.6108652381979, 2.0};

inline std::string PluginPath() { return cuttest::PluginPath("Fenwarrow"); }

// Largest distance of a facet's corners from the plane through its centroid across its
// area normal; negative for a facet of no area.
inline double PlanarityError(const std::vector<int>& facet, const Point3D* v, double D)
{
    const Vector3D n = AreaNormal(facet, v);
    if (Length(n) <= 1e-12 * D * D) return -1;
    const Vector3D u(n.x / Length(n), n.y / Length(n), n.z / Length(n));
    Point3D c;
    for (int corner : facet) c += v[corner];
    c = Point3D(c.x / facet.size(), c.y / facet.size(), c.z / facet.size());
    double worst = 0;
    for (int corner : facet) worst = std::fmax(worst, std::fabs(DotProduct(u, v[corner] - c)));
    return worst;
}

}  // namespace fenwarrow
