// The rounded three-sided design shared by Brovanel and Torquemil: their data records, the
// outline of constant width, the crown and girdle, the two pavilions, the correctness
// checks, the parameter reader and writer, and the sides tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "CutToolkit.h"
#include "Geometry1.h"
#include "Quorvex.h"

namespace RoundedTriangle {

// ---------------------------------------------------------------------------------
// Data records: file formats (stored whole in .pars files), byte-exact. Offsets 0 to 79
// are the same in both. Lengths are fractions of D, which is the outline's width across x;
// angles are radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct BrovanelData {
    int32_t recordVersion;  // 1
    int32_t reserved;       // 0
    double diameter;        // D: width of the outline across x, mm
    double ratio;           // stretch of the outline along y
    double girdle;          // girdle thickness at the main girdle points
    double cornerRadius;    // R: radius of the corner arcs (the side arcs have 1 - R)
    double girdleAngle;     // at a corner's centre, from the corner's axis to the bezel's girdle point
    double crownAngle;
    double table;             // fraction of the way from the crown apex to the girdle
    double squareTable;       // moves the crown points towards the girdle (> 0) or the apex (< 0)
    double pavilionAngle;     // inclination of the main facets
    double lowerFacetsDepth;  // level of the main facets' lower points, fraction of the pavilion depth
    double cornerAngle;       // inclination of the corner facets
    double flankAngle;        // inclination of the flank facets
    double junctionDepth;     // h0: corner-flank junctions below the girdle's lower plane
    double axisDepth;         // h1: axis points of the corner and flank facets below that plane
};

struct TorquemilData {
    int32_t recordVersion;  // 1
    int32_t reserved;       // 0
    double diameter;        // D: width of the outline across x, mm
    double ratio;           // stretch of the outline along y
    double girdle;          // girdle thickness at the main girdle points
    double cornerRadius;    // R: radius of the corner arcs (the side arcs have 1 - R)
    double girdleAngle;     // at a corner's centre, from the corner's axis to the bezel's girdle point
    double crownAngle;
    double table;          // fraction of the way from the crown apex to the girdle
    double squareTable;    // moves the crown points towards the girdle (> 0) or the apex (< 0)
    double pavilionAngle;  // culet at tan(pavilionAngle) / 2 below the girdle's lower plane
    double pavilionLevel;  // pavilion points at this fraction of the way to the culet (no parameter)
    double culetX;         // culet offset along x
    double culetY;         // culet offset along y
};
#pragma pack(pop)

static_assert(sizeof(BrovanelData) == 120);
static_assert(offsetof(BrovanelData, recordVersion) == 0);
static_assert(offsetof(BrovanelData, reserved) == 4);
static_assert(offsetof(BrovanelData, diameter) == 8);
static_assert(offsetof(BrovanelData, ratio) == 16);
static_assert(offsetof(BrovanelData, girdle) == 24);
static_assert(offsetof(BrovanelData, cornerRadius) == 32);
static_assert(offsetof(BrovanelData, girdleAngle) == 40);
static_assert(offsetof(BrovanelData, crownAngle) == 48);
static_assert(offsetof(BrovanelData, table) == 56);
static_assert(offsetof(BrovanelData, squareTable) == 64);
static_assert(offsetof(BrovanelData, pavilionAngle) == 72);
static_assert(offsetof(BrovanelData, lowerFacetsDepth) == 80);
static_assert(offsetof(BrovanelData, cornerAngle) == 88);
static_assert(offsetof(BrovanelData, flankAngle) == 96);
static_assert(offsetof(BrovanelData, junctionDepth) == 104);
static_assert(offsetof(BrovanelData, axisDepth) == 112);

static_assert(sizeof(TorquemilData) == 104);
static_assert(offsetof(TorquemilData, recordVersion) == 0);
static_assert(offsetof(TorquemilData, reserved) == 4);
static_assert(offsetof(TorquemilData, diameter) == 8);
static_assert(offsetof(TorquemilData, ratio) == 16);
static_assert(offsetof(TorquemilData, girdle) == 24);
static_assert(offsetof(TorquemilData, cornerRadius) == 32);
static_assert(offsetof(TorquemilData, girdleAngle) == 40);
static_assert(offsetof(TorquemilData, crownAngle) == 48);
static_assert(offsetof(TorquemilData, table) == 56);
static_assert(offsetof(TorquemilData, squareTable) == 64);
static_assert(offsetof(TorquemilData, pavilionAngle) == 72);
static_assert(offsetof(TorquemilData, pavilionLevel) == 80);
static_assert(offsetof(TorquemilData, culetX) == 88);
static_assert(offsetof(TorquemilData, culetY) == 96);

