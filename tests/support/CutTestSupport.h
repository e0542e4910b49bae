// Helpers shared by the cut plug-in tests: the plug-in files, a loaded plug-in with one cut
// instance as a fixture, the solid that a sides table and a vertex array make (facets,
// planarity, volume), and records compared field by field.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include "PluginLibrary.h"
#include "Quorvex.h"

namespace cuttest {

// A degree in radians, exact (pi / 180 to the last bit) and cut short as the cuts write it.
// Each test works its figures in the one its cut uses; these are the tests' own copies, so
// that a change to the cuts' constant shows.
constexpr double DegreeExact = 0.017453292519943295;
constexpr double DegreeTruncated = 0.01745329251994;

#ifdef GEMORA_PLUGIN_DIR
inline std::string PluginPath(const std::string& name) { return std::string(GEMORA_PLUGIN_DIR) + "/" + name + ".so"; }
#endif

// A plug-in loaded with dlopen and one instance of its cut laid out as the viewer lays it
// out, the record typed as Data. Base is the gtest fixture to derive from (a parameterised
// one for tests run against several plug-ins); SetUp calls Load.
template <class Data = unsigned char, class Base = testing::Test>
class CutFixture : public Base {
protected:
    void Load(const std::string& path)
    {
        lib = std::make_unique<PluginLibrary>(path);
        ASSERT_TRUE(lib->Loaded()) << PluginLibrary::Error();
        ASSERT_TRUE(inst.Init(*lib));
    }
    void Reset() { ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1); }
    Data& Record() { return *reinterpret_cast<Data*>(inst.data.data()); }
    const Point3D* Vertices() const { return inst.vertices.data(); }
    int IsCorrect() { return lib->IsCorrect(&inst.cut, 1); }
    int InitVertex(int cut = 1) { return lib->InitVertex(&inst.cut, cut); }
    // The value of id; a refused read fails the test.
    double Get(int id)
    {
        int result = 0;
        const double v = inst.Get(*lib, id, &result);
        EXPECT_EQ(result, 1) << "reading " << id;
        return v;
    }
    // GetParameter for one id into *value, which a refused read leaves as it was.
    int Read(int id, double* value) { return lib->GetParameter(value, &id, 1, &inst.cut, 1); }
    int Set(int id, double v) { return inst.Set(*lib, id, v); }

    std::unique_ptr<PluginLibrary> lib;
    TestInstance inst;
};

// The test name of a parameterised case: the name of the plug-in it runs against.
template <class Facts>
std::string CutName(const testing::TestParamInfo<Facts>& info)
{
    return info.param.name;
}

// The facets of a sides table, each outline without its closing repeat; a table that runs
// past its limit unclosed is read no further.
inline std::vector<std::vector<int>> Facets(const PHINDEX* sides)
{
    std::vector<std::vector<int>> facets;
    int i = 0;
    while (i < QV_MaxSidesEntries && sides[i] != MAXPHINDEX) {
        std::vector<int> outline{sides[i++]};
        while (i < QV_MaxSidesEntries && sides[i] != outline.front()) outline.push_back(sides[i++]);
        ++i;
        facets.push_back(outline);
    }
    return facets;
}

inline double Length(const Vector3D& v) { return std::sqrt(DotProduct(v, v)); }

// The normal of the triangle a, b, c, twice its area long: outwards when the corners run
// counter-clockwise seen from outside.
inline Vector3D Normal(const Point3D& a, const Point3D& b, const Point3D& c) { return CrossProduct(b - a, c - a); }

// Newell's normal of a facet outline: its direction is the side the outline turns
// counter-clockwise about, its length twice the area.
inline Vector3D AreaNormal(const std::vector<int>& facet, const Point3D* v)
{
    Vector3D n;
    for (size_t k = 0; k < facet.size(); ++k) n += CrossProduct(v[facet[k]], v[facet[(k + 1) % facet.size()]]);
    return n;
}

// Largest distance of a facet's corners from the plane of its first three non-collinear
// corners; negative when every corner lies on one line. D sets the scale below which a
// normal counts as none.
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

// Largest distance of a facet's corners from the plane through their centroid across the
// facet's area normal; negative for a facet of no area. D sets the scale below which an area
// counts as none.
inline double CentroidPlanarityError(const std::vector<int>& facet, const Point3D* v, double D)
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

inline bool AllFinite(const Point3D* points, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z)) return false;
    return true;
}

inline bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Field-wise comparison of two records of size bytes (two 32-bit fields, then doubles)
// within a relative tolerance: write-backs drift in the last digits.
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

template <class Record>
testing::AssertionResult RecordsNear(const Record& a, const Record& b, double relative = 1e-12)
{
    return RecordsNear(&a, &b, sizeof(Record), relative);
}

// Relative closeness for worked figures: within relative of the larger of 1 and the
// expected figure.
inline testing::AssertionResult Near(double actual, double expected, double relative = 1e-9)
{
    if (std::fabs(actual - expected) <= relative * std::fmax(1.0, std::fabs(expected)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::setprecision(17) << actual << " is not " << expected;
}

}  // namespace cuttest
