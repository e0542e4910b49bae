// Helpers for the Tavorin tests: the default record, the plug-in file, and the solid that a
// sides table and a vertex array make (facets, planarity, volume).
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Quorvex.h"
#include "TavorinModel.h"

namespace tavorin_test {

// The default record as the cut's description gives it, field by field.
constexpr Tavorin::TavorinData Defaults = {
    1, 0, 6.0, 1.3, 0.02, 0.15, 0, 0.6108652381979, 0.6, 0, 0.43, 0.8, 0.34, 0.32, 1.11701072127616,
    0.8377580409571199, 0.27925268031904, 0.27925268031904, 0.08, 0.017, 1.11701072127616,
    0.9773843811166399, 0.24434609527915999, 0.9599310885967, 0,
};

constexpr double Degree = 3.141592653589793 / 180;

inline std::string PluginPath() { return std::string(GEMORA_PLUGIN_DIR) + "/Tavorin.so"; }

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
        double worst = 0;
        for (int corner : facet) worst = std::fmax(worst, std::fabs(DotProduct(n, v[corner] - v[facet[0]])) / Length(n));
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

}  // namespace tavorin_test
