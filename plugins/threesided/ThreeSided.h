// The three-sided stone shared by Nessaric and Ombrisel: a girdle outline of three corners
// and three straight or arched sides, the widths across it, the crown over it, and the
// checks and parameters both cuts share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "CutToolkit.h"
#include "Geometry1.h"
#include "Quorvex.h"
#include "Shell.h"

namespace ThreeSided {

// ---------------------------------------------------------------------------------
// The fields both cuts' records hold at the same offsets: everything but the pavilion's
// own (offset 120 on, bar the lower facets and the culet offset). The stone is built in
// model units; the record's scale (mm per model unit) multiplies every vertex.
// ---------------------------------------------------------------------------------
struct Shape {
    double girdle;          // girdle thickness
    double k1, k2, k3;      // distances of corners A (+x), B (-120 deg) and C (+120 deg)
    double g1, g2, g3;      // bulges of the sides CA, AB and BC; below StraightBulge a side is straight
    double fiA, fiB, fiC;   // turns of the apex directions of the sides CA, AB and BC
    double crownAngle;      // crown apex at tan(crownAngle) times the apex radius above the girdle top
    double table;           // table corners at this fraction of the way from the apex to the girdle
    double squareTable;     // shift of the crown star points: 0 at the table's reach, 1 at the girdle
    double lowerFacets;     // level of the pavilion's lower points
    double culetX, culetY;  // culet offset
};

template <class Record>
Shape ShapeOf(const Record& d)
{
    return {d.girdle, d.k1,  d.k2,         d.k3,    d.g1,          d.g2,          d.g3,     d.fiA,
            d.fiB,    d.fiC, d.crownAngle, d.table, d.squareTable, d.lowerFacets, d.culetX, d.culetY};
}

template <class Record>
void StoreShape(const Shape& s, Record& d)
{
    d.girdle = s.girdle;
    d.k1 = s.k1, d.k2 = s.k2, d.k3 = s.k3;
    d.g1 = s.g1, d.g2 = s.g2, d.g3 = s.g3;
    d.fiA = s.fiA, d.fiB = s.fiB, d.fiC = s.fiC;
    d.crownAngle = s.crownAngle;
    d.table = s.table;
    d.squareTable = s.squareTable;
    d.lowerFacets = s.lowerFacets;
    d.culetX = s.culetX, d.culetY = s.culetY;
}

// ---------------------------------------------------------------------------------
// Sizes and vertex numbers both cuts share
// ---------------------------------------------------------------------------------
constexpr int SideSteps = 16;                          // outline steps along one side
constexpr int OutlinePointCount = 3 * SideSteps;       // 48: C at 0, A at 16, B at 32
constexpr int RingPointCount = 2 * OutlinePointCount;  // upper ring 0..47, lower ring 48..95
constexpr int LowerRing = OutlinePointCount;           // vertex number of the lower ring's point 0
constexpr int FirstTableCorner = 96;                   // table corners 96..104
constexpr int TableCornerCount = 9;
constexpr int FirstStar = FirstTableCorner + TableCornerCount;  // star points 105..110
constexpr int StarCount = 6;
constexpr int CrownPointCount = TableCornerCount + StarCount;  // vertices 96..110
constexpr int FirstPavilionPoint = FirstStar + StarCount;      // 111: each cut's pavilion from here
constexpr int QuarterSides = 12;                               // four per side, each of four outline steps

constexpr double StraightBulge = 0.00001;  // bulges below this make a straight side

// ---------------------------------------------------------------------------------
// Girdle outline
// ---------------------------------------------------------------------------------

// What BuildGirdle made of the record.
enum class Outline {
    Built,
    NegativeBulge,  // g1 below 0: nothing written
    NoApex,         // an arched side's bulge does not fit: only the earlier sides written
    NotConvex,      // every point written, but the outline bends inwards
};

// Every ring point is computed (the stone can be built, sound or not).
constexpr bool IsComplete(Outline outline) { return outline == Outline::Built || outline == Outline::NotConvex; }

// The ring of 96 points: outline point i at z = girdle/2 (i < 48) and again at -girdle/2
// (48 + i). Only g1 is refused when negative; a negative g2 or g3 makes its side straight.
Outline BuildGirdle(const Shape& s, Point3D ring[RingPointCount]);

// Widths of the outline in model units, each from a corner through the midpoint of the
// opposite side to the outline.
struct Widths {
    double A;  // from corner A across side BC
    double B;  // from corner B across side CA
    double C;  // from corner C across side AB
};

// False where BuildGirdle refuses the bulges (g1 below 0, or an arched side whose apex or
// arc cannot be built): the widths are then undefined.
bool ComputeGirdleWidths(const Shape& s, Widths& w);

// ---------------------------------------------------------------------------------
// Crown
// ---------------------------------------------------------------------------------

// The six corners where the outline tangents at ring points 8k + 4 meet, X[k] near ring
// point 8k (in the girdle plane). A pair of parallel tangents leaves its corner at the origin.
void TangentCorners(const Point3D ring[RingPointCount], Point2D X[StarCount]);

// The crown (crown[v - FirstTableCorner] is vertex v) over the ring, whose upper points
// between every fourth are moved down onto the crown facets. The apex (not a vertex) lies
// tan(crownAngle) times apexRadius above the girdle top.
void BuildCrown(const Shape& s, double apexRadius, Point3D ring[RingPointCount], Point3D crown[CrownPointCount]);

// Nessaric closes its crown over a girdle of radius 0.5; Ombrisel over the distance of
// ring point 4 from the axis.
double RadiusOfRingPoint4(const Point3D ring[RingPointCount]);

// Every point of a cut's model in vertex order (ring, crown, pavilion) into out.
template <class Model>
void VertexOrder(const Model& m, Point3D* out)
{
    out = std::copy(std::begin(m.ring), std::end(m.ring), out);
    out = std::copy(std::begin(m.crown), std::end(m.crown), out);
    std::copy(std::begin(m.pavilion), std::end(m.pavilion), out);
}

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------

// The first refusal of a cut's check (None: the record is correct), in the order the
// checks run. Each cut runs the range checks it has; Nessaric has no moon facets,
// Ombrisel no pavilion angle.
// clang-format off
enum class Refusal {
    None,
    // Range checks
    Scale, MoonFacetAngle, MoonRotateAngle, CrownAngle, PavilionAngle, LowerFacets,
    FiA, FiB, FiC, Girdle, Table, G1, G2, G3, K1, K2, K3,
    // Geometric tests
    NegativeBulge, NoApex, NotConvex,  // the outline, as BuildGirdle reports it
    NotFinite,                         // a built point or measure is not a finite number
    CornerStarC, CornerStarA, CornerStarB,  // a star point reaches past its table corner
    SideStarCA, SideStarAB, SideStarBC,     // a side star point not above the girdle
    FacetOrder,       // a pavilion facet turns back around the stone (index: the facet)
    FacetSlope,       // a pavilion facet as steep as the moon facets (index: the facet)
    GirdleThickness,  // a lower ring point above its upper one (index: the outline point)
};
// clang-format on

struct CheckResult {
    Refusal refusal = Refusal::None;
    int index = -1;  // the facet or outline point of a refusal that names one
};

constexpr double MinScale = 0.0001;
constexpr double MinTable = 0.0001;
constexpr double MinBulge = 0.0001;  // refused up to this, though the outline builds it
constexpr double MinCornerDistance = 0.00001;

// The first of the results that refuses, or None.
CheckResult FirstRefusal(std::initializer_list<CheckResult> results);
// Refuses a scale below MinScale: a stone of no size, or one turned inside out.
CheckResult CheckScale(double scale);
// Refuses an angle outside (0, TruncatedHalfPi) with the given refusal.
CheckResult CheckAngle(double angle, Refusal refusal);
// The range checks both cuts end with: lower facets, turns, girdle, table, bulges, corners.
CheckResult CheckSharedRanges(const Shape& s);
// The refusal for an outline that was not built.
CheckResult CheckOutline(Outline outline);
// The corner star test (C, A, B), then the side star test, on the built crown.
CheckResult CheckCrown(const Point3D ring[RingPointCount], const Point3D crown[CrownPointCount]);
// Every lower ring point lies no higher than the upper point above it.
CheckResult CheckGirdleThickness(const Point3D ring[RingPointCount]);

// ---------------------------------------------------------------------------------
// Parameters both cuts share
// ---------------------------------------------------------------------------------

// The three diameters in mm: BX_Diameter reads scale x widthA, DiameterFromC scale x
// widthC, DiameterFromB scale x widthB. Writing one moves the corner its width is measured
// from (k1, k3, k2) by the difference between the new and the old width. The width then
// follows the value exactly where the corner moves along its own width (BX_Diameter when
// k2 = k3 and fiC = 0), and nearly elsewhere.
constexpr int DiameterFromC = BX_UserParameterMetric;      // 4136 (the shell's IdSecondDiameter)
constexpr int DiameterFromB = BX_UserParameterMetric + 1;  // 4137 (not the total height here)

// The outline's and the crown's own fields, read and written as stored.
constexpr int IdK1 = BX_UserParameterPercent;               // 4106
constexpr int IdK2 = BX_UserParameterPercent + 1;           // 4107
constexpr int IdK3 = BX_UserParameterPercent + 2;           // 4108
constexpr int IdG1 = BX_UserParameterPercent + 3;           // 4109
constexpr int IdG2 = BX_UserParameterPercent + 4;           // 4110
constexpr int IdG3 = BX_UserParameterPercent + 5;           // 4111
constexpr int IdSquareTable = BX_UserParameterPercent + 6;  // 4112
constexpr int IdFiA = BX_UserParameterAngle;                // 4116
constexpr int IdFiB = BX_UserParameterAngle + 1;            // 4117
constexpr int IdFiC = BX_UserParameterAngle + 2;            // 4118

// Reads an identifier both cuts have; 0 (nothing written) for any other, or for a diameter
// whose width cannot be computed.
int GetSharedParameterValue(int id, double scale, const Shape& s, double* value);
// Writes an identifier both cuts have into s; 1 also for ignored values. 0, s unchanged,
// for any other identifier, and for a diameter on an outline whose widths cannot be
// computed, with a scale of 0, or giving a corner distance that is not a finite number.
int SetSharedParameterValue(double value, int id, double scale, Shape& s);
// Names the rows both cuts name (never a format); other identifiers keep the viewer's row.
void NameSharedParameter(ParameterInfo* info);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

// The crown facets 0..27 (vertex numbers above), then the 48 girdle facets, in table order.
template <std::size_t Entries>
constexpr void AddCrownAndGirdleFacets(SidesTableBuilder<Entries>& b)
{
    auto ring = [](int i) { return Wrap(i, OutlinePointCount); };
    const int t0 = FirstTableCorner, s0 = FirstStar;
    // table
    b.facet({96, 104, 103, 102, 101, 100, 99, 98, 97});
    // corner star facets
    for (int c = 0; c < 3; ++c) {
        const int t = t0 + 3 * c;
        b.facet({t, s0 + 2 * c, c == 0 ? t0 + TableCornerCount - 1 : t - 1});
        b.facet({t, t + 1, s0 + 2 * c});
    }
    // side star facets
    for (int j = 0; j < 3; ++j) b.facet({97 + 3 * j, 98 + 3 * j, s0 + 1 + 2 * j});
    // kite facets
    for (int m = 0; m < StarCount; ++m) b.facet({97 + m + m / 2, s0 + (m + 1) % StarCount, 4 + 8 * m, s0 + m});
    // upper girdle facets
    for (int j = 0; j < StarCount; ++j) {
        b.facet({s0 + j, ring(8 * j), ring(8 * j - 1), ring(8 * j - 2), ring(8 * j - 3), ring(8 * j - 4)});
        b.facet({s0 + j, 8 * j + 4, 8 * j + 3, 8 * j + 2, 8 * j + 1, 8 * j});
    }
    // girdle facets
    for (int i = 0; i < OutlinePointCount; ++i) b.facet({i, ring(i + 1), LowerRing + ring(i + 1), LowerRing + i});
}

}  // namespace ThreeSided
