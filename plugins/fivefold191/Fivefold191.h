// The 191-vertex five-fold model of Fenwarrow: its data record, the wavy five-fold girdle,
// the construction, the two scalers, the correctness check, the parameter reader and writer,
// and the sides and colour tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "CutToolkit.h"
#include "Geometry1.h"
#include "Quorvex.h"

namespace Fivefold191 {

// ---------------------------------------------------------------------------------
// Data record: a file format (stored whole in .pars files), byte-exact.
// Lengths are fractions of D unless marked, angles radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct FenwarrowData {
    int32_t recordVersion;     // 1
    int32_t reserved;          // 0
    double diameter;           // girdle diameter D, mm
    double ratio;              // stretch of the outline along x
    double girdle;             // girdle thickness
    double convexity;          // wave amplitude of the outline
    double reserved1;          // kept in the format, never read or written
    double table;              // height of the table pentagon (corner to opposite side)
    double crownAngle2;        // slope of the lines from the crown apex through the crown points
    double pavilionDepth;      // culet below the girdle's lower plane
    double lowerFacets;        // level of the lower-facet points, fraction of pavilionDepth
    double pavCornerDepth;     // pavilion corner points below the girdle's lower plane
    double pavCornerDepth2;    // pavilion middle points below the girdle's lower plane
    double crownHeight;        // table plane above the girdle's upper plane
    double crownMiddleHeight;  // crown points above the girdle's upper plane
    double pavAngleMain1;      // inclination of the corner main facets
    double pavAngleMain2;      // inclination of the middle main facets
    double reserved2;          // kept in the format, never read or written
    double wavy;               // wave law of the outline, stepped in whole units
};
#pragma pack(pop)

static_assert(sizeof(FenwarrowData) == 144);
static_assert(offsetof(FenwarrowData, recordVersion) == 0);
static_assert(offsetof(FenwarrowData, reserved) == 4);
static_assert(offsetof(FenwarrowData, diameter) == 8);
static_assert(offsetof(FenwarrowData, ratio) == 16);
static_assert(offsetof(FenwarrowData, girdle) == 24);
static_assert(offsetof(FenwarrowData, convexity) == 32);
static_assert(offsetof(FenwarrowData, reserved1) == 40);
static_assert(offsetof(FenwarrowData, table) == 48);
static_assert(offsetof(FenwarrowData, crownAngle2) == 56);
static_assert(offsetof(FenwarrowData, pavilionDepth) == 64);
static_assert(offsetof(FenwarrowData, lowerFacets) == 72);
static_assert(offsetof(FenwarrowData, pavCornerDepth) == 80);
static_assert(offsetof(FenwarrowData, pavCornerDepth2) == 88);
static_assert(offsetof(FenwarrowData, crownHeight) == 96);
static_assert(offsetof(FenwarrowData, crownMiddleHeight) == 104);
static_assert(offsetof(FenwarrowData, pavAngleMain1) == 112);
static_assert(offsetof(FenwarrowData, pavAngleMain2) == 120);
static_assert(offsetof(FenwarrowData, reserved2) == 128);
static_assert(offsetof(FenwarrowData, wavy) == 136);

// ---------------------------------------------------------------------------------
// Sizes of the model
// ---------------------------------------------------------------------------------
constexpr int VertexCount = 191;
constexpr int FacetCount = 146;
constexpr int SidesEntries = 817;             // 816 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;  // one code per facet and the end mark
constexpr int OutlinePoints = 80;             // points of the girdle outline
constexpr int GirdleVertexCount = 2 * OutlinePoints;
constexpr int Corners = 5;               // table corners, crown points, pavilion corners
constexpr int MainFacets = 2 * Corners;  // main pavilion facets, girdle sectors

// First vertex of each tier.
constexpr int TableCorner = 0;
constexpr int CrownPoint = 5;
constexpr int UpperGirdle = 10;
constexpr int LowerGirdle = 90;
constexpr int PavilionCorner = 170;
constexpr int PavilionMiddle = 175;
constexpr int LowerFacetPoint = 180;
constexpr int Culet = 190;

// The corner distance of a regular pentagon of height 1: the table corners lie at
// TableFactor x table from the axis (for ratio 1).
constexpr double TableFactor = 0.5527864045000741;  // 1 / (1 + cos 36 degrees)

// ---------------------------------------------------------------------------------
// Girdle outline
// ---------------------------------------------------------------------------------

// The wave amplitude of outline point j (the law chosen by `wavy`).
double WaveAmplitude(const FenwarrowData& d, int j);
// Upper ring out[0..79] at z = girdle/2, lower ring out[80..159] straight below at -girdle/2.
void BuildGirdle(const FenwarrowData& d, Point3D out[GirdleVertexCount]);

// ---------------------------------------------------------------------------------
// The stone in units of D
// ---------------------------------------------------------------------------------
struct Model {
    Point3D V[VertexCount];          // the vertices, numbered as InitVertex numbers them
    Point3D outline[OutlinePoints];  // G[j] at z = 0
    Plane3D main[MainFacets];        // P[m]: even m corner main facet m/2, odd m middle one
};

