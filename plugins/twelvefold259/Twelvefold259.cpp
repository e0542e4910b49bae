// The 259-vertex twelve-fold model of Sillanor and Quenbrel: tables, vertex construction,
// correctness check, crown and pavilion scaling, and the parameter reader and writer.
#include "Twelvefold259.h"

#include <cmath>
#include <initializer_list>

#include "Shell.h"

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

namespace {

constexpr std::array<PHINDEX, SidesEntries259> MakeSidesTable()
{
    std::array<PHINDEX, SidesEntries259> t{};
    int at = 0;
    auto facet = [&](std::initializer_list<int> outline) {
        for (int v : outline) t[at++] = PHINDEX(v);
        t[at++] = PHINDEX(*outline.begin());
    };
    facet({0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});                      // table
    for (int n = 0; n < 12; ++n) facet({n, (n + 1) % 12, 12 + (n + 1) % 12});  // star
    for (int n = 0; n < 12; ++n)                                             // upper crown
        facet({n, 12 + (n + 1) % 12, 24 + n, 12 + n});
    for (int n = 0; n < 12; ++n)                                             // main crown
        facet({12 + n, 24 + n, 36 + 8 * n, 24 + (n + 11) % 12});
    for (int n = 0; n < 24; ++n) {                                           // upper girdle
        auto g = [n](int m) { return 36 + (4 * n + 4 - m) % 96; };
        facet({24 + n / 2, g(0), g(1), g(2), g(3), g(4)});
    }
    for (int n = 0; n < 96; ++n)                                             // girdle
        facet({36 + n, 36 + (n + 1) % 96, 132 + (n + 1) % 96, 132 + n});
    for (int n = 0; n < 24; ++n) {                                           // lower girdle
        auto g = [n](int m) { return 132 + (4 * n + m) % 96; };
        facet({228 + n / 2, g(0), g(1), g(2), g(3), g(4)});
    }
    for (int n = 0; n < 12; ++n)                                             // pavilion up
        facet({240 + n, 228 + (n + 11) % 12, 132 + 8 * n, 228 + n});
    for (int n = 0; n < 12; ++n)                                             // pavilion lower
        facet({252 + n / 2, 240 + n, 228 + n, 240 + (n + 1) % 12});
    for (int n = 0; n < 6; ++n)                                              // main pavilion
        facet({258, 252 + (n + 5) % 6, 240 + 2 * n, 252 + n});
    t[at++] = MAXPHINDEX;
    if (at != SidesEntries259) throw "the facet rules do not fill the sides table";
    return t;
}

// The colour codes of one facet group: even members take the first, odd ones the second.
struct GroupCodes {
    int first;
    int second;
};

// Facet groups in table order: table, star, upper crown, main crown, upper girdle, girdle,
// lower girdle, pavilion up, pavilion lower, main pavilion.
constexpr int GroupSizes[10] = {1, 12, 12, 12, 24, 96, 24, 12, 12, 6};

constexpr std::array<int32_t, Facets259 + 1> MakeColorTable(const GroupCodes (&codes)[10])
{
    std::array<int32_t, Facets259 + 1> t{};
    int at = 0;
    for (int g = 0; g < 10; ++g)
        for (int n = 0; n < GroupSizes[g]; ++n) t[at++] = n % 2 == 0 ? codes[g].first : codes[g].second;
    t[at++] = QV_FacetColorEnd;
    if (at != Facets259 + 1) throw "the facet groups do not fill the colour table";
    return t;
}

}  // namespace

const std::array<PHINDEX, SidesEntries259> SidesTable259 = MakeSidesTable();

const std::array<int32_t, Facets259 + 1> FacetColorTable259 = MakeColorTable(
    {{42, 42}, {35, 35}, {25, 25}, {35, 35}, {23, 30}, {15, 18}, {23, 30}, {35, 40}, {25, 30}, {35, 40}});
const std::array<int32_t, Facets259 + 1> FacetColorTable259_1 = MakeColorTable(
    {{74, 74}, {60, 60}, {72, 72}, {76, 76}, {64, 68}, {40, 45}, {64, 68}, {72, 72}, {75, 78}, {60, 64}});
const std::array<int32_t, Facets259 + 1> FacetColorTable259_2 = MakeColorTable(
    {{99, 99}, {60, 60}, {89, 89}, {35, 35}, {60, 68}, {5, 15}, {60, 68}, {35, 40}, {80, 69}, {91, 99}});

