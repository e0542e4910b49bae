// The pointed Tavorin stone: its data record, the girdle outline with a straight back edge
// and two arched sides, the vertex construction, the measures and rescalings behind the
// derived parameters, the correctness check and the parameter reader and writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Geometry1.h"
#include "Quorvex.h"

namespace Tavorin {

// ---------------------------------------------------------------------------------
// Data record: a file format (stored whole in .pars files), byte-exact.
// Lengths are fractions of D unless marked, angles radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct TavorinData {
    int32_t recordVersion;    // 1
    int32_t reserved;         // 0
    double diameter;          // D, mm: the width of the stone across y
    double ratio;             // length of the stone along x over D
    double girdle;            // girdle thickness
    double gA;                // bulge of the two sides; below StraightSideBulge the sides are straight
    double fiA;               // turn of the sides' bulge direction
    double crownAngle;        // the crown apex lies tan(crownAngle) / 2 above the girdle top
    double table;             // table plane: this fraction of the way from the apex to the girdle
    double squareTable;       // shift of the crown star points between table and girdle
    double pavilionDepth;     // culet below the girdle bottom
    double lowerFacets;       // lower pavilion ring depth, fraction of pavilionDepth
    double culetX;            // x of the culet, from the back edge
    double offsetX;           // x of the crown apex, from the back edge
    double crownAngleDown;    // slope of the crown back facet
    double crownAngleUp;      // slope of the facets from the crown back corners to the table back point
    double crownAngleDelta1;  // turn towards the apex placing crown points 11 and 17
    double crownAngleDelta2;  // turn away from the apex placing the crown back corners 10 and 18
    double pavDelta0;         // x of the pavilion back point 127, from the back edge
    double pavDelta1;         // x distance from lower ring point 131 back to point 130
    double pavFacetAngle;     // slope of the pavilion back facet
    double moonFacetAngle;    // slope of the moon facets below the girdle
    double moonRotateAngle;   // tilt of the plane of the moon points
    double pavHorAngle;       // direction of the vertical plane that places pavilion points 128, 129
    double deltaAngle;        // change of the angular step along the girdle arcs
};
#pragma pack(pop)

static_assert(sizeof(TavorinData) == 192);
static_assert(offsetof(TavorinData, recordVersion) == 0);
static_assert(offsetof(TavorinData, reserved) == 4);
static_assert(offsetof(TavorinData, diameter) == 8);
static_assert(offsetof(TavorinData, ratio) == 16);
static_assert(offsetof(TavorinData, girdle) == 24);
static_assert(offsetof(TavorinData, gA) == 32);
static_assert(offsetof(TavorinData, fiA) == 40);
static_assert(offsetof(TavorinData, crownAngle) == 48);
static_assert(offsetof(TavorinData, table) == 56);
static_assert(offsetof(TavorinData, squareTable) == 64);
static_assert(offsetof(TavorinData, pavilionDepth) == 72);
static_assert(offsetof(TavorinData, lowerFacets) == 80);
static_assert(offsetof(TavorinData, culetX) == 88);
static_assert(offsetof(TavorinData, offsetX) == 96);
static_assert(offsetof(TavorinData, crownAngleDown) == 104);
static_assert(offsetof(TavorinData, crownAngleUp) == 112);
static_assert(offsetof(TavorinData, crownAngleDelta1) == 120);
static_assert(offsetof(TavorinData, crownAngleDelta2) == 128);
static_assert(offsetof(TavorinData, pavDelta0) == 136);
static_assert(offsetof(TavorinData, pavDelta1) == 144);
static_assert(offsetof(TavorinData, pavFacetAngle) == 152);
static_assert(offsetof(TavorinData, moonFacetAngle) == 160);
static_assert(offsetof(TavorinData, moonRotateAngle) == 168);
static_assert(offsetof(TavorinData, pavHorAngle) == 176);
static_assert(offsetof(TavorinData, deltaAngle) == 184);

