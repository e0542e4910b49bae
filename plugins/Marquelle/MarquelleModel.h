// Marquelle: a sixteen-sided table, three crown and three pavilion tiers of sixteen points
// and a girdle of 2 x 128 points on a superellipse outline. Its data record, the
// construction of its 369 vertices, its check, its rescalings, its parameter reader and
// writer and its tables, kept apart from the plug-in's exports so that the tests can reach
// them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "CutToolkit.h"
#include "Geometry1.h"
#include "Quorvex.h"

namespace Marquelle {

// ---------------------------------------------------------------------------------
// Data record: a file format (stored whole in .pars files), byte-exact. Lengths are
// fractions of D unless marked, angles radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct MarquelleData {
    int32_t recordVersion;     // 1
    int32_t reserved;          // 0
    double diameter;           // D, mm: the outline's width across the y axis
    double ratio;              // outline length along x over its width along y
    double girdle;             // girdle thickness at the main girdle points
    double squareDeviation;    // superellipse deviation of the outline (0: ellipse)
    double crownHeight;        // table plane above the girdle top
    double mainCrownAngle;     // slope of the main crown facets
    double table;              // table width across the y axis
    double crownDown;          // crown tier 3 above the girdle top
    double crownMiddle;        // crown tier 2 above the girdle top
    double pavilionMiddle;     // pavilion tier 2 below the girdle bottom
    double pavilionDepth;      // culet below the girdle bottom
    double lowerFacetsDepth;   // pavilion tier 3, fraction of pavilionDepth
    double mainPavilionAngle;  // slope of the main pavilion facets
    double pavilionUp;         // pavilion tier 1 below the girdle bottom
};
#pragma pack(pop)

static_assert(sizeof(MarquelleData) == 120);
static_assert(offsetof(MarquelleData, recordVersion) == 0);
static_assert(offsetof(MarquelleData, reserved) == 4);
static_assert(offsetof(MarquelleData, diameter) == 8);
static_assert(offsetof(MarquelleData, ratio) == 16);
static_assert(offsetof(MarquelleData, girdle) == 24);
static_assert(offsetof(MarquelleData, squareDeviation) == 32);
static_assert(offsetof(MarquelleData, crownHeight) == 40);
static_assert(offsetof(MarquelleData, mainCrownAngle) == 48);
static_assert(offsetof(MarquelleData, table) == 56);
static_assert(offsetof(MarquelleData, crownDown) == 64);
static_assert(offsetof(MarquelleData, crownMiddle) == 72);
static_assert(offsetof(MarquelleData, pavilionMiddle) == 80);
static_assert(offsetof(MarquelleData, pavilionDepth) == 88);
static_assert(offsetof(MarquelleData, lowerFacetsDepth) == 96);
static_assert(offsetof(MarquelleData, mainPavilionAngle) == 104);
static_assert(offsetof(MarquelleData, pavilionUp) == 112);

inline constexpr MarquelleData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.04,
    .squareDeviation = 0.0,
    .crownHeight = 0.2,
    .mainCrownAngle = 0.6981317007976,  // 40 x 3.1415926535892 / 180
    .table = 0.54,
    .crownDown = 0.055,
    .crownMiddle = 0.06,
    .pavilionMiddle = 0.12,
    .pavilionDepth = 0.52,
    .lowerFacetsDepth = 0.7,
    .mainPavilionAngle = 0.8028514559172399,  // 46 x 3.1415926535892 / 180
    .pavilionUp = 0.12,
};

// ---------------------------------------------------------------------------------
// Sizes of the model
// ---------------------------------------------------------------------------------
constexpr int VertexCount = 369;
constexpr int CrownVertexCount = 64;
constexpr int GirdleVertexCount = 256;
constexpr int PavilionVertexCount = 49;
constexpr int FacetCount = 273;
constexpr int SidesEntries = 1554;            // 1553 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;  // one code per facet and the end mark
constexpr int OutlinePoints = 128;            // points of each girdle line
constexpr int Directions = 16;                // main directions, and points of every tier

// Where the tiers start in the vertex array.
constexpr int TableCorner = 0;      // T_j
constexpr int CrownTier1 = 16;      // U_j
constexpr int CrownTier2 = 32;      // V_j
constexpr int CrownTier3 = 48;      // W_j
constexpr int GirdleTop = 64;       // G_k
constexpr int GirdleBottom = 192;   // H_k
constexpr int PavilionTier1 = 320;  // X_j
constexpr int PavilionTier2 = 336;  // Y_j
constexpr int PavilionTier3 = 352;  // Z_j
constexpr int Culet = 368;          // K

// ---------------------------------------------------------------------------------
// Outline
// ---------------------------------------------------------------------------------

// The girdle lines: out[k] the top point k (z = girdle/2), out[128 + k] the bottom one
// (z = -girdle/2), from +y clockwise seen from above. False, nothing written, when the
// superellipse law refuses the deviation.
bool BuildGirdle(const MarquelleData& d, Point3D out[GirdleVertexCount]);
// The table corners T_0 .. T_15 at the table's height. Refuses like BuildGirdle.
bool RingPointsAtHeight(const MarquelleData& d, Point3D out[Directions]);
// Sixteen outline points of half-size scale in the plane z = 0. Refuses like BuildGirdle.
bool RingPoints(const MarquelleData& d, double scale, Point3D out[Directions]);

