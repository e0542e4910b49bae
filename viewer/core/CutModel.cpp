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
    int status = FACET_OK;
    for (size_t i = 0; i < Facets.size(); ++i) {
        status = TestFacet(Facets[i], brokenValue);
        if (i < FacetStatus.size())
            FacetStatus[i] = status;
    }
    return status;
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
    const int n = int(Vertices.size());
    const int m = int(r.Ring.size());
    if (m < 4 || std::any_of(r.Ring.begin(), r.Ring.end(), [n](int index) { return index < 0 || index >= n; }))
        return FACET_UNTESTED;

    Plane3D plane;
    int corners[3];
    FacetPlane(r, plane, corners);

    // Planarity: every corner but the three that gave the plane (a corner exactly at the
    // tolerance passes).
    const double tolerance = brokenValue;
    for (int k = 0; k < m; ++k) {
        if (k == corners[0] || k == corners[1] || k == corners[2])
            continue;
        const double s = plane.SignedDistance(Vertices[size_t(r.Ring[size_t(k)])]);
        if (s > tolerance || s < -tolerance)
            return FACET_BROKEN;
    }

    // Convexity: no other vertex of the stone outside the plane.
    std::vector<char> inRing(size_t(n), 0);
    for (int index : r.Ring)
        inRing[size_t(index)] = 1;
    for (int j = 0; j < n; ++j)
        if (inRing[size_t(j)] == 0 && plane.SignedDistance(Vertices[size_t(j)]) > ConvexityTolerance)
            return FACET_NOT_CONVEX;
    return FACET_OK;
}

double CutModel::ComputeVolume() const
{
    const int n = int(Vertices.size());
    double volume = 0.0;
    for (const FacetRing& r : Facets) {
        const int m = int(r.Ring.size());
        if (m < 4 || std::any_of(r.Ring.begin(), r.Ring.end(), [n](int index) { return index < 0 || index >= n; }))
            continue;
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
    if (!IsValidVolume(volume))
        return std::nullopt;
    return density * (volume / 200.0);
}