const CutVertex VertexNumber259 = {Vertices259, CrownVertices259, GirdleVertices259, PavilionVertices259};

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

void SuperellipseRing259(const Twelvefold259Data& d, Point3D out[6], double scale, double n)
{
    for (int i = 0; i < 6; ++i) {
        const double s = i * 1.0471975511666667 - TruncatedHalfPi;
        const double q = 1 / SafePow(SafePow(std::fabs(std::sin(s)), n) + SafePow(std::fabs(std::cos(s)), n), 1 / n);
        out[i] = Point3D(d.ratio * scale * q * std::cos(s), -scale * q * std::sin(s), 0);
    }
}

namespace {

// A horizontal or axis-aligned plane n . p = distance, stored as given.
Plane3D Level(const Vector3D& normal, double distance)
{
    Plane3D e;
    e.CreatePlane_NormalVector_Distance(normal, distance);
    return e;
}

// The horizontal chord across ring point i: point i - 4 minus point i + 4 (a 96-point ring).
UnitVector3D Chord(const Point3D* ring, int i)
{
    const Point3D& a = ring[(i + 92) % 96];
    const Point3D& b = ring[(i + 4) % 96];
    return UnitVector3D(a.x - b.x, a.y - b.y, 0);
}

// Moves X along the vertical onto e (X stays where it is when the vertical runs parallel).
void ProjectVertically(Point3D& X, const Plane3D& e, const UnitVector3D& Z)
{
    Line3D vertical;
    vertical.CreateLine_Vector_Point(Z, X);
    vertical.Cross_Line_Plane(e, X);
}

}  // namespace

void BuildCrown259(const Twelvefold259Data& d, const Variant259& v, Model259& m)
{
    m = Model259{};
    m.girdleBuilt = v.BuildGirdle(d, m.G);

    const UnitVector3D Z(0, 0, 1);
    const UnitVector3D Y(0, 1, 0);
    m.w = v.ReferenceHalfWidth(d);

    // Main crown facets: through upper girdle point 8k, along the chord across it, aimed
    // at the crown apex on the axis.
    const double apexZ = d.girdle / 2 + m.w * std::tan(d.crownAngle);
    for (int k = 0; k < 12; ++k) {
        const Point3D& g = m.G[8 * k];
        const UnitVector3D toApex(-g.x, -g.y, apexZ - g.z);
        m.crownMain[k].CreatePlane_2Vectors_Point(toApex, Chord(m.G, 8 * k), g);
    }

    const Plane3D down = Level(Z, d.girdle / 2 + d.crownDownHeight);
    for (int k = 0; k < 12; ++k) down.Cross_3_Planes(m.crownMain[k], m.crownMain[(k + 1) % 12], m.C[24 + k]);

    for (int j = 0; j < 24; ++j) m.meridian[j].CreatePlane_3Points(Point3D(0, 0, 0), Point3D(0, 0, 1), m.G[4 * j]);

    const Plane3D middle = Level(Z, d.girdle / 2 + d.crownMiddleHeight);
    for (int k = 0; k < 12; ++k) middle.Cross_3_Planes(m.crownMain[k], m.meridian[2 * k], m.C[12 + k]);

    for (int k = 0; k < 12; ++k) m.crownUpper[k].CreatePlane_3Points(m.C[24 + k], m.C[12 + k], m.C[12 + (k + 1) % 12]);

    // Table: corner 0 lies at y = table/2 on upper crown facet 0; the table's height follows.
    const Plane3D tableEdge = Level(Y, d.table * 0.5);
    m.crownUpper[0].Cross_3_Planes(tableEdge, m.meridian[1], m.tableProbe);
    const Plane3D tablePlane = Level(Z, m.tableProbe.z);
    for (int k = 0; k < 12; ++k) tablePlane.Cross_3_Planes(m.crownUpper[k], m.meridian[2 * k + 1], m.C[k]);

    // The upper girdle edge between the corners follows the upper girdle facets.
    for (int j = 0; j < 24; ++j) {
        Plane3D facet;
        facet.CreatePlane_3Points(m.G[4 * j], m.G[(4 * j + 4) % 96], m.C[24 + j / 2]);
        for (int i = 1; i <= 3; ++i) ProjectVertically(m.G[4 * j + i], facet, Z);
    }
}