// ---------------------------------------------------------------------------------
// Sizes and vertex numbering shared by both cuts
// ---------------------------------------------------------------------------------
constexpr int OutlinePoints = 48;     // girdle points of one edge; 0 on +y, clockwise from above
constexpr int HalfOutline = 24;       // points 1 to 23 have x > 0, 24 lies on -y
constexpr int Bezels = 6;             // bezel facets, table corners and crown points
constexpr int GirdleSegments = 12;    // upper (and lower) girdle facets
constexpr int FirstLowerEdge = 48;    // vertices 48 + i lie below outline point i
constexpr int FirstTableCorner = 96;  // 96 + k lies towards girdle point 8k + 4
constexpr int FirstCrownPoint = 102;  // 102 + k where the bezels of table corners 96 + k - 1 and 96 + k meet
constexpr int FirstPavilionPoint = 108;
constexpr int SharedFacetCount = 73;     // table to girdle facets, the same in both tables
constexpr int SharedSidesEntries = 385;  // their entries, without the end mark

// The record fields the outline, crown and girdle read (offsets 16 to 64 of both records).
struct Shape {
    double ratio, girdle, cornerRadius, girdleAngle, crownAngle, table, squareTable;
};

template <class Data>
constexpr Shape ShapeOf(const Data& d)
{
    return {d.ratio, d.girdle, d.cornerRadius, d.girdleAngle, d.crownAngle, d.table, d.squareTable};
}

// ---------------------------------------------------------------------------------
// Outline, crown and girdle (units of D, z = 0 in the middle of the girdle)
// ---------------------------------------------------------------------------------

// The 48 outline points: three corner arcs of radius R and three side arcs of radius 1 - R,
// each side centred on the opposite corner's centre, stretched along y by the ratio. False
// where two of its circles or a line and a circle do not meet (the array is then
// incomplete).
bool BuildRoundedTriangleOutline(const Shape& s, Point2D out[OutlinePoints]);

// The outline and what the crown and girdle derive from it, before the pavilion.
struct Girdle {
    Point2D P[OutlinePoints] = {};  // outline
    Point3D U[OutlinePoints] = {};  // flat upper ring at +girdle/2
    Point3D L[OutlinePoints] = {};  // flat lower ring at -girdle/2
    Point2D Q[Bezels] = {};         // where neighbouring bezel lines cross, Q[0] on +y
};

// The outline, the rings, the table corners and crown points (v[96..107]) and both girdle
// edges (v[0..95]; the upper edge follows its girdle facets, the lower one stays flat
// until FollowLowerGirdleFacets). False when the outline builder fails.
bool BuildCrownAndGirdle(const Shape& s, Girdle& g, Point3D* v);

// Moves the lower girdle edge's points between the main points onto the lower girdle
// facet of their segment: the plane through the segment's main points and apex[j].
void FollowLowerGirdleFacets(const Point3D apex[GirdleSegments], Point3D* v);

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------

// Why a record is not a sound stone (None: it is).
enum class Refusal {
    None,
    NotFinite,              // a field, a built point or a measure is not a finite number
    Diameter,               // D below MinDiameter
    CrownAngleSteep,        // crown angle at or above the quarter turn
    CrownAngleFlat,         // crown angle 0 or less
    JunctionDepth,          // h0 below MinPavilionDepth
    AxisDepth,              // h1 below MinPavilionDepth
    LowerFacetsShallow,     // lower facets depth below MinLowerFacetsDepth
    LowerFacetsDeep,        // lower facets depth 1 or more
    CornerAngle,            // corner angle outside [1, 89] degrees
    FlankAngle,             // flank angle outside [1, 89] degrees
    PavilionAngle,          // pavilion angle outside [1, 89] degrees
    CrownTooLow,            // tan(crown angle) / 2 below MinCrownRise
    StoneTooLow,            // apex to culet below MinStoneHeight mm
    PavilionAngleSteep,     // pavilion angle at or above the quarter turn
    PavilionAngleFlat,      // pavilion angle 0 or less
    PavilionLevelHigh,      // pavilion point level 1 or more
    PavilionLevelLow,       // pavilion point level 0 or less
    Outline,                // the outline builder failed
    GirdleNotConvex,        // girdle facet `index` turns by less than MinGirdleTurn
    EdgesCrossed,           // lower girdle edge point `index` above the upper one
    UpperEdgeHigh,          // upper girdle edge point `index` above the girdle's upper plane
    LowerEdgeLow,           // lower girdle edge point `index` below the girdle's lower plane
    CrownProportion,        // crown point as far from the girdle as table corner `index`
    CrownPointInside,       // crown point `index` not beyond its table edge
    CrownPointHigh,         // crown point `index` not below the table
    GirdleAboveCrown,       // the top girdle point not below crown point `index`
    MainSteeperThanCorner,  // the main facets not flatter than the corner facets
    FlankLowerFacetSteep,   // the small facet 120-108-115 not flatter than the flank facets
    CornerLowerFacetSteep,  // the small facet 120-108-114 not flatter than the corner facets
    SmallFacetOrder,        // the small facets around vertex 120 out of turn (`index` 1 to 3)
    AxisPointHigh,          // axis point 115 (`index` 0) or 116 (1) not below its junction
    PavilionPointOutside,   // pavilion point 108 + `index` not inside the girdle
};

