// Test helpers for Sillanor and Quenbrel: a plug-in loaded with dlopen and one instance of
// its cut, the facets of its sides table, and measures of the built stone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PluginLibrary.h"
#include "Twelvefold259.h"

using namespace Twelvefold259;

enum class Cut259 { Sillanor, Quenbrel };

inline const char* CutName(Cut259 cut) { return cut == Cut259::Sillanor ? "Sillanor" : "Quenbrel"; }

inline std::string CutParamName(const ::testing::TestParamInfo<Cut259>& info) { return CutName(info.param); }

// The loaded plug-in and one instance initialised with its defaults.
class Stone {
public:
    explicit Stone(Cut259 cut) : lib(cut == Cut259::Sillanor ? SILLANOR_PLUGIN : QUENBREL_PLUGIN)
    {
        loaded = lib.Loaded() && inst.Init(lib);
    }

    CutData Record() const
    {
        CutData d{};
        if (inst.data.size() >= sizeof d)
            std::memcpy(&d, inst.data.data(), sizeof d);
        return d;
    }
    void SetRecord(const CutData& d)
    {
        if (inst.data.size() >= sizeof d)
            std::memcpy(inst.data.data(), &d, sizeof d);
    }

    int Build() { return lib.InitVertex(&inst.cut, 1); }
    int Correct() { return lib.IsCorrect(&inst.cut, 1); }
    double Get(int id) { return inst.Get(lib, id); }
    int Set(int id, double v) { return inst.Set(lib, id, v); }
    const Point3D& Vertex(int i) const { return inst.vertices[size_t(i)]; }

    // The facets of the sides table, each outline without its repeated first index.
    std::vector<std::vector<int>> Facets() const
    {
        std::vector<std::vector<int>> facets;
        const PHINDEX* s = inst.cls.sides;
        int at = 0;
        while (at < QV_MaxSidesEntries && s[at] != MAXPHINDEX) {
            std::vector<int> outline{s[at]};
            for (++at; at < QV_MaxSidesEntries && s[at] != outline.front(); ++at) outline.push_back(s[at]);
            ++at;
            facets.push_back(outline);
        }
        return facets;
    }

    PluginLibrary lib;
    TestInstance inst;
    bool loaded = false;
};

// Newell's normal of a facet outline: points outwards for a counter-clockwise outline seen
// from outside, its length twice the area.
inline Vector3D FacetNormal(const Stone& s, const std::vector<int>& facet)
{
    Vector3D n(0, 0, 0);
    for (size_t i = 0; i < facet.size(); ++i) {
        const Point3D& a = s.Vertex(facet[i]);
        const Point3D& b = s.Vertex(facet[(i + 1) % facet.size()]);
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

inline bool StoneIsFinite(const Stone& s)
{
    for (int v = 0; v < VertexCount; ++v)
        if (!std::isfinite(s.Vertex(v).x) || !std::isfinite(s.Vertex(v).y) || !std::isfinite(s.Vertex(v).z))
            return false;
    return true;
}

inline double Length(const Vector3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

inline Vector3D Cross(const Vector3D& a, const Vector3D& b)
{
    return Vector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The facet's slope against the horizontal, in degrees.
inline double SlopeDegrees(const Stone& s, const std::vector<int>& facet)
{
    const Vector3D n = FacetNormal(s, facet);
    return std::acos(std::fabs(n.z) / Length(n)) * 180 / 3.141592653589793;
}

// The largest distance of a corner from the plane of the facet's first three corners that
// do not lie on one line.
inline double PlanarityError(const Stone& s, const std::vector<int>& facet)
{
    const Point3D& a = s.Vertex(facet[0]);
    for (size_t i = 1; i + 1 < facet.size(); ++i)
        for (size_t j = i + 1; j < facet.size(); ++j) {
            const Vector3D u = s.Vertex(facet[i]) - a;
            const Vector3D v = s.Vertex(facet[j]) - a;
            const Vector3D n = Cross(u, v);
            if (Length(n) <= 1e-12 * Length(u) * Length(v))
                continue;
            double worst = 0;
            for (int k : facet) {
                const Vector3D w = s.Vertex(k) - a;
                worst = std::max(worst, std::fabs(w.x * n.x + w.y * n.y + w.z * n.z) / Length(n));
            }
            return worst;
        }
    return 0;
}

// Sum of the signed pyramid volumes from the origin over the fan triangles of every facet.
inline double Volume(const Stone& s, const std::vector<std::vector<int>>& facets)
{
    double volume = 0;
    for (const auto& f : facets) {
        const Vector3D q0 = s.Vertex(f[0]) - Point3D(0, 0, 0);
        for (size_t k = 1; k + 1 < f.size(); ++k) {
            const Vector3D c = Cross(s.Vertex(f[k]) - Point3D(0, 0, 0), s.Vertex(f[k + 1]) - Point3D(0, 0, 0));
            volume += (q0.x * c.x + q0.y * c.y + q0.z * c.z) / 6;
        }
    }
    return volume;
}

// |a - b| within tol relative to the larger magnitude (absolute below 1).
inline ::testing::AssertionResult Near(double a, double b, double tol)
{
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    if (std::fabs(a - b) <= tol * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " differs from " << b << " by " << std::fabs(a - b);
}

// Two records field by field within tol (writes may leave a drift of about 1e-15).
inline ::testing::AssertionResult RecordsNear(const CutData& a, const CutData& b, double tol)
{
    if (a.recordVersion != b.recordVersion || a.reserved != b.reserved)
        return ::testing::AssertionFailure() << "header differs";
    const double* x = &a.diameter;
    const double* y = &b.diameter;
    for (int i = 0; i < 13; ++i)
        if (!(std::fabs(x[i] - y[i]) <= tol * std::max(1.0, std::fabs(y[i]))))
            return ::testing::AssertionFailure() << "double field " << i << ": " << x[i] << " vs " << y[i];
    return ::testing::AssertionSuccess();
}

inline bool SameBytes(const CutData& a, const CutData& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