void BuildPavilion259(const Twelvefold259Data& d, const Variant259& v, Model259& m)
{
    const UnitVector3D Z(0, 0, 1);
    const UnitVector3D X(1, 0, 0);
    Point3D* lower = m.G + 96;

    m.P[30] = Point3D(0, 0, -d.pavilionDepth - d.girdle / 2);

    // Pavilion up facets: through lower girdle point 8k, along the chord across it, aimed
    // at the pavilion up apex on the axis.
    const double apexDrop = m.w * std::tan(d.pavilionUpAngle);
    for (int k = 0; k < 12; ++k) {
        const Point3D& h = lower[8 * k];
        const UnitVector3D fromApex(h.x, h.y, h.z + d.girdle / 2 + apexDrop);
        m.pavilionUp[k].CreatePlane_2Vectors_Point(Chord(m.G, 8 * k), fromApex, h);
    }

    const Plane3D upLevel = Level(Z, -d.pavilionUpHeight - d.girdle / 2);
    for (int k = 0; k < 12; ++k) upLevel.Cross_3_Planes(m.pavilionUp[k], m.pavilionUp[(k + 1) % 12], m.P[k]);

    // Main pavilion facets: through the culet, aimed by the ring of six points.
    Point3D R[6] = {};
    m.ringBuilt = v.RingPoints(d, R, d.pavilionDepth / std::tan(d.mainPavilionAngle));
    for (int i = 0; i < 6; ++i) {
        const UnitVector3D fromBase(R[i].x, R[i].y, R[i].z + d.pavilionDepth);
        m.pavilionMain[i].CreatePlane_2Vectors_Point(Chord(lower, 16 * i), fromBase, m.P[30]);
    }

    const Plane3D lowerFacetsLevel = Level(Z, -(d.lowerFacetsDepth * d.pavilionDepth) - d.girdle / 2);
    for (int i = 0; i < 6; ++i)
        lowerFacetsLevel.Cross_3_Planes(m.pavilionMain[i], m.pavilionMain[(i + 1) % 6], m.P[24 + i]);

    // Even points of the pavilion middle ring: two are built, four mirrored (the girdle is
    // symmetric in x and in y under both laws).
    const Plane3D planeX = Level(X, 0);
    Plane3D sector2;
    sector2.CreatePlane_3Points(Point3D(0, 0, 0), m.P[30], lower[16]);
    planeX.Cross_3_Planes(m.pavilionUp[0], m.pavilionMain[0], m.P[12]);
    sector2.Cross_3_Planes(m.pavilionUp[2], m.pavilionMain[1], m.P[14]);
    m.P[16] = Point3D(m.P[14].x, -m.P[14].y, m.P[14].z);
    m.P[18] = Point3D(m.P[12].x, -m.P[12].y, m.P[12].z);
    m.P[20] = Point3D(-m.P[16].x, m.P[16].y, m.P[16].z);
    m.P[22] = Point3D(-m.P[14].x, m.P[14].y, m.P[14].z);

    // Odd points: where pavilion up facet 2m + 1 meets the two pavilion lower facets.
    Plane3D pavilionLower[12];
    for (int j = 0; j < 12; ++j)
        pavilionLower[j].CreatePlane_3Points(m.P[12 + 2 * (((j + 1) / 2) % 6)], m.P[j], m.P[24 + j / 2]);
    for (int k = 0; k < 6; ++k)
        m.pavilionUp[2 * k + 1].Cross_3_Planes(pavilionLower[2 * k], pavilionLower[2 * k + 1], m.P[13 + 2 * k]);

    // The lower girdle edge between the corners follows the lower girdle facets.
    for (int j = 0; j < 24; ++j) {
        Plane3D facet;
        facet.CreatePlane_3Points(m.P[j / 2], lower[4 * j], lower[(4 * j + 4) % 96]);
        for (int i = 1; i <= 3; ++i) ProjectVertically(lower[4 * j + i], facet, Z);
    }
}

