// Helpers for the rounded three-sided cut tests: the default records, the plug-in files,
// and the solid a sides table and a vertex array make (facets, planarity, volume).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <cstring>
#include <string>
#include <vector>

#include "Quorvex.h"
#include "RoundedTriangle.h"

namespace rounded {

using RoundedTriangle::BrovanelData;
using RoundedTriangle::TorquemilData;

constexpr double Degree = 0.01745329251994;  // the cuts' truncated degree

constexpr BrovanelData BrovanelDefaults = {1,   0,   6.0, 1.0,  0.055,           0.2,
                                           1.0471975511964, 0.6108652381979, 0.6, 0.0,
                                           0.55850536063808, 0.92, 0.6283185307178399, 0.7853981633973,
                                           0.1, 0.15};
constexpr TorquemilData TorquemilDefaults = {1,   0,   6.0, 1.0, 0.04,            0.2,
                                             1.0471975511964, 0.6108652381979, 0.6, 0.0,
                                             0.6981317007976, 0.8, 0.0, 0.0};

inline std::string PluginPath(const std::string& name) { return std::string(GEMORA_PLUGIN_DIR) + "/" + name + ".so"; }

// The facets of a sides table, each outline without its closing repeat.
inline std::vector<std::vector<int>> Facets(const PHINDEX* sides)
{
    std::vector<std::vector<int>> facets;
    int i = 0;
    while (sides[i] != MAXPHINDEX && i < QV_MaxSidesEntries) {
        std::vector<int> outline{sides[i++]};
        while (sides[i] != outline.front()) outline.push_back(sides[i++]);
        ++i;
        facets.push_back(outline);
    }
    return facets;
}

// Largest distance of a facet's corners from the plane of its first three non-collinear
// corners; negative when every corner lies on one line.
inline double PlanarityError(const std::vector<int>& facet, const Point3D* v, double scale)
{
    for (size_t k = 2; k < facet.size(); ++k) {
        const Vector3D n = CrossProduct(v[facet[1]] - v[facet[0]], v[facet[k]] - v[facet[0]]);
        const double length = std::sqrt(DotProduct(n, n));
        if (length <= 1e-12 * scale * scale) continue;
        double worst = 0;
        for (int corner : facet)
            worst = std::fmax(worst, std::fabs(DotProduct(n, v[corner] - v[facet[0]])) / length);
        return worst;
    }
    return -1;
}

// Sum of the signed pyramid volumes from the origin over the fan triangles of every facet:
// the solid's volume when the outlines run counter-clockwise seen from outside.
inline double Volume(const std::vector<std::vector<int>>& facets, const Point3D* v)
{
    double volume = 0;
    for (const auto& f : facets)
        for (size_t k = 1; k + 1 < f.size(); ++k) volume += DotProduct(v[f[0]], CrossProduct(v[f[k]], v[f[k + 1]])) / 6;
    return volume;
}

inline bool AllFinite(const Point3D* points, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z)) return false;
    return true;
}

inline bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Relative closeness for the worked figures (1e-9 of the larger of 1 and the figure).
inline testing::AssertionResult Near(double actual, double expected, double relative = 1e-9)
{
    if (std::fabs(actual - expected) <= relative * std::fmax(1.0, std::fabs(expected))) return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::setprecision(17) << actual << " is not " << expected;
}

}  // namespace rounded
