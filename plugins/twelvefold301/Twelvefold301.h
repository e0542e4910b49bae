// The 301-vertex twelve-fold model shared by Drelvanic (wavy girdle) and Kestrabel
// (superellipse girdle): its data record, girdle laws, construction, check and parameters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "CutToolkit.h"
#include "Geometry1.h"
#include "Quorvex.h"

namespace Twelvefold301 {

// ---------------------------------------------------------------------------------
// Data record: a file format (stored whole in .pars files), byte-exact.
// Lengths are fractions of D unless marked, angles radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct CutData {
    int32_t recordVersion;        // 1
    int32_t reserved;             // 0
    double diameter;              // girdle diameter D, mm
    double ratio;                 // x extents are ratio times y extents
    double girdle;                // girdle thickness
    double deviation;             // wave amplitude (wavy) or superellipse deviation
    double crownAngle;            // table lies (0.5 - table/2) tan(crownAngle) above the girdle top
    double table;                 // table width: corner 0 at y = table/2
    double crownUpHeight;         // level of crownUpRing above the girdle top
    double crownMiddleHeight;     // level of crownMiddleRing above the girdle top
    double pavilionDepth;         // culet below the girdle bottom
    double lowerFacetsDepth;      // lowerFacetsRing depth, fraction of pavilionDepth
    double pavilionMiddleHeight;  // pavilionUpRing below the girdle bottom
    double pavilionDownHeight;    // pavilionDownRing below the girdle bottom
    double crownMiddleDiameter;   // diameter of crownMiddleRing
    double pavilionUpDiameter;    // diameter of pavilionUpRing
    double pavilionDownDiameter;  // diameter of pavilionDownRing
};
#pragma pack(pop)

static_assert(sizeof(CutData) == 128);
static_assert(offsetof(CutData, recordVersion) == 0);
static_assert(offsetof(CutData, reserved) == 4);
static_assert(offsetof(CutData, diameter) == 8);
static_assert(offsetof(CutData, ratio) == 16);
static_assert(offsetof(CutData, girdle) == 24);
static_assert(offsetof(CutData, deviation) == 32);
static_assert(offsetof(CutData, crownAngle) == 40);
static_assert(offsetof(CutData, table) == 48);
static_assert(offsetof(CutData, crownUpHeight) == 56);
static_assert(offsetof(CutData, crownMiddleHeight) == 64);
static_assert(offsetof(CutData, pavilionDepth) == 72);
static_assert(offsetof(CutData, lowerFacetsDepth) == 80);
static_assert(offsetof(CutData, pavilionMiddleHeight) == 88);
static_assert(offsetof(CutData, pavilionDownHeight) == 96);
static_assert(offsetof(CutData, crownMiddleDiameter) == 104);
static_assert(offsetof(CutData, pavilionUpDiameter) == 112);
static_assert(offsetof(CutData, pavilionDownDiameter) == 120);

// ---------------------------------------------------------------------------------
// Sizes of the model
// ---------------------------------------------------------------------------------
constexpr int VertexCount = 301;
constexpr int CrownVertexCount = 48;
constexpr int GirdleVertexCount = 192;
constexpr int PavilionVertexCount = 61;
constexpr int FacetCount = 253;
constexpr int SidesEntries = 1358;            // 1357 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;  // one code per facet and the end mark
constexpr int RingSize = 24;                  // points of one RingPoints ring
constexpr int GirdleFacets = 24;              // upper (and lower) girdle facets

// ---------------------------------------------------------------------------------
// Girdle laws
// ---------------------------------------------------------------------------------
enum class GirdleLaw {
    Wavy,          // twelve-fold wave of amplitude `deviation`, elliptic rings
    Superellipse,  // exponent 2 / (1 - deviation) for the outline and every ring
};

// Upper girdle points out[0..95] at z = girdle/2, lower ones out[96..191] below them at
// -girdle/2. The superellipse law refuses a deviation below -1 or from 0.995 on: false,
// nothing written.
bool BuildGirdle(const CutData& d, GirdleLaw law, Point3D out[GirdleVertexCount]);
// 24 points at z = 0 on the ring curve with half axes ratio * scale (x) and scale (y); the
// odd ones stand at the sector centres 75 - 30k degrees. Refuses like BuildGirdle.
bool RingPoints(const CutData& d, GirdleLaw law, Point3D out[RingSize], double scale);
// The scale at which ring point 1 (curve parameter 75 degrees) has the y of p.
double OutlineScaleAt75(const CutData& d, GirdleLaw law, const Point3D& p);

// ---------------------------------------------------------------------------------
// The model in units of D
// ---------------------------------------------------------------------------------
struct Model {
    Point3D C[CrownVertexCount];     // tableRing, crownUpRing, crownMiddleRing, crownFootRing
    Point3D G[GirdleVertexCount];    // upperGirdleRing, lowerGirdleRing
    Point3D P[PavilionVertexCount];  // pavilionHeadRing, Up, Middle, Down, lowerFacetsRing, culet
    Plane3D crownMainPlane[12];
    Plane3D crownUpperPlane[12];
    Plane3D crownMiddlePlane[4];  // the other eight crown middle facets are mirror images
    Plane3D pavilionMainPlane[12];
    Plane3D pavilionDownPlane[12];
    Plane3D culetPlane[12];
    Plane3D pavilionLowerPlane[12];
    Plane3D pavilionMiddlePlane[12];
};

