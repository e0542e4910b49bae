// Helpers for the 301-vertex cut tests: the plug-in files, records by field, and the solid
// that a sides table and a vertex array make (facets, planarity, volume).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Quorvex.h"
#include "Twelvefold301.h"

namespace cuts301 {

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

inline Vector3D Cross(const Point3D& a, const Point3D& b, const Point3D& c) { return CrossProduct(b - a, c - a); }

inline double Length(const Vector3D& v) { return std::sqrt(DotProduct(v, v)); }

// Largest distance of a facet's corners from the plane of its first three non-collinear
// corners; negative when every corner lies on one line.
inline double PlanarityError(const std::vector<int>& facet, const Point3D* v, double D)
{
    for (size_t k = 2; k < facet.size(); ++k) {
        const Vector3D n = Cross(v[facet[0]], v[facet[1]], v[facet[k]]);
        if (Length(n) <= 1e-12 * D * D) continue;
        const Vector3D u = Vector3D(n.x / Length(n), n.y / Length(n), n.z / Length(n));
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
        for (size_t k = 1; k + 1 < f.size(); ++k)
            volume += DotProduct(v[f[0]], CrossProduct(v[f[k]], v[f[k + 1]])) / 6;
    return volume;
}

inline bool AllFinite(const Point3D* points, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z)) return false;
    return true;
}

inline bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Field-wise comparison of two records within a relative tolerance (write-backs drift by
// about 1e-15).
inline testing::AssertionResult RecordsNear(const Twelvefold301::CutData& a, const Twelvefold301::CutData& b,
                                            double relative = 1e-12)
{
    constexpr int n = (sizeof(Twelvefold301::CutData) - 8) / sizeof(double);
    double x[n], y[n];
    std::memcpy(x, reinterpret_cast<const char*>(&a) + 8, sizeof x);
    std::memcpy(y, reinterpret_cast<const char*>(&b) + 8, sizeof y);
    if (a.recordVersion != b.recordVersion || a.reserved != b.reserved)
        return testing::AssertionFailure() << "the leading 32-bit fields differ";
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(x[i] - y[i]) <= relative * std::fmax(1.0, std::fabs(y[i]))))
            return testing::AssertionFailure() << "field at offset " << 8 + 8 * i << ": " << x[i] << " vs " << y[i];
    return testing::AssertionSuccess();
}

}  // namespace cuts301
