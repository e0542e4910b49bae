// Calvenor: an octagonal table, an eight-fold crown and pavilion and a superellipse girdle
// stretched along x. Its data record, the construction of its 209 vertices, its check, its
// parameter reader and writer and its tables, kept apart from the plug-in's exports so that
// the tests can reach them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "CutToolkit.h"
#include "Geometry1.h"
#include "Quorvex.h"

namespace Calvenor {

// ---------------------------------------------------------------------------------
// Data record: a file format (stored whole in .pars files), byte-exact. Lengths are
// fractions of D unless marked, angles radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct CalvenorData {
    int32_t recordVersion;       // 1
    int32_t reserved;            // 0
    double diameter;             // D, mm: the outline's width across the y axis
    double ratio;                // outline length along x over its width along y
    double girdle;               // girdle rings at z = +girdle/2 and -girdle/2
    double squareDeviation;      // superellipse deviation of the outline (no parameter id)
    double table;                // table corners at `table` times the top ring's radius
    double crownMiddleDiameter;  // ring of the crown middle points
    double crownHeight;          // table plane above the girdle top
    double upCleanLevel1;        // lower crown points above the girdle top
    double crownMiddle;          // crown middle points above the girdle top
    double pavilionDepth;        // culet below the girdle bottom
    double downAngleLevel0;      // virtual apex 0.5 tan(value) below the girdle bottom
    double downCleanLevel1;      // first pavilion tier, fraction of the virtual apex's depth
    double pavFacet1;            // Q1 at this fraction of the way from the apex to a corner
    double pavFacet2;            // Q2 likewise
};
#pragma pack(pop)

static_assert(sizeof(CalvenorData) == 120);
static_assert(offsetof(CalvenorData, recordVersion) == 0);
static_assert(offsetof(CalvenorData, reserved) == 4);
static_assert(offsetof(CalvenorData, diameter) == 8);
static_assert(offsetof(CalvenorData, ratio) == 16);
static_assert(offsetof(CalvenorData, girdle) == 24);
static_assert(offsetof(CalvenorData, squareDeviation) == 32);
static_assert(offsetof(CalvenorData, table) == 40);
static_assert(offsetof(CalvenorData, crownMiddleDiameter) == 48);
static_assert(offsetof(CalvenorData, crownHeight) == 56);
static_assert(offsetof(CalvenorData, upCleanLevel1) == 64);
static_assert(offsetof(CalvenorData, crownMiddle) == 72);
static_assert(offsetof(CalvenorData, pavilionDepth) == 80);
static_assert(offsetof(CalvenorData, downAngleLevel0) == 88);
static_assert(offsetof(CalvenorData, downCleanLevel1) == 96);
static_assert(offsetof(CalvenorData, pavFacet1) == 104);
static_assert(offsetof(CalvenorData, pavFacet2) == 112);

inline constexpr CalvenorData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.06,
    .squareDeviation = 0.0,
    .table = 0.05,
    .crownMiddleDiameter = 0.77,
    .crownHeight = 0.28,
    .upCleanLevel1 = 0.085,
    .crownMiddle = 0.16,
    .pavilionDepth = 0.46,
    .downAngleLevel0 = 0.90757121103688,  // 52 x 3.1415926535892 / 180
    .downCleanLevel1 = 0.1,
    .pavFacet1 = 0.75,
    .pavFacet2 = 0.6,
};

// ---------------------------------------------------------------------------------
// Sizes of the model
// ---------------------------------------------------------------------------------
constexpr int VertexCount = 209;
constexpr int FacetCount = 145;
constexpr int SidesEntries = 850;             // 849 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;  // one code per facet and the end mark
constexpr int OutlinePoints = 64;             // points of each girdle ring
constexpr int RingSize = 16;                  // points of one RingPoints ring

// Where the tiers start in the vertex array.
constexpr int TableCorner = 0;
constexpr int CrownStar = 8;
constexpr int CrownMiddle = 16;
constexpr int LowerCrown = 24;
constexpr int UpperRing = 32;
constexpr int LowerRing = 96;
constexpr int PavilionTier1 = 160;
constexpr int PavilionTier2 = 168;
constexpr int PavilionTier3 = 184;
constexpr int PavilionTier4 = 200;
constexpr int Culet = 208;

// ---------------------------------------------------------------------------------
// Outline
// ---------------------------------------------------------------------------------

// The two girdle rings: outline point k at upper[k] (z = girdle/2) and lower[k]
// (z = -girdle/2), from +y clockwise seen from above. False, nothing written, when the
// superellipse law refuses the deviation.
bool BuildGirdle(const CalvenorData& d, Point3D upper[OutlinePoints], Point3D lower[OutlinePoints]);
// 16 outline points scaled to the half-diameter r, at z = 0; point j has the direction of
// outline point 4j. Refuses like BuildGirdle.
bool RingPoints(const CalvenorData& d, double r, Point3D out[RingSize]);

// ---------------------------------------------------------------------------------
// The stone in units of D
// ---------------------------------------------------------------------------------

// Vertex m of the stone is V[m]; outline point k is V[UpperRing + k] and V[LowerRing + k].
struct Model {
    Point3D V[VertexCount];
};

// Builds every vertex from the record, in units of D. False when the superellipse law
// refuses the outline (the model is then left zeroed).
bool BuildModel(const CalvenorData& d, Model& m);

