// The five-ray star model shared by Zentravo (wavy outline) and Ysolden (plain five-fold
// outline): both data records, the two outlines, the construction of the 186 vertices, the
// correctness check, the proportion solvers, the parameter reader and writer, and the
// sides and colour tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "CutToolkit.h"
#include "Geometry1.h"
#include "Quorvex.h"

namespace FiveRayStar {

// ---------------------------------------------------------------------------------
// Data records: file formats (stored whole in .pars files), byte-exact.
// Lengths are fractions of D unless marked, angles radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
// The fields of both cuts; Ysolden's record is exactly this.
struct CutData {
    int32_t recordVersion;       // 1
    int32_t recordReserved;      // 0
    double diameter;             // girdle diameter D, mm
    double ratio;                // outline x coordinates are multiplied by it
    double girdle;               // the girdle rings lie at +girdle/2 and -girdle/2
    double convexity;            // wave amplitude (wavy) or radius deviation (five-fold)
    double reserved;             // kept in the record, never read
    double pavilionDepth;        // culet below the lower girdle ring
    double pavilionCornerDepth;  // pavilion corner points A below the lower girdle ring
    double crownHeight;          // table above the upper girdle ring
    double crownMiddle;          // star points S above the upper girdle ring
    double crownAngle;           // slope of the five main crown facets
    double crownAngleUp;         // slope of the five star planes
    double pavilionAngleDown;    // slope of the five lower pavilion planes through the culet
    double pavilionAngle;        // slope of the five main pavilion facets
};

// Zentravo's record: the shared fields, then the wave shape selector.
struct ZentravoData {
    CutData common;
    double wavePower;  // chooses the wave shape; the writer steps it by 1, never below 1
};
#pragma pack(pop)

static_assert(sizeof(CutData) == 112);
static_assert(offsetof(CutData, recordVersion) == 0);
static_assert(offsetof(CutData, recordReserved) == 4);
static_assert(offsetof(CutData, diameter) == 8);
static_assert(offsetof(CutData, ratio) == 16);
static_assert(offsetof(CutData, girdle) == 24);
static_assert(offsetof(CutData, convexity) == 32);
static_assert(offsetof(CutData, reserved) == 40);
static_assert(offsetof(CutData, pavilionDepth) == 48);
static_assert(offsetof(CutData, pavilionCornerDepth) == 56);
static_assert(offsetof(CutData, crownHeight) == 64);
static_assert(offsetof(CutData, crownMiddle) == 72);
static_assert(offsetof(CutData, crownAngle) == 80);
static_assert(offsetof(CutData, crownAngleUp) == 88);
static_assert(offsetof(CutData, pavilionAngleDown) == 96);
static_assert(offsetof(CutData, pavilionAngle) == 104);
static_assert(sizeof(ZentravoData) == 120);
static_assert(offsetof(ZentravoData, common) == 0);
static_assert(offsetof(ZentravoData, wavePower) == 112);

// ---------------------------------------------------------------------------------
// Sizes of the model
// ---------------------------------------------------------------------------------
constexpr int Sectors = 5;
constexpr int OutlinePoints = 80;
constexpr int SectorSpan = OutlinePoints / Sectors;  // outline points from one star tip to the next
constexpr int VertexCount = 186;
constexpr int FacetCount = 116;
constexpr int SidesEntries = 717;             // 716 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;  // one code per facet and the end mark

// Vertex numbers of the point groups.
constexpr int TableVertex = 0;        // T_k
constexpr int StarVertex = 5;         // S_k
constexpr int UpperRingVertex = 10;   // U[j]
constexpr int LowerRingVertex = 90;   // L[j]
constexpr int CornerVertex = 170;     // A_k
constexpr int LowerMeetVertex = 175;  // B_k
constexpr int MainMeetVertex = 180;   // C_k
constexpr int CuletVertex = 185;

// ---------------------------------------------------------------------------------
// Outlines
// ---------------------------------------------------------------------------------
enum class OutlineLaw {
    Wavy,      // circle of radius 0.6 with a five-fold wave whose shape wavePower selects
    FiveFold,  // radius 0.5 / (1 - convexity cos(5 phi)) about the star tips
};

// What differs between the deliverables' outlines.
struct Outline {
    OutlineLaw law;
    double wavePower;  // read by the wavy law only
};

// Upper ring out[0..79] at z = +girdle/2, clockwise from +y seen from above; lower ring
// out[80..159] below it at -girdle/2. The star tips are points 0, 16, 32, 48 and 64.
void BuildGirdle(const CutData& d, const Outline& outline, Point3D out[2 * OutlinePoints]);

// ---------------------------------------------------------------------------------
// The stone in units of D
// ---------------------------------------------------------------------------------
struct Stone {
    Point3D T[Sectors];        // table corners
    Point3D S[Sectors];        // star points
    Point3D U[OutlinePoints];  // upper ring, moved onto the main crown facets
    Point3D L[OutlinePoints];  // lower ring, moved onto the pavilion facets
    Point3D A[Sectors];        // pavilion corners
    Point3D B[Sectors];        // lower pavilion planes meet two main pavilion facets
    Point3D C[Sectors];        // a main pavilion facet meets two lower pavilion planes
    Point3D culet;
};

// Builds every point of the stone from the record.
void BuildStone(const CutData& d, const Outline& outline, Stone& s);
// The stone's points in vertex order (T, S, U, L, A, B, C, culet).
void StonePoints(const Stone& s, Point3D out[VertexCount]);

// The body of InitVertex: the 186 vertices in mm. 0, with the vertex array untouched, when
// the instance has no record or vertex array or a vertex would not be a finite number.
int BuildVertices(DiamondCutting* diam, const CutData& d, const Outline& outline);

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

// The first refusal of the check (None: the record is correct). R2 to R15 are the range
// checks in their order (the first check, the cut number, belongs to the export); U1 to U3
// are the three tests of one upper ring point; G1 to G24 the point tests that follow.
// clang-format off
enum class Refusal {
    None,
    NotFinite,  // a field of the record, or a built point, is not a finite number
    R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, R14, R15,
    Diameter,   // D of 0 or below: every vertex on the origin, or the stone turned inside out
    U1, U2, U3,
    G1, G2, G3, G4, G5, G6, G7, G8, G9, G10, G11, G12, G13, G14, G15, G16, G17, G18, G19,
    G20, G21, G22, G23, G24,
};
// clang-format on

struct CheckResult {
    Refusal refusal = Refusal::None;
    int ringPoint = -1;  // the ring point j of a U refusal
};

// The range checks in their fixed order (finiteness and the diameter included).
CheckResult CheckRanges(const CutData& d, const Outline& outline);
// The tests on the rebuilt stone, in their fixed order.
CheckResult CheckGeometry(const CutData& d, const Outline& outline);
// The range checks, then the geometric tests.
CheckResult Check(const CutData& d, const Outline& outline);

// ---------------------------------------------------------------------------------
// Proportion solvers
// ---------------------------------------------------------------------------------

// crownHeight + girdle + pavilionDepth, summed from the culet up.
double TotalHeight(const CutData& d);
// The table's extent along y: T_4.y - T_2.y.
double MeasureTable(const CutData& d, const Outline& outline);
// Sets crownAngleUp so that the table measures x (exactly only at ratio 1). 0, record
// unchanged, where the table has no extent or the star plane would stand vertical.
int SolveTable(CutData& d, const Outline& outline, double x);
// Crown heights multiplied by f, crown angles rewritten to keep the facet outlines.
void ScaleCrown(CutData& d, const Outline& outline, double f);
// Pavilion depths multiplied by f, pavilion angles rewritten to match.
void ScalePavilion(CutData& d, const Outline& outline, double f);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

// Parameter identifiers of these cuts beyond the standard ones and the shell's
// (IdTotalHeightFixMm 4106, IdSecondDiameter 4136, IdTotalHeightMm 4137,
// IdTotalHeightFixPercent 4138).
constexpr int IdConvexity = BX_UserParameterPercent + 1;            // 4107
constexpr int IdCrownHeight2 = BX_UserParameterPercent + 2;         // 4108: crownHeight as stored
constexpr int IdCrownMiddle = BX_UserParameterPercent + 3;          // 4109
constexpr int IdPavilionDepth2 = BX_UserParameterPercent + 4;       // 4110: pavilionDepth as stored
constexpr int IdPavilionCornerDepth = BX_UserParameterPercent + 5;  // 4111
constexpr int IdCrownAngleUp = BX_UserParameterAngle;               // 4116
constexpr int IdPavilionAngleDown = BX_UserParameterAngle + 1;      // 4117
constexpr int IdWavePower = BX_UserParameterNumber;                 // 4126: Zentravo's only

// Appends the shared identifiers; Zentravo appends IdWavePower after them.
void FillParameterList(ParameterList* list);
// Names the shared rows (every row but IdWavePower).
void NameParameter(ParameterInfo* info);
// Reads one shared identifier; 0 (value untouched) for any other.
int GetParameterValue(int id, const CutData& d, const Outline& outline, double* value);
// Writes one shared identifier: 1 when stored or ignored; 0, record unchanged, for any
// other identifier, or where the write would divide by zero or leave a field that is not
// a finite number.
int SetParameterValue(double value, int id, CutData& d, const Outline& outline);
// Zentravo's wave-shape stepper: the written value only chooses the direction (up by one
// when it exceeds the stored value, else down by one, never below 1).
void StepWavePower(double written, double& wavePower);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

extern const std::array<PHINDEX, SidesEntries> SidesTable;

// The colour codes of one list by facet group, each per sector k where it varies.
struct FacetGroupColors {
    int32_t table;
    GroupColors crown;  // star facet of sector k (even), upper crown facet (odd)
    int32_t mainCrown[Sectors];
    GroupColors girdle;          // even and odd girdle facets
    GroupColors pavilionCorner;  // before the star tip (even), after it (odd)
    int32_t mainPavilion[Sectors];
    int32_t culet[Sectors];
};

// A colour list in sides-table order from its group colours, with the end mark.
constexpr std::array<int32_t, ColorEntries> MakeColorTable(const FacetGroupColors& c)
{
    FacetColorTableBuilder<ColorEntries> table;
    table.codes({c.table});
    table.group(2 * Sectors, c.crown.even, c.crown.odd);
    for (int32_t code : c.mainCrown) table.codes({code});
    table.group(OutlinePoints, c.girdle.even, c.girdle.odd);
    table.group(2 * Sectors, c.pavilionCorner.even, c.pavilionCorner.odd);
    for (int32_t code : c.mainPavilion) table.codes({code});
    for (int32_t code : c.culet) table.codes({code});
    return table.Finish();
}

// The deliverables' first colour list; they differ only in the code of main pavilion
// facets 2 and 4.
constexpr std::array<int32_t, ColorEntries> FirstColorTable(int32_t sideMainPavilion)
{
    return MakeColorTable({
        .table = 42,
        .crown = {25, 30},
        .mainCrown = {35, 38, 40, 35, 38},
        .girdle = {15, 20},
        .pavilionCorner = {25, 30},
        .mainPavilion = {35, 38, sideMainPavilion, 38, sideMainPavilion},
        .culet = {20, 23, 28, 32, 28},
    });
}

extern const std::array<int32_t, ColorEntries> FacetColorTable1;
extern const std::array<int32_t, ColorEntries> FacetColorTable2;

}  // namespace FiveRayStar
