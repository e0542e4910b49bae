// Helpers for the round cut tests: the plug-in files, the solid that a sides table and a
// vertex array make (facets, planarity, volume), and records compared field by field.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Geometry1.h"
#include "Quorvex.h"

namespace roundcuts {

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

// Field-wise comparison of two records (int32, int32, then doubles) within a relative
// tolerance: write-backs drift in the last digits.
template <class Record>
testing::AssertionResult RecordsNear(const Record& a, const Record& b, double relative = 1e-12)
{
    constexpr int n = (sizeof(Record) - 8) / sizeof(double);
    double x[n], y[n];
    std::memcpy(x, reinterpret_cast<const char*>(&a) + 8, sizeof x);
    std::memcpy(y, reinterpret_cast<const char*>(&b) + 8, sizeof y);
    if (std::memcmp(&a, &b, 8) != 0) return testing::AssertionFailure() << "the leading 32-bit fields differ";
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(x[i] - y[i]) <= relative * std::fmax(1.0, std::fabs(y[i]))))
            return testing::AssertionFailure() << "field at offset " << 8 + 8 * i << ": " << x[i] << " vs " << y[i];
    return testing::AssertionSuccess();
}

// The doubles of a record, for the message of a failed property.
template <class Record>
std::string Describe(const Record& r)
{
    constexpr int n = (sizeof(Record) - 8) / sizeof(double);
    double x[n];
    std::memcpy(x, reinterpret_cast<const char*>(&r) + 8, sizeof x);
    std::string text = "record {";
    char number[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(number, sizeof number, "%s%.17g", i ? ", " : "", x[i]);
        text += number;
    }
    return text + "}";
}

}  // namespace roundcuts
