// Helpers for the five-ray star tests: the default records, the plug-in files, and the
// solid that a sides table and a vertex array make (facets, planarity, volume).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "FiveRayStar.h"
#include "Quorvex.h"

namespace star {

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

inline double Length(const Vector3D& v) { return std::sqrt(DotProduct(v, v)); }

// Largest distance of a facet's corners from the plane of its first three non-collinear
// corners; negative when every corner lies on one line.
inline double PlanarityError(const std::vector<int>& facet, const Point3D* v, double D)
{
    for (size_t k = 2; k < facet.size(); ++k) {
        const Vector3D n = CrossProduct(v[facet[1]] - v[facet[0]], v[facet[k]] - v[facet[0]]);
        if (Length(n) <= 1e-12 * D * D) continue;
        const Vector3D u(n.x / Length(n), n.y / Length(n), n.z / Length(n));
        double worst = 0;
        for (int corner : facet) worst = std::fmax(worst, std::fabs(DotProduct(u, v[corner] - v[facet[0]])));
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

// Field-wise comparison of two records (doubles after the 8-byte header) within a
// relative tolerance: write-backs through the crown scaler drift by a few 1e-13.
inline testing::AssertionResult RecordsNear(const void* a, const void* b, size_t size, double relative)
{
    if (!SameBytes(a, b, 8)) return testing::AssertionFailure() << "the leading 32-bit fields differ";
    for (size_t offset = 8; offset + sizeof(double) <= size; offset += sizeof(double)) {
        double x, y;
        std::memcpy(&x, static_cast<const char*>(a) + offset, sizeof x);
        std::memcpy(&y, static_cast<const char*>(b) + offset, sizeof y);
        if (!(std::fabs(x - y) <= relative * std::fmax(1.0, std::fabs(y))))
            return testing::AssertionFailure() << "field at offset " << offset << ": " << x << " vs " << y;
    }
    return testing::AssertionSuccess();
}

}  // namespace star