// ---------------------------------------------------------------------------------
// The stone in units of D
// ---------------------------------------------------------------------------------

// Vertex m of the stone is V[m]; the tiers start at the offsets above.
struct Model {
    Point3D V[VertexCount];
};

// Builds every vertex from the record, in units of D. False when the superellipse law
// refuses the outline (the model is then left zeroed).
bool BuildModel(const MarquelleData& d, Model& m);

// The body of InitVertex: all 369 vertices in mm. 0, with the vertex array untouched, when
// the instance has no record, the law refuses the outline or a point is not finite.
int BuildVertices(DiamondCutting* diam);

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

// The first refusal of the check, in the order the checks run (None: correct).
enum class Refusal {
    None,
    NotFinite,  // a field, a built point or a measure is not a finite number
    // Range checks
    Diameter,           // diameter < 1e-5
    CrownHeight,        // crownHeight <= 0
    DeviationLow,       // squareDeviation <= -0.25
    DeviationHigh,      // squareDeviation >= 0.4
    CrownAngleLow,      // mainCrownAngle <= 0
    CrownAngleHigh,     // mainCrownAngle >= pi/2
    PavilionAngleLow,   // mainPavilionAngle <= 0
    PavilionAngleHigh,  // mainPavilionAngle >= pi/2
    LowerFacetsLow,     // lowerFacetsDepth <= 0
    LowerFacetsHigh,    // lowerFacetsDepth > 1
    Girdle,             // girdle < 0
    Table,              // table < 0.01
    Ratio,              // ratio < 0.5
    // Geometric tests
    OutlineLaw,       // the superellipse law refuses the deviation
    CrownOrder,       // the crown facets along the girdle do not turn in order (facetStep says where)
    TableBelowTier1,  // crown tier 1 above the table
    GirdleThin,       // a bottom point within 1e-6 of its top point (girdlePoint says which)
    GirdleTopHigh,    // a top point above the girdle line
    GirdleBottomLow,  // a bottom point below the girdle line
    PavilionOrder,    // the pavilion facets along the girdle do not turn in order
    PavilionTiers,    // pavilion tier 3 not below tier 1
};

struct CheckResult {
    Refusal refusal = Refusal::None;
    int girdlePoint = -1;  // the girdle point of a girdle refusal
    int facetStep = -1;    // the plane (1 .. 11) whose azimuth fails to rise, in an order refusal
};

// The range checks in their fixed order.
CheckResult CheckRanges(const MarquelleData& d);
// The geometric tests on the rebuilt stone, in their fixed order.
CheckResult CheckGeometry(const MarquelleData& d);
// A record holding a value that is not finite, then the range checks, then the tests.
CheckResult Check(const MarquelleData& d);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

// crownHeight + girdle + pavilionDepth.
double TotalHeight(const MarquelleData& d);
// Crown stretched vertically about the girdle top by f: its three heights times f, and
// mainCrownAngle the slope of the stretched main facet.
void ScaleCrown(MarquelleData& d, double f);
// Pavilion stretched vertically about the girdle bottom by f: its three depths times f,
// and mainPavilionAngle the slope of the stretched main facet.
void ScalePavilion(MarquelleData& d, double f);

// Parameter identifiers of the cut beyond the standard ones and the shell's
// (IdTotalHeightFixMm 4106, IdSecondDiameter 4136, IdTotalHeightMm 4137,
// IdTotalHeightFixPercent 4138).
constexpr int IdLowerFacetsDepth = BX_UserParameterPercent + 1;  // 4107
constexpr int IdSquareDeviation = BX_UserParameterPercent + 2;   // 4108
constexpr int IdCrownDown = BX_UserParameterPercent + 3;         // 4109
constexpr int IdCrownMiddle = BX_UserParameterPercent + 4;       // 4110
constexpr int IdPavilionUp = BX_UserParameterPercent + 5;        // 4111
constexpr int IdPavilionDepth2 = BX_UserParameterPercent + 6;    // 4112: pavilionDepth as stored
constexpr int IdCrownHeight2 = BX_UserParameterPercent + 7;      // 4113: crownHeight with the crown slope kept
constexpr int IdPavilionMiddle = BX_UserParameterPercent + 8;    // 4114
constexpr int IdMainPavilionAngle = BX_UserParameterAngle;       // 4116
constexpr int IdMainCrownAngle = BX_UserParameterAngle + 1;      // 4117

void FillParameterList(ParameterList* list);
void NameParameter(ParameterInfo* info);
// 0 for an unknown identifier; value untouched.
int GetParameterValue(int id, const MarquelleData& d, double* value);
// 1 when stored or ignored; 0 for an unknown identifier, or where the write would divide by
// zero or leave a field that is not finite (record unchanged).
int SetParameterValue(double value, int id, MarquelleData& d);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

extern const std::array<PHINDEX, SidesEntries> SidesTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable1;
extern const std::array<int32_t, ColorEntries> FacetColorTable2;

}  // namespace Marquelle