int BuildVertices259(DiamondCutting* diam, const Variant259& v)
{
    const Twelvefold259Data& d = *static_cast<const Twelvefold259Data*>(diam->data);
    Model259 m;
    BuildCrown259(d, v, m);
    BuildPavilion259(d, v, m);
    // A refused girdle law would leave the girdle and the ring at the origin.
    if (!m.girdleBuilt || !m.ringBuilt) return 0;

    Point3D out[Vertices259];
    const double D = d.diameter;
    auto scaled = [D](const Point3D& p) { return Point3D(D * p.x, D * p.y, D * p.z); };
    for (int i = 0; i < 36; ++i) out[i] = scaled(m.C[i]);
    for (int i = 0; i < 192; ++i) out[36 + i] = scaled(m.G[i]);
    for (int i = 0; i < 31; ++i) out[228 + i] = scaled(m.P[i]);
    if (!PointsAreFinite(out, Vertices259)) return 0;
    for (int i = 0; i < Vertices259; ++i) diam->vertex[i] = out[i];
    return 1;
}

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

int FailedRangeCheck259(const Twelvefold259Data& d)
{
    if (d.diameter < 1e-5) return 1;
    if (d.deviation <= -0.25) return 2;
    if (d.deviation >= 0.4) return 3;
    if (d.crownAngle <= 0) return 4;
    if (d.crownAngle >= TruncatedHalfPi) return 5;
    if (d.crownDownHeight <= 0) return 6;
    if (d.crownMiddleHeight <= d.crownDownHeight) return 7;
    if (d.crownMiddleHeight <= 0) return 8;
    if (d.mainPavilionAngle <= 0) return 9;
    if (d.mainPavilionAngle >= TruncatedHalfPi) return 10;
    if (d.pavilionUpAngle <= 0) return 11;
    if (d.pavilionUpAngle >= TruncatedHalfPi) return 12;
    if (d.mainPavilionAngle >= d.pavilionUpAngle) return 13;
    if (d.lowerFacetsDepth <= 0) return 14;
    if (d.lowerFacetsDepth > 1) return 15;
    if (d.girdle < 0) return 16;
    if (d.table < 0.01) return 17;
    if (d.ratio < 0.5) return 18;
    return 0;
}

int CheckRecord259(const DiamondCutting* diam, const Variant259& v)
{
    const Twelvefold259Data& d = *static_cast<const Twelvefold259Data*>(diam->data);
    if (FailedRangeCheck259(d) != 0) return 0;
    return CheckGeometry259(d, v);
}

namespace {

// The angle between a plane and the horizontal.
double Inclination(const Plane3D& e)
{
    const UnitVector3D h = Level(Vector3D(0, 0, 1), 0).normal();
    const UnitVector3D n = e.normal();
    return std::acos(std::sqrt(DotProduct(h, h)) * DotProduct(h, n) / std::sqrt(DotProduct(n, n)));
}

// The direction of a plane's outward normal seen from above, from +y towards +x.
double Azimuth(const Plane3D& e)
{
    const UnitVector3D n = e.normal();
    return std::atan2(n.x, n.y);
}

Plane3D PlaneThrough(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Plane3D e;
    e.CreatePlane_3Points(a, b, c);
    return e;
}

// Signed distance of p from the chord a-b seen from above: positive beyond the chord,
// negative on the centre's side.
double Side(const Point3D& p, const Point3D& a, const Point3D& b)
{
    Line2D chord;
    chord.CreateLine_TwoPoints(Point2D(a.x, a.y), Point2D(b.x, b.y));
    return chord.SignedDistance(Point2D(p.x, p.y));
}

struct FacetCorners {
    const Point3D& a;
    const Point3D& b;
    const Point3D& c;
};

// True when the azimuths of the planes through the given corners rise strictly, one
// facet to the next.
bool AzimuthsRise(std::initializer_list<FacetCorners> facets)
{
    bool first = true;
    double previous = 0;
    for (const FacetCorners& f : facets) {
        const double azimuth = Azimuth(PlaneThrough(f.a, f.b, f.c));
        if (!first && azimuth <= previous) return false;
        previous = azimuth;
        first = false;
    }
    return true;
}

}  // namespace

