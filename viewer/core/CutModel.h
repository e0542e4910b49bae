// The cut model: the polyhedron of the current cut. A copy of the plug-in's vertices, the
// facets cut out of its sides table, a status per facet from the planarity and convexity
// tests, and the volume from which the carat weight follows.
#pragma once

#include <optional>
#include <vector>

#include "ExportFacet.h"
#include "Geometry1.h"

class CDiamondDLL;
class CGemoraApp;

// Facet statuses.
enum {
    FACET_UNTESTED = 0,     // set for every facet when the model is built
    FACET_OK = 1,           // planar within the broken value and convex
    FACET_BROKEN = -1,      // a corner lies farther than CGemoraApp::BrokenValue from the facet's plane
    FACET_NOT_CONVEX = -2,  // another vertex of the stone lies more than 1e-6 outside that plane
};

// The smallest volume (mm^3) of a sound model.
constexpr double MinModelVolume = 1e-7;
// How far outside a facet's plane another vertex may lie before the facet counts as not convex.
constexpr double ConvexityTolerance = 1e-6;

// One facet: its vertex indices in sides-table order, the first repeated at the end.
struct FacetRing {
    std::vector<int> Ring;
    int Flag = 1;
};

class CutModel {
public:
    // The model reads the planarity tolerance from app and stores its volume there.
    explicit CutModel(CGemoraApp& app);

    // Replaces vertices, facets and statuses from the binding's instance and sides table.
    // The cut's data record is not touched.
    void BuildModel(const CDiamondDLL& b);
    // Replaces the vertices from the binding's instance, keeping facets and statuses: the
    // facet structure of a cut does not change with its parameters.
    void RefreshVertices(const CDiamondDLL& b);
    // Tests every facet in order; the status of the last one (FACET_OK with no facets).
    int TestFacets();
    // Planarity first, then convexity. A ring whose indices are not all vertices of the
    // model cannot be tested (FACET_UNTESTED).
    int TestFacet(const FacetRing& r) const;
    // The volume in mm^3, also stored in CGemoraApp::Volume: the sum of the signed pyramids
    // from the origin over the facets, positive for rings counter-clockwise seen from outside.
    double ComputeVolume();

    // The plane of a facet: through its first three corners, or, where those are collinear,
    // through the first corner and the first pair of later corners (in ring order) that are
    // not. False, with a zero plane, when every corner lies on one line. corners receives the
    // ring positions used.
    bool FacetPlane(const FacetRing& r, Plane3D& plane, int corners[3]) const;

    // A model is sound when its volume is a finite number of at least MinModelVolume.
    static bool IsValidVolume(double volume);
    // Density x volume / 200 carats, or nothing for a volume that is not valid.
    static std::optional<double> CaratWeight(double volume, double density);

    std::vector<int> FacetStatus;
    std::vector<FacetRing> Facets;
    std::vector<Point3D> Vertices;
    std::vector<ExportFacet> ExportFacets;

private:
    CGemoraApp& App;
};