// ---------------------------------------------------------------------------------
// Sizes of the model
// ---------------------------------------------------------------------------------
constexpr int VertexCount = 139;
constexpr int FacetCount = 121;
constexpr int SidesEntries = 638;                  // 637 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;       // one code per facet and the end mark
constexpr int OutlinePoints = 49;                  // g0 .. g48
constexpr int ArcPoints = 25;                      // g0 .. g24 along the upper side
constexpr int OutlineEntries = 2 * OutlinePoints;  // upper ring, then lower ring
constexpr int UpperGirdleFirst = 19;               // vertex of upper g0
constexpr int LowerGirdleFirst = 68;               // vertex of lower g0
constexpr int PavilionFirst = 117;                 // first pavilion vertex (moon point)
constexpr int CuletVertex = 138;

// Sides bulging less than this are straight.
constexpr double StraightSideBulge = 0.00001;

// ---------------------------------------------------------------------------------
// Outline and construction (units of D)
// ---------------------------------------------------------------------------------

// The girdle outline: out[i] = (gi, +girdle/2) for i = 0 .. 48, out[49 + i] = (gi, -girdle/2).
// False, with nothing written, when the record gives no outline: a negative bulge, or an
// arc whose bulge reaches the ends of its side.
bool BuildGirdle(const TavorinData& d, Point3D out[OutlineEntries]);

// The stone built from the record, in units of D.
struct Model {
    bool outlineBuilt = false;        // false: the outline below stayed zero
    Point3D outline[OutlineEntries];  // as BuildGirdle gives it, before the girdle heights
    Point3D vertex[VertexCount];
    Point3D apex;             // A: the crown apex
    double tableHeight = 0;   // z of the table plane
    double starHeight = 0;    // z of the crown star plane
    double moonDistance = 0;  // |F - g12| of the moon plane construction
};

// Builds every vertex. A record without an outline builds from a zero outline, so nothing
// reads points that were never set; callers test outlineBuilt.
void BuildModel(const TavorinData& d, Model& m);

// The body of InitVertex: all vertices in mm. 0, with the vertex array untouched, when the
// instance has no record or vertex array, the record gives no outline or a vertex would not
// be a finite number.
int BuildVertices(DiamondCutting* diam);

// ---------------------------------------------------------------------------------
// Measures and rescalings
// ---------------------------------------------------------------------------------

// Height of the table plane above the girdle top.
double ComputeCrownHeight(const TavorinData& d);
// Crown height + girdle + pavilionDepth.
double TotalHeight(const TavorinData& d);
// Slope of the main pavilion facet through the culet and lower g12.
double ComputePavilionAngle(const TavorinData& d);
// The pavilionDepth that gives the pavilion angle a.
double PavilionDepthForAngle(const TavorinData& d, double a);
// Where the crown star point beside g8 lies for the square value x: 0 on the table edge,
// 1 as far out as g8. x at or above StoredSquareTable takes the record's squareTable.
constexpr double StoredSquareTable = 1000;
double ComputeStarFacets(const TavorinData& d, double x);
// The squareTable in [lo, hi] whose star facets value is t, by expanding steps and false
// position; the record is not changed.
double SolveSquareTable(const TavorinData& d, double t, double lo, double hi);
// The crown f times as high: crownAngle, crownAngleDown and crownAngleUp re-measured.
void ScaleCrown(TavorinData& d, double f);
// pavilionDepth f times as large; pavFacetAngle, moonFacetAngle and moonRotateAngle
// re-measured on the rebuilt pavilion.
void ScalePavilion(TavorinData& d, double f);
// pavilionDepth f times as large; only pavFacetAngle re-measured.
void ScalePavilionTier2(TavorinData& d, double f);

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

