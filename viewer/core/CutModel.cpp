// The cut model: facets from the sides table, planarity and convexity tests, volume.
#include "CutModel.h"

#include <algorithm>
#include <cmath>

void CutModel::BuildModel(std::span<const Point3D> vertices, std::span<const PHINDEX> sides)
{
    RefreshVertices(vertices);
    Facets = WalkSidesTable(sides).facets;
    FacetStatus.assign(Facets.size(), FACET_UNTESTED);
}

void CutModel::RefreshVertices(std::span<const Point3D> vertices)
{
    Vertices.assign(vertices.begin(), vertices.end());
}

int CutModel::TestFacets(double brokenValue)
{
    // Every facet's plane first, into one array; then each facet's corners and the stone's
    // vertices against its plane, with no buffer per facet.
    const size_t count = std::min(Facets.size(), FacetStatus.size());
    struct FacetPlaneEntry {
        Plane3D plane;
        int corners[3];
        bool testable;
    };
    std::vector<FacetPlaneEntry> planes(Facets.size());
    for (size_t i = 0; i < Facets.size(); ++i) {
        FacetPlaneEntry& e = planes[i];
        e.testable = Testable(Facets[i]);
        if (e.testable) FacetPlane(Facets[i], e.plane, e.corners);
    }
    int status = FACET_OK;
    for (size_t i = 0; i < Facets.size(); ++i) {
        const FacetPlaneEntry& e = planes[i];
        status = e.testable ? FacetStatusAgainst(Facets[i], e.plane, e.corners, brokenValue) : FACET_UNTESTED;
        if (i < count) FacetStatus[i] = status;
    }
    return status;
}

bool CutModel::Testable(const FacetRing& r) const
{
    const int n = int(Vertices.size());
    return r.Ring.size() >= 4 &&
           std::all_of(r.Ring.begin(), r.Ring.end(), [n](int index) { return index >= 0 && index < n; });
}

bool CutModel::FacetPlane(const FacetRing& r, Plane3D& plane, int corners[3]) const
{
    // The corners are the ring without its closing repeat. When the corners do not all lie
    // on one line, some pair of them spans a plane with the first corner, so the search keeps
    // the first corner and stays quadratic however long a degenerate ring is.
    const int m = int(r.Ring.size()) - 1;
    for (int b = 1; b < m; ++b)
        for (int c = b + 1; c < m; ++c) {
            Plane3D candidate;
            if (candidate.CreatePlane_3Points(Vertices[size_t(r.Ring[0])], Vertices[size_t(r.Ring[size_t(b)])],
                                              Vertices[size_t(r.Ring[size_t(c)])])) {
                plane = candidate;
                corners[0] = 0;
                corners[1] = b;
                corners[2] = c;
                return true;
            }
        }
    plane = Plane3D();
    corners[0] = 0;
    corners[1] = 1;
    corners[2] = 2;
    return false;
}

int CutModel::TestFacet(const FacetRing& r, double brokenValue) const
{
    if (!Testable(r)) return FACET_UNTESTED;
    Plane3D plane;
    int corners[3];
    FacetPlane(r, plane, corners);
    return FacetStatusAgainst(r, plane, corners, brokenValue);
}

int CutModel::FacetStatusAgainst(const FacetRing& r, const Plane3D& plane, const int corners[3],
                                 double brokenValue) const
{
    // Planarity: every corner but the three that gave the plane (a corner exactly at the
    // tolerance passes).
    const int m = int(r.Ring.size());
    for (int k = 0; k < m; ++k) {
        if (k == corners[0] || k == corners[1] || k == corners[2]) continue;
        const double s = plane.SignedDistance(Vertices[size_t(r.Ring[size_t(k)])]);
        if (s > brokenValue || s < -brokenValue) return FACET_BROKEN;
    }

    // Convexity: no other vertex of the stone outside the plane. The vertices go four at a
    // time with one branch, and only a vertex outside is looked up in the ring: on a sound
    // stone that is none, so the loop is all arithmetic.
    const auto outside = [&](size_t j) {
        return plane.SignedDistance(Vertices[j]) > ConvexityTolerance &&
               std::find(r.Ring.begin(), r.Ring.end(), int(j)) == r.Ring.end();
    };
    const Point3D* v = Vertices.data();
    const size_t n = Vertices.size();
    size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const bool any = (plane.SignedDistance(v[j]) > ConvexityTolerance) |
                         (plane.SignedDistance(v[j + 1]) > ConvexityTolerance) |
                         (plane.SignedDistance(v[j + 2]) > ConvexityTolerance) |
                         (plane.SignedDistance(v[j + 3]) > ConvexityTolerance);
        if (any && (outside(j) || outside(j + 1) || outside(j + 2) || outside(j + 3))) return FACET_NOT_CONVEX;
    }
    for (; j < n; ++j)
        if (outside(j)) return FACET_NOT_CONVEX;
    return FACET_OK;
}

double CutModel::ComputeVolume() const
{
    double volume = 0.0;
    for (const FacetRing& r : Facets) {
        if (!Testable(r)) continue;
        const int m = int(r.Ring.size());
        Plane3D plane;
        int corners[3];
        FacetPlane(r, plane, corners);
        const Point3D& v0 = Vertices[size_t(r.Ring[0])];
        double area = 0.0;
        for (int j = 0; j + 2 < m; ++j) {
            const Vector3D e1 = Vertices[size_t(r.Ring[size_t(j + 1)])] - v0;
            const Vector3D e2 = Vertices[size_t(r.Ring[size_t(j + 2)])] - v0;
            area += DotProduct(CrossProduct(e1, e2), plane.n);
        }
        volume += plane.d * area;
    }
    return volume / 6.0;
}

bool CutModel::IsValidVolume(double volume) { return std::isfinite(volume) && volume >= MinModelVolume; }

std::optional<double> CutModel::CaratWeight(double volume, double density)
{
    if (!IsValidVolume(volume)) return std::nullopt;
    return density * (volume / 200.0);
}
