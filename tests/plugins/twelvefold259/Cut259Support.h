// Test helpers for Sillanor and Quenbrel: a plug-in loaded with dlopen and one instance of
// its cut, the facets of its sides table, and measures of the built stone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CutTestSupport.h"
#include "PluginLibrary.h"
#include "Twelvefold259.h"

using namespace Twelvefold259;

enum class Cut259 { Sillanor, Quenbrel };

inline const char* CutName(Cut259 cut) { return cut == Cut259::Sillanor ? "Sillanor" : "Quenbrel"; }

inline std::string CutParamName(const ::testing::TestParamInfo<Cut259>& info) { return CutName(info.param); }

// The loaded plug-in and one instance initialised with its defaults.
class Stone {
public:
    explicit Stone(Cut259 cut) : lib(cuttest::PluginPath(CutName(cut))) { loaded = lib.Loaded() && inst.Init(lib); }

    CutData Record() const
    {
        CutData d{};
        if (inst.data.size() >= sizeof d) std::memcpy(&d, inst.data.data(), sizeof d);
        return d;
    }
    void SetRecord(const CutData& d)
    {
        if (inst.data.size() >= sizeof d) std::memcpy(inst.data.data(), &d, sizeof d);
    }

    int Build() { return lib.InitVertex(&inst.cut, 1); }
    int Correct() { return lib.IsCorrect(&inst.cut, 1); }
    double Get(int id) { return inst.Get(lib, id); }
    int Set(int id, double v) { return inst.Set(lib, id, v); }
    const Point3D& Vertex(int i) const { return inst.vertices[size_t(i)]; }

    // The facets of the sides table, each outline without its repeated first index.
    std::vector<std::vector<int>> Facets() const { return cuttest::Facets(inst.cls.sides); }

    PluginLibrary lib;
    TestInstance inst;
    bool loaded = false;
};

// Newell's normal of a facet outline: points outwards for a counter-clockwise outline seen
// from outside, its length twice the area.
inline Vector3D FacetNormal(const Stone& s, const std::vector<int>& facet)
{
    return cuttest::AreaNormal(facet, s.inst.vertices.data());
}

inline bool StoneIsFinite(const Stone& s) { return cuttest::AllFinite(s.inst.vertices.data(), VertexCount); }

using cuttest::DegreeTruncated;
using cuttest::Length;
using cuttest::Near;

// The facet's slope against the horizontal, in degrees.
inline double SlopeDegrees(const Stone& s, const std::vector<int>& facet)
{
    const Vector3D n = FacetNormal(s, facet);
    return std::acos(std::fabs(n.z) / Length(n)) * 180 / 3.141592653589793;
}

// Records compare field by field (writes may leave a drift of about 1e-15) as the shared
// helper reads them.
static_assert(sizeof(CutData) == 8 + 13 * sizeof(double), "two 32-bit fields, then doubles only");
using cuttest::RecordsNear;

inline bool SameBytes(const CutData& a, const CutData& b) { return cuttest::SameBytes(&a, &b, sizeof a); }