// The body of InitVertex: all 209 vertices in mm. 0, with the vertex array untouched, when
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
    Ratio,                // ratio < MinRatioRounded (0.8 less a rounding margin)
    Diameter,             // diameter < 1e-5
    Girdle,               // girdle <= 0
    Table,                // table < 1e-6
    CrownAngle,           // nominal crown angle not in (0, pi/2)
    CrownHeight,          // crownHeight <= 0
    CrownMiddleDiameter,  // not in (0.01, 1)
    UpCleanLevel,         // upCleanLevel1 <= 0
    CrownMiddleLow,       // crownMiddle <= upCleanLevel1
    CrownMiddleHigh,      // crownHeight <= crownMiddle
    PavilionAngle,        // nominal pavilion angle not in (0, pi/2)
    PavilionDepth,        // pavilionDepth <= 0
    DownAngle,            // downAngleLevel0 not in (0, pi/2)
    DownCleanLevel,       // downCleanLevel1 <= 0.01
    PavFacet1,            // pavFacet1 >= 1
    PavFacetOrder,        // pavFacet2 >= pavFacet1
    PavFacet2,            // pavFacet2 <= 0
    // Geometric tests
    OutlineLaw,             // the superellipse law refuses the deviation
    StarAboveTable,         // a star point (8, 9 or 10; vertex says which) not below the table
    MiddleAboveTable,       // middle point 16 not below the table
    MiddleAboveStar,        // middle point 16 not below a star point (8, 9 or 10)
    LowerCrownAboveMiddle,  // lower crown point 24 not below middle point 16
    LowerCrownBelowGirdle,  // lower crown point 24 not above the girdle
    LowerCrownOutside,      // lower crown point 24 not inside the outline
    CuletAboveTier4,        // culet not below the fourth pavilion tier
    Tier4AboveTier3,
    Tier3AboveTier2,
    Tier2AboveTier1,
    Tier2AboveGirdle,  // second pavilion tier not below the girdle
    Tier3PastAxis,     // point 184 not on the +x side of the y axis
    Tier3Order,        // points 184 and 185 out of order along their tier
    GirdleThin,        // a lower girdle point not below its upper one (vertex says which)
};

struct CheckResult {
    Refusal refusal = Refusal::None;
    int vertex = -1;  // the star point, or the outline point of a GirdleThin refusal
};

// The range checks in their fixed order.
CheckResult CheckRanges(const CalvenorData& d);
// The geometric tests on the rebuilt stone, in their fixed order.
CheckResult CheckGeometry(const CalvenorData& d);
// A record holding a value that is not finite, then the range checks, then the tests.
CheckResult Check(const CalvenorData& d);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

constexpr double MinRatio = 0.8;  // the least ratio, compared as MinRatioRounded
// Ratios are compared with MinRatio less a margin of rounding size: a second diameter of
// 4.8 mm typed at D = 6 gives 4.8 / 6 = 0.7999999999999999, which must count as 0.8. Below
// MinRatioRounded the record is locked and the check refuses it.
constexpr double MinRatioRounded = MinRatio * (1 - 1e-12);

// crownHeight + girdle + pavilionDepth.
double TotalHeight(const CalvenorData& d);
// The three crown heights times f.
void ScaleCrown(CalvenorData& d, double f);
// The pavilion stretched vertically by f: pavilionDepth times f, the virtual apex to f
// times its depth (downAngleLevel0 = atan(f tan(downAngleLevel0))).
void ScalePavilion(CalvenorData& d, double f);

// Parameter identifiers of the cut beyond the standard ones (Quorvex.h's BX_... and
// DownAngleLevel0 23, UpCleanLevel1 26, DownCleanLevel1 29) and the shell's
// IdTotalHeightFixMm (4106). Its metric ids come one earlier than the shell's: 4136 is the
// total height in mm and 4137 the height in mm with the fractions kept.
constexpr int IdMetricTotalHeight = BX_UserParameterMetric;         // 4136 "Total Height mm"
constexpr int IdMetricTotalHeightFix = BX_UserParameterMetric + 1;  // 4137 "TotalHeightFix %"
constexpr int IdCrownHeight2 = BX_UserParameterPercent + 1;         // 4107: crownHeight as stored
constexpr int IdCrownMiddle = BX_UserParameterPercent + 2;          // 4108
constexpr int IdCrownMiddleDiameter = BX_UserParameterPercent + 3;  // 4109
constexpr int IdPavilionDepth2 = BX_UserParameterPercent + 4;       // 4110: pavilionDepth as stored
constexpr int IdPavFacet1 = BX_UserParameterPercent + 5;            // 4111
constexpr int IdPavFacet2 = BX_UserParameterPercent + 6;            // 4112

void FillParameterList(ParameterList* list);
void NameParameter(ParameterInfo* info);
// 0 for an unknown identifier or a locked record (ratio below MinRatioRounded); value
// untouched.
int GetParameterValue(int id, const CalvenorData& d, double* value);
// 1 when stored or ignored; 0 for an unknown identifier, a locked record, a refused value,
// or where the write would divide by zero or leave a field that is not finite (record
// unchanged).
int SetParameterValue(double value, int id, CalvenorData& d);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

extern const std::array<PHINDEX, SidesEntries> SidesTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable1;
extern const std::array<int32_t, ColorEntries> FacetColorTable2;

}  // namespace Calvenor
