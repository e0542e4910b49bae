// Helpers for the five-fold cut tests: the default record, the plug-in file, and the solid
// that a sides table and a vertex array make (facets, planarity, volume).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Fivefold191.h"
#include "Quorvex.h"

namespace fenwarrow {

using Fivefold191::FenwarrowData;

constexpr double Degree = 0.01745329251994;  // the cuts' degree, cut short

// Fenwarrow's default record as stored.
constexpr FenwarrowData Defaults = {1,    0,    6.0,  1.0,  0.08, 0.04, 0.0,  0.6, 0.6981317007976, 0.34,
                                    0.7,  0.05, 0.11, 0.12, 0.06, 0.55850536063808, 0.55850536063808,
                                    0.6108652381979, 2.0};

inline std::string PluginPath() { return std::string(GEMORA_PLUGIN_DIR) + "/Fenwarrow.so"; }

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

// Newell's normal of a facet outline: its direction is the side the outline turns
// counter-clockwise about, its length twice the area.
inline Vector3D AreaNormal(const std::vector<int>& facet, const Point3D* v)
{
    Vector3D n;
    for (size_t k = 0; k < facet.size(); ++k) n += CrossProduct(v[facet[k]], v[facet[(k + 1) % facet.size()]]);
    return n;
}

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

// Sum of the signed pyramid volumes from the origin over the fan triangles of every facet:
// the solid's volume when the outlines run counter-clockwise seen from outside.
inline double Volume(const std::vector<std::vector<int>>& facets, const Point3D* v)
{
    double volume = 0;
    for (const auto& f : facets)
        for (size_t k = 1; k + 1 < f.size(); ++k) volume += DotProduct(v[f[0]], CrossProduct(v[f[k]], v[f[k + 1]])) / 6;
    return volume;
}

inline bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Field-wise comparison of two records within a relative tolerance (write-backs drift by
// about 1e-15).
inline testing::AssertionResult RecordsNear(const FenwarrowData& a, const FenwarrowData& b, double relative = 1e-12)
{
    constexpr int n = (sizeof(FenwarrowData) - 8) / sizeof(double);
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

}  // namespace fenwarrow