int CheckGeometry259(const Twelvefold259Data& d, const Variant259& v)
{
    Model259 m;
    BuildCrown259(d, v, m);
    const Point3D* C = m.C;
    const Point3D* G = m.G;
    const Point3D* P = m.P;
    // A NaN passes every ordered comparison below, so points that are not numbers refuse here.
    if (!m.girdleBuilt || !PointsAreFinite(C, 36) || !PointsAreFinite(G, 96)) return 0;

    // The crown.
    const double mainSlope = Inclination(m.crownMain[0]);
    if (mainSlope <= Inclination(m.crownUpper[0])) return 0;
    if (mainSlope <= Inclination(PlaneThrough(C[0], C[11], C[12]))) return 0;
    if (Side(C[1], C[0], C[2]) <= 0) return 0;
    if (Side(C[24], G[0], G[8]) >= 0) return 0;
    if (Side(C[25], G[8], G[16]) >= 0) return 0;
    if (Side(C[26], G[16], G[24]) >= 0) return 0;
    if (Side(C[0], C[11], C[1]) <= 0) return 0;
    if (C[0].z <= C[24].z) return 0;
    if (C[0].z <= C[12].z) return 0;

    // The crown facets along the upper girdle edge in the first quarter, from +y to +x.
    if (v.checksGirdleEdgeOrder && !AzimuthsRise({{C[35], C[24], G[0]},
                                                  {C[24], G[0], G[4]},
                                                  {C[24], G[4], G[8]},
                                                  {C[24], C[25], G[8]},
                                                  {C[25], G[8], G[12]},
                                                  {C[25], G[12], G[16]},
                                                  {C[25], C[26], G[16]},
                                                  {C[26], G[16], G[20]},
                                                  {C[26], G[20], G[24]},
                                                  {C[26], C[27], G[24]}}))
        return 0;

    BuildPavilion259(d, v, m);
    if (!m.ringBuilt || !PointsAreFinite(P, 31) || !PointsAreFinite(G + 96, 96)) return 0;

    // The girdle band: at least 1e-6 thick, its edges within the girdle's planes.
    for (int i = 0; i < 96; ++i) {
        const Point3D& u = G[i];
        const Point3D& l = G[96 + i];
        if (l.z + 1e-6 > u.z) return 0;
        if (d.girdle * 0.5 < u.z) return 0;
        if (d.girdle * -0.5 > l.z) return 0;
    }

    // The pavilion.
    if (P[12].y >= P[0].y) return 0;
    if (P[13].y >= P[0].y) return 0;
    if (P[24].y >= P[12].y) return 0;
    if (P[13].x >= P[14].x) return 0;
    if (P[13].z >= P[0].z) return 0;
    if (P[24].z >= P[12].z) return 0;
    if (P[30].z >= P[24].z) return 0;
    if (P[24].z >= P[13].z) return 0;
    if (P[0].z <= P[12].z) return 0;
    if (P[2].z <= P[15].z) return 0;
    if (P[2].x <= P[15].x) return 0;
    if (P[25].x >= P[15].x) return 0;
    if (P[25].z >= P[15].z) return 0;
    if (Side(P[0], G[96], G[104]) >= 0) return 0;

    // The pavilion facets along the lower girdle edge in the first quarter.
    if (v.checksGirdleEdgeOrder && !AzimuthsRise({{P[0], P[11], G[96]},
                                                  {P[0], G[96], G[100]},
                                                  {P[0], G[104], G[100]},
                                                  {P[0], P[1], G[104]},
                                                  {P[1], G[104], G[108]},
                                                  {P[1], G[108], G[112]},
                                                  {P[1], P[2], G[112]},
                                                  {P[2], G[112], G[116]},
                                                  {P[2], G[116], G[120]},
                                                  {P[2], P[3], G[120]}}))
        return 0;

    return 1;
}

// ---------------------------------------------------------------------------------
// Crown height and scaling
// ---------------------------------------------------------------------------------

double ComputeCrownHeight259(const Twelvefold259Data& d, const Variant259& v)
{
    Model259 m;
    BuildCrown259(d, v, m);
    return m.tableProbe.z - d.girdle / 2;
}

void ScaleCrown259(Twelvefold259Data& d, const Variant259& v, double f)
{
    Model259 m;
    BuildCrown259(d, v, m);
    // The slope main crown facet 0 has once its top corner C[12] stands f times as high.
    d.crownAngle = std::atan2(f * d.crownMiddleHeight, m.w - m.C[12].y);
    d.crownDownHeight = f * d.crownDownHeight;
    d.crownMiddleHeight = f * d.crownMiddleHeight;
}