struct CheckResult {
    Refusal refusal = Refusal::None;
    int index = -1;  // the girdle point, facet or crown point the refusal names
};

// Range limits of the checks.
constexpr double MinDiameter = 0.00001;
constexpr double MinPavilionDepth = 0.00001;  // h0 and h1
constexpr double MinLowerFacetsDepth = 0.01;
constexpr double MinFacetAngle = TruncatedDegree;   // 1 degree
constexpr double MaxFacetAngle = 1.55334303427466;  // 89 truncated degrees
constexpr double MinCrownRise = 0.0001;             // tan(crown angle) / 2
constexpr double MinStoneHeight = 0.0001;           // apex to culet, mm
constexpr double MinGirdleTurn = 0.001;             // azimuth step between girdle facets

// Each girdle facet of the right half must turn clockwise by MinGirdleTurn from the one
// before it (vertical planes through the flat rings).
CheckResult CheckGirdleTurns(const Girdle& g);
// The girdle edges stay between the girdle's planes, points 0 to count - 1.
CheckResult CheckGirdleEdges(const Shape& s, const Point3D* v, int count);
// Crown proportions, crown points beyond the table's edges, crown heights.
CheckResult CheckCrown(const Girdle& g, const Point3D* v);

// ---------------------------------------------------------------------------------
// Brovanel: three corner and three flank facets hang from the girdle, three main facets
// meet at the culet.
// ---------------------------------------------------------------------------------
namespace Brovanel {

constexpr int VertexCount = 124;
constexpr int FacetCount = 106;
constexpr int SidesEntries = 563;  // 562 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;
constexpr int Culet = 123;

struct Stone {
    Girdle girdle;
    Point3D v[VertexCount] = {};  // units of D
    Plane3D corner0, corner16, flank8, flank24, main0, main16;
    double depth = 0;  // culet below the girdle's lower plane
};

// The whole stone in units of D. False when the outline builder fails.
bool BuildStone(const BrovanelData& d, Stone& s);
// InitVertex: all vertices in mm. 0, out untouched, when the outline builder fails or a
// vertex would not be a finite number.
int BuildVertices(const BrovanelData& d, Point3D* out);

// The culet's depth below the girdle's lower plane, from the current record; NaN when the
// outline builder fails.
double MeasurePavilionDepth(const BrovanelData& d);
// Scales the pavilion's heights about the girdle's lower plane by f and stores the angles
// and depths of the scaled pavilion. False, record untouched, when the outline fails.
bool ScalePavilion(BrovanelData& d, double f);

// The range checks and geometric tests in their fixed order.
CheckResult Check(const BrovanelData& d);

void FillParameterList(ParameterList* list);
void NameParameter(ParameterInfo* info);
// 0 for an identifier the cut lacks, and for the pavilion depth and total height of a
// record whose outline cannot be built.
int GetParameterValue(int id, const BrovanelData& d, double* value);
// 1 when stored or ignored; 0 for an unknown or read-only identifier, or where the write
// would divide by zero, scale by a factor that is not a finite positive number, or leave a
// field that is not finite (record unchanged).
int SetParameterValue(double value, int id, BrovanelData& d);

extern const std::array<PHINDEX, SidesEntries> SidesTable;

// Facet groups in sides-table order: table, star, bezel, upper girdle, girdle, lower
// girdle, corner and flank, small facets, the three main facets one by one.
constexpr int FacetGroupCount = 11;
constexpr int FacetGroupSize[FacetGroupCount] = {1, 6, 6, 12, 48, 12, 6, 12, 1, 1, 1};

}  // namespace Brovanel

// ---------------------------------------------------------------------------------
// Torquemil: six kite facets from an offset culet to the bezel points.
// ---------------------------------------------------------------------------------
namespace Torquemil {

constexpr int VertexCount = 115;
constexpr int FacetCount = 91;
constexpr int SidesEntries = 500;  // 499 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;
constexpr int Culet = 114;

struct Stone {
    Girdle girdle;
    Point3D v[VertexCount] = {};  // units of D
};

bool BuildStone(const TorquemilData& d, Stone& s);
int BuildVertices(const TorquemilData& d, Point3D* out);

CheckResult Check(const TorquemilData& d);

void FillParameterList(ParameterList* list);
void NameParameter(ParameterInfo* info);
int GetParameterValue(int id, const TorquemilData& d, double* value);
int SetParameterValue(double value, int id, TorquemilData& d);

extern const std::array<PHINDEX, SidesEntries> SidesTable;

// Facet groups in sides-table order: table, star, bezel, upper girdle, girdle, lower
// girdle, main facets.
constexpr int FacetGroupCount = 7;
constexpr int FacetGroupSize[FacetGroupCount] = {1, 6, 6, 12, 48, 12, 6};

}  // namespace Torquemil

}  // namespace RoundedTriangle