// The first refusal of the check, in the order the checks run (None: the record is correct).
// clang-format off
enum class Refusal {
    None,
    // Range checks
    Diameter, Ratio, CrownAngle, Table, Girdle, DeltaAngle, Bulge, BulgeTurn, CrownAngleDown,
    CrownAngleUp, CrownBackNotSteeper, CrownDelta1, CrownDelta2, LowerFacets, MoonFacetAngle,
    MoonRotateAngle, PavFacetAngle, PavHorAngle,
    NoOutline,  // the record passes the ranges but gives no girdle outline
    NotFinite,  // a built point or a measure is not a finite number
    // Crown
    SidePointBeyondG4,         // vertex 11 not behind upper g4
    SidePointBeyondTable,      // vertex 11 not behind table point 2
    BackCornerOutsideTable,    // vertex 10 not inside the line from girdle corner through table corner
    TableBackPointBeyondCorner,  // vertex 0 not behind table point 1
    BackFacetsOutOfTurn,       // back corner facet does not turn before the side facet
    SideFacetsOutOfTurn,       // side facet does not turn before the girdle-side facet
    TableSideOutOfTurn,        // table-side facet does not turn before the star-side facet
    TableBelowStars,
    TableCornerOnAxis,         // table point 1 not on the +y side
    BackCornerOnAxis,          // vertex 10 not on the +y side
    StarsBelowGirdle,
    // Pavilion
    BackCornerAheadOfBackPoint,  // vertex 128 not behind vertex 127
    BackPointAheadOfRing,        // vertex 127 not behind vertex 130
    PavilionBackTooSteep,
    PavilionOutOfTurn,           // index: the facet (1 .. 12) whose azimuth does not grow
    PavilionTooSteep,            // index: the facet (3 .. 11) steeper than the moon facets
    // Girdle
    GirdleInverted,              // index: the girdle point whose lower point lies above the upper
};
// clang-format on

struct CheckResult {
    Refusal refusal = Refusal::None;
    int index = -1;  // which facet or girdle point, where the refusal names one
};

// The range checks in their fixed order.
CheckResult CheckRanges(const TavorinData& d);
// The geometric tests on the rebuilt stone, in their fixed order.
CheckResult CheckGeometry(const TavorinData& d);
// The range checks, then the geometric tests.
CheckResult Check(const TavorinData& d);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

// Parameter identifiers of the cut beyond the standard ones and the shell's
// (IdTotalHeightFixMm 4106, IdSecondDiameter 4136, IdTotalHeightMm 4137,
// IdTotalHeightFixPercent 4138).
constexpr int IdSquareTable = BX_UserParameterPercent + 1;     // 4107
constexpr int IdStarFacets = BX_UserParameterPercent + 2;      // 4108: ComputeStarFacets, solved when written
constexpr int IdOffsetX = BX_UserParameterPercent + 3;         // 4109
constexpr int IdBulge = BX_UserParameterPercent + 4;           // 4110: gA
constexpr int IdPavDelta0 = BX_UserParameterPercent + 5;       // 4111
constexpr int IdPavDelta1 = BX_UserParameterPercent + 6;       // 4112
constexpr int IdPavilionDepth2 = BX_UserParameterPercent + 7;  // 4113: the depth with only pavFacetAngle re-measured
constexpr int IdBulgeTurn = BX_UserParameterAngle;             // 4116: fiA
constexpr int IdCrownAngleDown = BX_UserParameterAngle + 1;    // 4117
constexpr int IdCrownAngleUp = BX_UserParameterAngle + 2;      // 4118
constexpr int IdCrownAngleDelta1 = BX_UserParameterAngle + 3;  // 4119
constexpr int IdCrownAngleDelta2 = BX_UserParameterAngle + 4;  // 4120
constexpr int IdPavFacetAngle = BX_UserParameterAngle + 5;     // 4121
constexpr int IdPavHorAngle = BX_UserParameterAngle + 6;       // 4122
constexpr int IdDeltaAngle = BX_UserParameterAngle + 7;        // 4123
constexpr int IdMoonFacetAngle = BX_UserParameterAngle + 8;    // 4124
constexpr int IdMoonRotateAngle = BX_UserParameterAngle + 9;   // 4125

void FillParameterList(ParameterList* list);
void NameParameter(ParameterInfo* info);
// 1 with the value written; 0 for an identifier the cut does not have.
int GetParameterValue(int id, const TavorinData& d, double* value);
// 1 when stored or ignored; 0, with the record unchanged, for an unknown identifier, a
// value that is not finite, a write that would leave gA, fiA or deltaAngle out of range, a rescaling factor or quotient
// that is not a finite positive number, or a result that is not finite.
int SetParameterValue(double value, int id, TavorinData& d);

}  // namespace Tavorin