void ScalePavilion259(Twelvefold259Data& d, const Variant259& v, double f)
{
    Model259 m;
    BuildCrown259(d, v, m);
    BuildPavilion259(d, v, m);

    // Three corners of main pavilion facet 0, their depths below the girdle stretched by f.
    const double half = d.girdle / 2;
    auto stretched = [f, half](Point3D p) {
        p.z = f * (p.z + half) - half;
        return p;
    };
    const double tipDepth = -half - m.P[12].z;
    d.pavilionUpAngle = std::atan2(f * tipDepth, m.w - m.P[12].y);
    const Plane3D mainFacet = PlaneThrough(stretched(m.P[30]), stretched(m.P[12]), stretched(m.P[24]));
    d.mainPavilionAngle = 3.141592653589793 - std::acos(mainFacet.normal().z);
    d.pavilionUpHeight = f * d.pavilionUpHeight;
    d.pavilionDepth = f * d.pavilionDepth;
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

namespace {

// The panel shows the rows in this order.
constexpr int ParameterIds[] = {
    BX_Diameter,         IdSecondDiameter,        BX_GirdleRatio,     IdTotalHeightMm,
    BX_TotalHeight,      IdTotalHeightFixPercent, IdTotalHeightFixMm, BX_CrownHeight,
    BX_CrownAngle,       BX_PavilionDepth,        IdPavilionDepth2,   BX_PavilionAngle,
    BX_TableDiameter,    BX_GirdleThickness,      IdDeviation,        IdLowerFacetsDepth,
    IdMainPavilionAngle, IdPavilionUpAngle,       IdPavilionUpHeight, IdCrownDownHeight,
    IdCrownMiddleHeight,
};

// Crown height + girdle + pavilion depth: the stone from culet to table, units of D.
double TotalHeight(const Twelvefold259Data& d, const Variant259& v)
{
    return ComputeCrownHeight259(d, v) + d.girdle + d.pavilionDepth;
}

HeightRules Heights(Twelvefold259Data& d, const Variant259& v, const Scalers259& s)
{
    return HeightRules{&d.diameter, &d.girdle, TotalHeight(d, v), &d, s.ScaleCrown, s.ScalePavilion};
}

// The values below which the total-height writers ignore what they are given.
constexpr double IgnoredBelow = 1e-6;

}  // namespace

void FillParameterList259(ParameterList* list)
{
    AppendParameters(list, ParameterIds, int(std::size(ParameterIds)));
}

void NameParameter259(ParameterInfo* info, const char* deviationName)
{
    switch (info->parameter) {
    case IdSecondDiameter: info->name = "Second diameter"; break;
    case IdTotalHeightMm: info->name = "Total Height mm"; break;
    case BX_TotalHeight:
        info->name = "Total Height %";
        info->format = QV_FormatCode(PFPercent);
        break;
    case IdTotalHeightFixPercent: info->name = "TotalHeightFix %"; break;
    case IdTotalHeightFixMm: info->name = "TotalHeightFix mm"; break;
    case IdPavilionDepth2: info->name = "Pavilion depth 2"; break;
    case IdDeviation: info->name = deviationName; break;
    case IdLowerFacetsDepth: info->name = "Lower facets depth"; break;
    case IdMainPavilionAngle: info->name = "Main pav. angle"; break;
    case IdPavilionUpAngle: info->name = "Angle pav.up"; break;
    case IdPavilionUpHeight: info->name = "Ht. pav. up"; break;
    case IdCrownDownHeight: info->name = "Ht.crown down"; break;
    case IdCrownMiddleHeight: info->name = "Ht.crown middle"; break;
    default: break;  // the viewer's default row stands
    }
}

int GetParameterValue259(int id, const Twelvefold259Data& d, const Variant259& v, double* value)
{
    switch (id) {
    case BX_Diameter: *value = d.diameter; return 1;
    case IdSecondDiameter: *value = d.ratio * d.diameter; return 1;
    case BX_GirdleRatio: *value = d.ratio; return 1;
    case IdTotalHeightMm: *value = TotalHeight(d, v) * d.diameter; return 1;
    case BX_TotalHeight: *value = TotalHeight(d, v); return 1;
    case IdTotalHeightFixPercent: *value = TotalHeight(d, v) * d.diameter; return 1;
    case IdTotalHeightFixMm: *value = TotalHeight(d, v); return 1;
    case BX_CrownHeight: *value = ComputeCrownHeight259(d, v); return 1;
    case BX_CrownAngle: *value = d.crownAngle; return 1;
    case BX_PavilionDepth: *value = d.pavilionDepth; return 1;
    case IdPavilionDepth2: *value = d.pavilionDepth; return 1;
    case BX_PavilionAngle: *value = std::atan2(d.pavilionDepth, v.ReferenceHalfWidth(d)); return 1;
    case BX_TableDiameter: *value = d.table; return 1;
    case BX_GirdleThickness: *value = d.girdle; return 1;
    case IdDeviation: *value = d.deviation; return 1;
    case IdLowerFacetsDepth: *value = d.lowerFacetsDepth; return 1;
    case IdMainPavilionAngle: *value = d.mainPavilionAngle; return 1;
    case IdPavilionUpAngle: *value = d.pavilionUpAngle; return 1;
    case IdPavilionUpHeight: *value = d.pavilionUpHeight; return 1;
    case IdCrownDownHeight: *value = d.crownDownHeight; return 1;
    case IdCrownMiddleHeight: *value = d.crownMiddleHeight; return 1;
    default: return 0;
    }
}

int SetParameterValue259(double x, int id, Twelvefold259Data& d, const Variant259& v, const Scalers259& s)
{
    switch (id) {
    case BX_Diameter: d.diameter = x; return 1;
    case IdSecondDiameter: return SetSecondDiameter(x, d.diameter, &d.ratio);
    case BX_GirdleRatio: d.ratio = x; return 1;
    case IdTotalHeightMm: return SetTotalHeightMm(Heights(d, v, s), x);
    case BX_TotalHeight: return SetTotalHeight(Heights(d, v, s), x);
    case IdTotalHeightFixPercent: {
        // D follows so that the total height becomes x mm; every fraction stays.
        if (x < IgnoredBelow) return 1;
        const double total = TotalHeight(d, v);
        if (d.diameter == 0 || total == 0) return 0;
        const double diameter = ((x / d.diameter) / total) * d.diameter;
        if (!std::isfinite(diameter)) return 0;
        d.diameter = diameter;
        return 1;
    }
    case IdTotalHeightFixMm: {
        // The total height becomes the fraction x and D grows to keep its millimetres.
        if (x < IgnoredBelow) return 1;
        const double total = TotalHeight(d, v);
        if (total == 0) return 0;
        const double e = total / x;
        const double f = 1 / e;
        if (!std::isfinite(e) || !std::isfinite(f)) return 0;
        d.diameter = d.diameter * e;
        ScaleCrown259(d, v, f);
        ScalePavilion259(d, v, f);
        d.girdle = d.girdle * f;
        return 1;
    }
    case BX_CrownHeight: {
        const double crownHeight = ComputeCrownHeight259(d, v);
        if (crownHeight == 0) return 0;
        const double f = x / crownHeight;
        if (!std::isfinite(f)) return 0;
        ScaleCrown259(d, v, f);
        return 1;
    }
    case BX_CrownAngle: return SetCrownAngleKeepHeight(x, &d.crownAngle, &d.table);
    case BX_PavilionDepth: return SetPavilionDepth(x, d.pavilionDepth, &d, s.ScalePavilion);
    case IdPavilionDepth2: d.pavilionDepth = x; return 1;
    case BX_PavilionAngle: {
        if (d.pavilionDepth == 0) return 0;
        const double f = v.ReferenceHalfWidth(d) * std::tan(x) / d.pavilionDepth;
        if (!std::isfinite(f)) return 0;
        ScalePavilion259(d, v, f);
        return 1;
    }
    case BX_TableDiameter: d.table = x; return 1;
    case BX_GirdleThickness: d.girdle = x; return 1;
    case IdDeviation: d.deviation = x; return 1;
    case IdLowerFacetsDepth: d.lowerFacetsDepth = x; return 1;
    case IdMainPavilionAngle: d.mainPavilionAngle = x; return 1;
    case IdPavilionUpAngle: d.pavilionUpAngle = x; return 1;
    case IdPavilionUpHeight: d.pavilionUpHeight = x; return 1;
    case IdCrownDownHeight: d.crownDownHeight = x; return 1;
    case IdCrownMiddleHeight: d.crownMiddleHeight = x; return 1;
    default: return 0;
    }
}
