// The facet statuses of every built plug-in's stone, on its default record and on perturbed
// ones, against the straightforward form of the tests: a plane per facet and a mark per
// vertex of its ring, every distance through the plane's own signed distance. The model's
// faster form must give the same status for every facet, bit for bit the same decisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BuiltPlugins.h"
#include "CutModel.h"
#include "GemoraApp.h"
#include "HostTestSupport.h"
#include "PerturbedRecords.h"

namespace {

int ReferenceStatus(const CutModel& model, const FacetRing& r, double brokenValue)
{
    const int n = int(model.Vertices.size());
    const int m = int(r.Ring.size());
    if (m < 4 || std::any_of(r.Ring.begin(), r.Ring.end(), [n](int index) { return index < 0 || index >= n; }))
        return FACET_UNTESTED;
    Plane3D plane;
    int corners[3];
    model.FacetPlane(r, plane, corners);
    for (int k = 0; k < m; ++k) {
        if (k == corners[0] || k == corners[1] || k == corners[2]) continue;
        const double s = plane.SignedDistance(model.Vertices[size_t(r.Ring[size_t(k)])]);
        if (s > brokenValue || s < -brokenValue) return FACET_BROKEN;
    }
    std::vector<char> inRing(size_t(n), 0);
    for (int index : r.Ring) inRing[size_t(index)] = 1;
    for (int j = 0; j < n; ++j)
        if (inRing[size_t(j)] == 0 && plane.SignedDistance(model.Vertices[size_t(j)]) > ConvexityTolerance)
            return FACET_NOT_CONVEX;
    return FACET_OK;
}

// Planarity tolerances: none at all, the viewer's default, and a coarse one.
constexpr double Tolerances[] = {0.0, 1e-6, 1e-3};

class FacetStatuses : public testing::TestWithParam<BuiltPlugin> {};

TEST_P(FacetStatuses, MatchTheStraightforwardTests)
{
    RecordingMessageSink sink;
    auto app = std::make_unique<CGemoraApp>();
    app->Messages = &sink;
    ASSERT_NE(app->LoadPlugin(GetParam().path), ATTACH_FAILED);
    app->RebuildModel();
    CDiamondDLL& plugin = *app->Plugin;
    CutModel& model = app->Model;
    ASSERT_FALSE(model.Facets.empty());
    auto* data = static_cast<unsigned char*>(plugin.Cut.data);
    const std::vector<unsigned char> defaults(data, data + plugin.Cut.dataSize);

    std::map<int, int> seen;
    const auto compare = [&](const std::string& what) {
        for (double tolerance : Tolerances) {
            const int last = model.TestFacets(tolerance);
            for (size_t f = 0; f < model.Facets.size(); ++f) {
                const int expected = ReferenceStatus(model, model.Facets[f], tolerance);
                ++seen[expected];
                ASSERT_EQ(model.FacetStatus[f], expected) << what << ", tolerance " << tolerance << ", facet " << f;
            }
            ASSERT_EQ(last, model.FacetStatus.back()) << what;
        }
    };

    // The default record, then records with every double scaled by its own factor near 1 (in
    // three bands, so that refused records and strange stones come too), each also with a
    // vertex nudged and then one moved, which break the facets around them and poke through
    // others.
    std::mt19937_64 rng = cuttest::PerturbationGenerator();
    for (int k = -1; k < 24; ++k) {
        const std::vector<unsigned char> record = k < 0 ? defaults : cuttest::PerturbedRecord(defaults, k, rng);
        std::memcpy(data, record.data(), record.size());
        plugin.UpdateVertices();
        model.RefreshVertices(plugin.Vertices());
        const std::string what = k < 0 ? "default record" : "record " + std::to_string(k);
        compare(what);

        // A vertex nudged outward, off the planes of its facets by less than the coarse
        // tolerance but more than the convexity's.
        std::uniform_int_distribution<int> pick(0, int(model.Vertices.size()) - 1);
        const int nudged = pick(rng);
        Point3D& n = model.Vertices[size_t(nudged)];
        n = Point3D(n.x * (1.0 + 1e-5), n.y * (1.0 + 1e-5), n.z * (1.0 + 1e-5));
        compare(what + ", vertex " + std::to_string(nudged) + " nudged");

        // A vertex moved just outside the middle of a facet it is no corner of.
        const FacetRing& facet = model.Facets[std::uniform_int_distribution<size_t>(0, model.Facets.size() - 1)(rng)];
        int moved = pick(rng);
        while (std::find(facet.Ring.begin(), facet.Ring.end(), moved) != facet.Ring.end()) moved = pick(rng);
        Point3D middle;
        for (size_t c = 0; c + 1 < facet.Ring.size(); ++c) middle = middle + model.Vertices[size_t(facet.Ring[c])];
        const double scale = 1.001 / double(facet.Ring.size() - 1);
        model.Vertices[size_t(moved)] = Point3D(middle.x * scale, middle.y * scale, middle.z * scale);
        compare(what + ", vertex " + std::to_string(moved) + " moved");
    }
    // The stones above give every status the tests can give.
    for (int status : {FACET_OK, FACET_BROKEN, FACET_NOT_CONVEX}) EXPECT_GT(seen[status], 0) << status;
}

INSTANTIATE_TEST_SUITE_P(Plugins, FacetStatuses, testing::ValuesIn(BuiltPlugins),
                         [](const testing::TestParamInfo<BuiltPlugin>& info) { return std::string(info.param.name); });

}  // namespace