// Builds the model from the record. Only the first projectedGirdleFacets upper and lower
// girdle facets (from j = 0) get their girdle points projected onto them; the others keep
// the heights the girdle law gives. False when the girdle law refuses the record.
bool BuildModel(const CutData& d, GirdleLaw law, int projectedGirdleFacets, Model& m);

// The body of InitVertex: all 301 vertices in mm. 0, with the vertex array untouched, when
// the instance has no record or vertex array or the girdle law refuses the record.
int BuildVertices(DiamondCutting* diam, GirdleLaw law);

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

// The first refusal of the check (None: the record is correct).
// clang-format off
enum class Refusal {
    None,
    R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, R14, R15, R16, R17, R18, R19,
    R20, R21, R22,
    GirdleLaw,  // the girdle law refused the record
    NotFinite,  // a built point or a measure is not a finite number
    K1, K2, K3, K4, K5, K6, K7, K8, K9,
    A2, A3, A4, A5, A6, A7, A8, A9,
    B1, B2, B3,
    Q1, Q2, Q3, Q4, Q5, Q6, Q7, Q8, Q9, Q10, Q11, Q12, Q13, Q14,
    E2, E3, E4, E5, E6, E7, E8, E9,
};
// clang-format on

struct CheckResult {
    Refusal refusal = Refusal::None;
    int girdlePoint = -1;  // the girdle point of a B refusal
};

// What distinguishes the two plug-ins' checks.
struct CheckRules {
    GirdleLaw law;
    bool deviationRange;      // R4, R5: -0.25 < deviation < 0.4
    bool crownTierHeights;    // K8, K9
    bool girdleAzimuthOrder;  // A2..A9 and E2..E9
};

// The range checks in their fixed order.
CheckResult CheckRanges(const CutData& d, const CheckRules& rules);
// The geometric tests on the rebuilt model, in their fixed order.
CheckResult CheckGeometry(const CutData& d, const CheckRules& rules);
// The range checks, then the geometric tests.
CheckResult Check(const CutData& d, const CheckRules& rules);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

// Table height above the girdle top: tan(crownAngle) (0.5 - table/2).
double CrownHeight(const CutData& d);
// Culet to table: crown height + girdle + pavilionDepth.
double TotalHeight(const CutData& d);

// Crown stretched vertically about the girdle top by f (crown height becomes f times).
void ScaleCrown(CutData& d, double f);
// Pavilion heights multiplied by f.
void ScalePavilion(CutData& d, double f);
// New crown angle x with the crown height kept; the table and crownMiddleDiameter follow.
// 0 (record unchanged) where the old table is 0.
int SetCrownAngleKeepCrownHeight(CutData& d, double x);
// New table x with the crown height kept; crownMiddleDiameter follows, the angle adapts.
// 0 (record unchanged) where the old table is 0.
int SetTableKeepCrownHeight(CutData& d, double x);

// Parameter identifiers of these cuts beyond the standard ones and the shell's
// (IdTotalHeightFixMm 4106, IdSecondDiameter 4136, IdTotalHeightMm 4137,
// IdTotalHeightFixPercent 4138).
constexpr int IdLowerFacetsDepth = BX_UserParameterPercent + 1;      // 4107
constexpr int IdDeviation = BX_UserParameterPercent + 2;             // 4108
constexpr int IdCrownUpHeight = BX_UserParameterPercent + 3;         // 4109
constexpr int IdCrownMiddleHeight = BX_UserParameterPercent + 4;     // 4110
constexpr int IdPavilionDepth2 = BX_UserParameterPercent + 5;        // 4111
constexpr int IdCrownMiddleDiameter = BX_UserParameterPercent + 6;   // 4112
constexpr int IdPavilionMiddleHeight = BX_UserParameterPercent + 7;  // 4113
constexpr int IdPavilionDownHeight = BX_UserParameterPercent + 8;    // 4114
constexpr int IdPavilionUpDiameter = BX_UserParameterOther;          // 4146
constexpr int IdPavilionDownDiameter = BX_UserParameterOther + 1;    // 4147

void FillParameterList(ParameterList* list);
// Names the cut's own rows; deviationName is the row name of IdDeviation.
void NameParameter(ParameterInfo* info, const char* deviationName);
int GetParameterValue(int id, const CutData& d, double* value);
// 1 when stored or ignored; 0 for an unknown identifier, or where the write would divide
// by zero or leave a field that is not a finite number (record unchanged).
int SetParameterValue(double value, int id, CutData& d);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

extern const std::array<PHINDEX, SidesEntries> SidesTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable1;

// The facet groups in sides-table order.
// clang-format off
enum FacetGroup {
    GroupTable, GroupStar, GroupUpperCrown, GroupCrownMiddle, GroupMainCrown,
    GroupUpperGirdle, GroupGirdle, GroupLowerGirdle, GroupMainPavilion,
    GroupPavilionMiddle, GroupPavilionDown, GroupPavilionLower, GroupCulet,
    FacetGroupCount
};
// clang-format on

constexpr int FacetGroupSize[FacetGroupCount] = {1, 12, 12, 12, 12, 24, 96, 24, 12, 12, 12, 12, 12};

}  // namespace Twelvefold301
