// The export mesh and the facet orientation rules of the model export.
#include "ExportMesh.h"

#include <cmath>

#include "CutModel.h"
#include "DiamondDLL.h"
#include "FacetAngles.h"
#include "GemoraApp.h"

namespace {

bool UsableScale(double d) { return std::isfinite(d) && d > 0.0 && d != ParameterPreset; }

Point3D Scaled(const Point3D& p, double d) { return Point3D(p.x / d, p.y / d, p.z / d); }

float Single(double v) { return static_cast<float>(v); }

double Length(const Vector3D& v) { return std::sqrt(DotProduct(v, v)); }

// Three corners whose angle has a smaller sine lie on one line.
constexpr double CollinearSine = 1e-12;

}  // namespace

std::vector<std::array<int, 3>> FanTriangles(const std::vector<int>& outline)
{
    std::vector<std::array<int, 3>> fan;
    for (size_t k = 0; k + 2 < outline.size(); ++k)
        fan.push_back({outline[0], outline[k + 1], outline[k + 2]});
    return fan;
}

Vector3D ExportFacetNormal(const std::vector<Point3D>& vertices, const std::vector<int>& ring, double girdleDiameter)
{
    const int m = int(ring.size()) - 1;  // corners without the closing repeat
    for (int index : ring)
        if (index < 0 || size_t(index) >= vertices.size())
            return {};
    const double d = UsableScale(girdleDiameter) ? girdleDiameter : 1.0;
    const auto corner = [&](int k) { return vertices[size_t(ring[size_t(k)])]; };
    // Collinearity is judged on the points as given, with a tolerance: divided by the
    // diameter, three points on one line are rarely exactly on one any more, and the plane
    // through them would be noise.
    for (int b = 1; b < m; ++b)
        for (int c = b + 1; c < m; ++c) {
            const Vector3D e1 = corner(b) - corner(0), e2 = corner(c) - corner(0);
            const Vector3D cross = CrossProduct(e1, e2);
            if (!(Length(cross) > CollinearSine * Length(e1) * Length(e2))) continue;
            Plane3D plane;
            if (plane.CreatePlane_3Points(Scaled(corner(0), d), Scaled(corner(b), d), Scaled(corner(c), d)))
                return plane.normal();
        }
    return {};
}

double ExportAzimuth(float nx, float ny)
{
    const AzimuthCase c = FindAzimuthCase(nx, ny);
    if (!c.ArcTangent) return c.Base;  // rows 1 (horizontal) and 6 to 9
    const float angle = Single(std::atan2(c.Y, c.X));
    return c.Base + double(angle) * 180.0 / Pi;
}

double ExportSlope(const Vector3D& normal)
{
    if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 0.0) return 0.0;
    return FacetSlopeRadians(normal);
}

std::array<float, 3> ExportFacetColor(const CGemoraApp& app, int facet)
{
    if (app.ColorScheme < 0 || app.ColorScheme >= FacetColorSchemes || facet < 0 || facet >= QV_FacetColorBufferSize)
        return {0.0f, 0.0f, 0.0f};
    const float* c = app.FacetColors[app.ColorScheme][facet];
    return {c[0], c[1], c[2]};
}

std::vector<ExportFacet> BuildExportMesh(const CDiamondDLL& plugin, const CutModel& model, const CGemoraApp& app)
{
    // The model's rings give outlines, facet numbers, the fan and orientation; the triangle
    // corners come from the plug-in's vertex array, the coordinates from the model's.
    std::vector<ExportFacet> mesh;
    mesh.reserve(model.Facets.size());
    for (size_t f = 0; f < model.Facets.size(); ++f) {
        const std::vector<int>& ring = model.Facets[f].Ring;
        ExportFacet& e = mesh.emplace_back();
        if (ring.empty()) continue;
        e.Ring = ring;
        e.Outline.assign(ring.begin(), ring.end() - 1);
        const size_t n = e.Outline.size();
        e.FacetNumbers.assign(n, int(f) + 1);
        e.Color = ExportFacetColor(app, int(f));
        const auto& [r, g, b] = e.Color;
        for (const auto& t : FanTriangles(e.Outline)) {
            e.Fan.push_back(t);
            ExportTriangle corners;
            for (int k = 0; k < 3; ++k)
                corners.Corners[k] = plugin.Cut.vertex[t[size_t(k)]];
            e.Triangles.push_back(corners);
            e.TriangleColors.push_back({r, g, b, r, g, b, r, g, b});
        }
        for (size_t j = 0; j < n; ++j) {
            const Point3D& p = model.Vertices.at(size_t(ring[j]));
            e.Coordinates.push_back(Vector3D(Single(p.x), Single(p.y), Single(p.z)));
            e.Edges.emplace_back(ring[j], ring[j + 1]);
        }
        const Vector3D normal = ExportFacetNormal(model.Vertices, ring, app.GirdleDiameter);
        e.Normal = {Single(normal.x), Single(normal.y), Single(normal.z)};
        e.VertexNormals.assign(1, std::vector<std::array<float, 3>>(n, e.Normal));
        e.Azimuth.push_back(Single(ExportAzimuth(e.Normal[0], e.Normal[1])));
        const float slope = Single(ExportSlope(normal));
        e.SlopeRadians.push_back(slope);
        e.SlopeDegrees.push_back(Single(double(slope) * 180.0 / Pi));
    }
    return mesh;
}
