// The 259-vertex twelve-fold model shared by Sillanor (wavy girdle) and Quenbrel
// (superellipse girdle): its data record, girdle laws, construction, check and parameters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "CutToolkit.h"
#include "Geometry1.h"
#include "Quorvex.h"

namespace Twelvefold259 {

// ---------------------------------------------------------------------------------
// Data record: a file format (stored whole in .pars files), byte-exact.
// Lengths are fractions of D unless marked, angles radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct CutData {
    int32_t recordVersion;     // 1
    int32_t reserved;          // 0
    double diameter;           // girdle diameter D, mm
    double ratio;              // length (x) to width (y) of the girdle outline
    double girdle;             // girdle thickness
    double deviation;          // wave amplitude (wavy law) or superellipse deviation
    double crownAngle;         // slope of main crown facet 0
    double table;              // twice the y of table corner 0
    double crownDownHeight;    // crown down ring above the girdle's top plane
    double crownMiddleHeight;  // crown middle ring above the girdle's top plane
    double pavilionDepth;      // culet below the girdle's bottom plane
    double lowerFacetsDepth;   // lower facets ring depth, fraction of pavilionDepth
    double mainPavilionAngle;  // slope of main pavilion facet 0
    double pavilionUpAngle;    // slope of pavilion up facet 0
    double pavilionUpHeight;   // pavilion up ring below the girdle's bottom plane
};
#pragma pack(pop)

static_assert(sizeof(CutData) == 112);
static_assert(offsetof(CutData, recordVersion) == 0);
static_assert(offsetof(CutData, reserved) == 4);
static_assert(offsetof(CutData, diameter) == 8);
static_assert(offsetof(CutData, ratio) == 16);
static_assert(offsetof(CutData, girdle) == 24);
static_assert(offsetof(CutData, deviation) == 32);
static_assert(offsetof(CutData, crownAngle) == 40);
static_assert(offsetof(CutData, table) == 48);
static_assert(offsetof(CutData, crownDownHeight) == 56);
static_assert(offsetof(CutData, crownMiddleHeight) == 64);
static_assert(offsetof(CutData, pavilionDepth) == 72);
static_assert(offsetof(CutData, lowerFacetsDepth) == 80);
static_assert(offsetof(CutData, mainPavilionAngle) == 88);
static_assert(offsetof(CutData, pavilionUpAngle) == 96);
static_assert(offsetof(CutData, pavilionUpHeight) == 104);

// ---------------------------------------------------------------------------------
// Sizes of the model: crown 0-35, girdle 36-227, pavilion 228-258
// ---------------------------------------------------------------------------------
constexpr int VertexCount = 259;
constexpr int CrownVertexCount = 36;
constexpr int GirdleVertexCount = 192;
constexpr int PavilionVertexCount = 31;
constexpr int FacetCount = 211;
constexpr int SidesEntries = 1148;            // 1147 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;  // one code per facet and the end mark
constexpr int GirdlePoints = 96;              // points of one girdle ring
constexpr int RingSize = 6;                   // points of one RingPoints ring

// ---------------------------------------------------------------------------------
// Girdle laws
// ---------------------------------------------------------------------------------
enum class GirdleLaw {
    Wavy,          // radius 0.5 / (deviation cos 12t + 1); the pavilion aims at the ellipse
    Superellipse,  // exponent 2 / (1 - deviation) for the outline and the ring
};

// out[0..95]: upper girdle ring at z = girdle/2, clockwise from +y seen from above;
// out[96..191]: the same x and y at z = -girdle/2. The superellipse law refuses a deviation
// outside [-1, 0.995): false, nothing written.
bool BuildGirdle(const CutData& d, GirdleLaw law, Point3D out[GirdleVertexCount]);
// Six points at z = 0 on the girdle's base curve with half axes ratio x scale and scale,
// 60 degrees apart from +y. Refuses like BuildGirdle.
bool RingPoints(const CutData& d, GirdleLaw law, Point3D out[RingSize], double scale);
// w: the girdle's half width on the y axis as the crown and pavilion apexes see it.
double ReferenceHalfWidth(const CutData& d, GirdleLaw law);

// ---------------------------------------------------------------------------------
// The model in units of D
// ---------------------------------------------------------------------------------

// C: table ring 0-11, crown middle ring 12-23, crown down ring 24-35. G: upper girdle ring
// 0-95, lower girdle ring 96-191. P: pavilion up ring 0-11, pavilion middle ring 12-23,
// lower facets ring 24-29, culet 30.
struct Model {
    Point3D C[CrownVertexCount];
    Point3D G[GirdleVertexCount];
    Point3D P[PavilionVertexCount];
    Plane3D crownMain[12];
    Plane3D crownUpper[12];
    Plane3D meridian[24];
    Plane3D pavilionUp[12];
    Plane3D pavilionMain[6];
    Point3D tableProbe;
    double w = 0.0;
    bool girdleBuilt = false;  // BuildGirdle's result
    bool ringBuilt = false;    // RingPoints' result
};

