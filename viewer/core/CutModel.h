// The cut model: the polyhedron of the current cut. A copy of the plug-in's vertices, the
// facets cut out of its sides table, a status per facet from the planarity and convexity
// tests, and the volume from which the carat weight follows.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ExportFacet.h"
#include "Geometry1.h"
#include "SidesTable.h"

// Facet statuses.
enum {
    FACET_UNTESTED = 0,     // set for every facet when the model is built
    FACET_OK = 1,           // planar within the broken value and convex
    FACET_BROKEN = -1,      // a corner lies farther than the planarity tolerance from the facet's plane
    FACET_NOT_CONVEX = -2,  // another vertex of the stone lies more than 1e-6 outside that plane
};

// The smallest volume (mm^3) of a sound model.
constexpr double MinModelVolume = 1e-7;
// How far outside a facet's plane another vertex may lie before the facet counts as not convex.
constexpr double ConvexityTolerance = 1e-6;

class CutModel {
public:
    // Replaces vertices, facets and statuses: the facets are those of the sides table read
    // up to its end mark (a table the host has checked), every status FACET_UNTESTED.
    void BuildModel(std::span<const Point3D> vertices, std::span<const PHINDEX> sides);
    // Replaces the vertices, keeping facets and statuses: the facet structure of a cut does
    // not change with its parameters.
    void RefreshVertices(std::span<const Point3D> vertices);
    // Tests every facet in order with the planarity tolerance brokenValue (mm); the status of
    // the last one (FACET_OK with no facets).
    int TestFacets(double brokenValue);
    // Planarity first (no corner farther than brokenValue from the plane), then convexity. A
    // ring whose indices are not all vertices of the model cannot be tested (FACET_UNTESTED).
    int TestFacet(const FacetRing& r, double brokenValue) const;
    // The volume in mm^3: the sum of the signed pyramids from the origin over the facets,
    // positive for rings counter-clockwise seen from outside.
    double ComputeVolume() const;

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
    // At least three corners and every index a vertex of the model.
    bool Testable(const FacetRing& r) const;
    // The status of a testable ring against its plane (from FacetPlane, with its corners).
    int FacetStatusAgainst(const FacetRing& r, const Plane3D& plane, const int corners[3], double brokenValue) const;
};
