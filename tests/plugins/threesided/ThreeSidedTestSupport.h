// Helpers for the three-sided cut tests: the expected default records, and the solid that a
// sides table and a vertex array make (facets, planarity, volume).
#pragma once

#include <cmath>
#include <vector>

#include "NessaricModel.h"
#include "OmbriselModel.h"
#include "Quorvex.h"

namespace threesided_test {

constexpr double Degree = 0.01745329251994;  // the cuts' truncated degree

// The default records as the cuts' descriptions give them.
constexpr Nessaric::NessaricData NessaricDefaults = {
    1, 0, 6.0, 0.04, 0.7, 0.5, 0.5, 0.15, 0.15, 0.15, 0, 0, 0, 0.6108652381979, 0.6, 0, 0.6981317007976, 0.8, 0, 0,
};
constexpr Ombrisel::OmbriselData OmbriselDefaults = {
    1,   0,   6.0, 0.04, 0.5, 0.5, 0.5, 0.15, 0.15, 0.15, 0, 0, 0, 0.6108652381979, 0.6, 0, 0.47, 0.8, 0, 0,
    0.9773843811166399, 0.29670597283898,
};

// The facets of a sides table, each outline without its closing repeat.
inline std::vector<std::vector<int>> Facets(const PHINDEX* sides)
{
    std::vector<std::vector<int>> facets;
    int i = 0;
    while (i < QV_MaxSidesEntries && sides[i] != MAXPHINDEX) {
        std::vector<int> outline{sides[i++]};
        while (sides[i] != outline.front()) outline.push_back(sides[i++]);
        ++i;
        facets.push_back(outline);
    }
    return facets;
}

inline Vector3D Normal(const Point3D& a, const Point3D& b, const Point3D& c) { return CrossProduct(b - a, c - a); }

inline double Length(const Vector3D& v) { return std::sqrt(DotProduct(v, v)); }

// Largest distance of a facet's corners from the plane of its first three non-collinear
// corners; negative when every corner lies on one line.
inline double PlanarityError(const std::vector<int>& facet, const Point3D* v, double size)
{
    for (size_t k = 2; k < facet.size(); ++k) {
        const Vector3D n = Normal(v[facet[0]], v[facet[1]], v[facet[k]]);
        if (Length(n) <= 1e-12 * size * size) continue;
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

}  // namespace threesided_test