// The crown: zeroed model, girdle, main crown facets, crown rings, upper crown facets,
// table, and the upper girdle edge projected onto the upper girdle facets.
void BuildCrown(const CutData& d, GirdleLaw law, Model& m);
// The pavilion on a model whose crown is built: culet, pavilion up facets and ring, main
// pavilion facets, lower facets ring, pavilion middle ring and the lower girdle edge.
void BuildPavilion(const CutData& d, GirdleLaw law, Model& m);

// The body of InitVertex: all 259 vertices in mm. 0, leaving the vertex array as it was,
// when the instance has no record or vertex array, the girdle law refuses the record or a
// vertex comes out not finite.
int BuildVertices(DiamondCutting* diam, GirdleLaw law);

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

// The first refusal of the check (None: the record is correct).
// clang-format off
enum class Refusal {
    None,
    // Range checks, in their fixed order.
    R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, R14, R15, R16, R17, R18,
    GirdleLaw,  // the girdle law refused the record
    NotFinite,  // a built point is not a finite number
    // The crown, then the order of the crown facets along the upper girdle edge.
    K1, K2, K3, K4, K5, K6, K7, K8, K9,
    UpperEdgeOrder,
    // The girdle band, then the pavilion, then the order along the lower girdle edge.
    B1, B2, B3,
    Q1, Q2, Q3, Q4, Q5, Q6, Q7, Q8, Q9, Q10, Q11, Q12, Q13, Q14,
    LowerEdgeOrder,
};
// clang-format on

struct CheckResult {
    Refusal refusal = Refusal::None;
    int girdlePoint = -1;  // the girdle point of a B refusal
};

// What distinguishes the two plug-ins' checks.
struct CheckRules {
    GirdleLaw law;
    bool girdleAzimuthOrder;  // the facets along both girdle edges must turn in order
};

// The range checks in their fixed order.
CheckResult CheckRanges(const CutData& d);
// The geometric tests on the rebuilt model, in their fixed order.
CheckResult CheckGeometry(const CutData& d, const CheckRules& rules);
// The range checks, then the geometric tests.
CheckResult Check(const CutData& d, const CheckRules& rules);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

// The crown height h_c: the table plane above the girdle's top plane.
double CrownHeight(const CutData& d, GirdleLaw law);
// Crown height + girdle + pavilion depth: the stone from culet to table.
double TotalHeight(const CutData& d, GirdleLaw law);
// Stretch the crown about the girdle's top plane, the pavilion about its bottom plane.
void ScaleCrown(CutData& d, GirdleLaw law, double f);
void ScalePavilion(CutData& d, GirdleLaw law, double f);

// Parameter identifiers of these cuts beyond the standard ones and the shell's
// (IdTotalHeightFixMm 4106, IdSecondDiameter 4136, IdTotalHeightMm 4137,
// IdTotalHeightFixPercent 4138).
constexpr int IdLowerFacetsDepth = BX_UserParameterPercent + 1;   // 4107
constexpr int IdDeviation = BX_UserParameterPercent + 2;          // 4108
constexpr int IdCrownDownHeight = BX_UserParameterPercent + 3;    // 4109
constexpr int IdCrownMiddleHeight = BX_UserParameterPercent + 4;  // 4110
constexpr int IdPavilionUpHeight = BX_UserParameterPercent + 5;   // 4111
constexpr int IdPavilionDepth2 = BX_UserParameterPercent + 6;     // 4112
constexpr int IdMainPavilionAngle = BX_UserParameterAngle;        // 4116
constexpr int IdPavilionUpAngle = BX_UserParameterAngle + 1;      // 4117

void FillParameterList(ParameterList* list);
// Names the cut's own rows; deviationName is the row name of identifier 4108.
void NameParameter(ParameterInfo* info, const char* deviationName);
int GetParameterValue(int id, const CutData& d, GirdleLaw law, double* value);
// 1 when stored or ignored; 0 for an unknown identifier, or where the write would divide
// by zero or leave a field that is not a finite number (record unchanged).
int SetParameterValue(double value, int id, CutData& d, GirdleLaw law);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

extern const std::array<PHINDEX, SidesEntries> SidesTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable1;
extern const std::array<int32_t, ColorEntries> FacetColorTable2;
extern const CutVertex VertexNumber;

// The facet groups in sides-table order.
// clang-format off
enum FacetGroup {
    GroupTable, GroupStar, GroupUpperCrown, GroupMainCrown, GroupUpperGirdle, GroupGirdle,
    GroupLowerGirdle, GroupPavilionUp, GroupPavilionLower, GroupMainPavilion,
    FacetGroupCount
};
// clang-format on

constexpr int FacetGroupSize[FacetGroupCount] = {1, 12, 12, 12, 24, 96, 24, 12, 12, 6};

}  // namespace Twelvefold259