// Builds every vertex (crown, girdle, pavilion). Nothing is tested on the way: a failed
// crossing leaves what the geometry library leaves.
void BuildModel(const FenwarrowData& d, Model& m);

// The body of InitVertex: all 191 vertices in mm. 0, with the vertex array untouched, when
// the instance has no record or vertex array or a vertex would not be a finite number.
int BuildVertices(DiamondCutting* diam);

// ---------------------------------------------------------------------------------
// Scalers (the writer's rescalings)
// ---------------------------------------------------------------------------------

// Crown stretched vertically about the girdle's upper plane by f.
void ScaleCrown(double f, FenwarrowData& d);
// Pavilion stretched vertically about the girdle's lower plane by f; the main angles become
// the inclinations of the stretched main facets.
void ScalePavilion(double f, FenwarrowData& d);

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

// The first refusal of the check, in the check's fixed order (None: the record is correct).
enum class Refusal {
    None,
    // Range checks
    Diameter,                  // diameter <= 0
    LowerFacetsAboveOne,       // lowerFacets > 1
    LowerFacetsNotPositive,    // lowerFacets <= 0
    GirdleNegative,            // girdle < 0
    CrownMiddleNotPositive,    // crownMiddleHeight <= 0
    CrownMiddleNotBelowTable,  // crownHeight <= crownMiddleHeight
    PavCornerNotPositive,      // pavCornerDepth <= 0
    // Geometric tests on the rebuilt stone
    NotFinite,                   // a built point or a measure is not a finite number
    CrownTooSteep,               // upper girdle facet steeper than the limit
    CrownTriangleTooSteep,       // crown triangle not flatter than the upper girdle facet
    CrownTriangleTooFlat,        // crown triangle not steeper than the star facet
    GirdleUpperBelowLower,       // an upper girdle vertex below its lower partner
    GirdleAboveCrownPoints,      // the crown points not above an upper girdle vertex
    GirdleBelowPavilionCorners,  // the pavilion corners not below an upper girdle vertex
    PavilionTooSteep,            // lower girdle facet steeper than the limit (sectors 0, 1)
    PavilionSmallFacetTooFlat,   // outer small facet not steeper than the inner one
    PavilionSmallFacetTooSteep,  // outer small facet not flatter than the lower girdle facet
    LowerFacetPoint180,          // vertex 180 on or beyond the y axis
    LowerFacetPoint184,          // vertex 184 on or beyond the y axis
};

struct CheckResult {
    Refusal refusal = Refusal::None;
    int where = -1;  // the girdle vertex i (10 + i) or the pavilion sector of the refusal
};

// The steepest facet the check accepts: 89 degrees, with the degree cut short.
constexpr double MaxInclination = 1.55334303427466;

// The range checks in their fixed order.
CheckResult CheckRanges(const FenwarrowData& d);
// The geometric tests on the rebuilt stone, in their fixed order.
CheckResult CheckGeometry(const FenwarrowData& d);
// The range checks, then the geometric tests.
CheckResult Check(const FenwarrowData& d);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

// Culet to table: pavilionDepth + girdle + crownHeight.
double TotalHeight(const FenwarrowData& d);

// Parameter identifiers of the cut beyond the standard ones and the shell's
// (IdTotalHeightFixMm 4106, IdSecondDiameter 4136, IdTotalHeightMm 4137,
// IdTotalHeightFixPercent 4138).
constexpr int IdConvexity = BX_UserParameterPercent + 1;          // 4107
constexpr int IdCrownHeight2 = BX_UserParameterPercent + 2;       // 4108: crownHeight as stored
constexpr int IdCrownMiddleHeight = BX_UserParameterPercent + 3;  // 4109
constexpr int IdPavilionDepth2 = BX_UserParameterPercent + 4;     // 4110: pavilionDepth as stored
constexpr int IdPavCornerDepth = BX_UserParameterPercent + 5;     // 4111
constexpr int IdPavCornerDepth2 = BX_UserParameterPercent + 6;    // 4112
constexpr int IdLowerFacets = BX_UserParameterPercent + 7;        // 4113
constexpr int IdPavAngleMain1 = BX_UserParameterAngle + 1;        // 4117
constexpr int IdPavAngleMain2 = BX_UserParameterAngle + 2;        // 4118
constexpr int IdCrownAngle2 = BX_UserParameterAngle + 3;          // 4119
constexpr int IdWavy = BX_UserParameterNumber;                    // 4126: the wave law, stepped

void FillParameterList(ParameterList* list);
void NameParameter(ParameterInfo* info);
int GetParameterValue(int id, const FenwarrowData& d, double* value);
// 1 when stored or ignored; 0 for an unknown identifier, or where the write would divide
// by zero or leave a field that is not a finite number (record unchanged).
int SetParameterValue(double value, int id, FenwarrowData& d);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

extern const std::array<PHINDEX, SidesEntries> SidesTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable1;
extern const std::array<int32_t, ColorEntries> FacetColorTable2;

}  // namespace Fivefold191
