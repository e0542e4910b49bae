// Ombrisel, the three-sided cut with Nessaric's crown and a pavilion of twelve moon facets
// under the girdle: its record, its stone, its check, its parameters and its sides table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ThreeSided.h"

namespace Ombrisel {

using ThreeSided::CheckResult;
using ThreeSided::Refusal;

// ---------------------------------------------------------------------------------
// Data record: a file format (stored whole in .pars files), byte-exact. Lengths in model
// units, angles radians. Nessaric's layout but for the depth at 120 and the two moon angles.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct OmbriselData {
    int32_t recordVersion;  // 1
    int32_t reserved;       // 0
    double scale;           // mm per model unit; no parameter writes it
    double girdle;          // girdle thickness
    double k1, k2, k3;      // distances of corners A, B, C from the centre
    double g1, g2, g3;      // bulges of the sides CA, AB, BC
    double fiA, fiB, fiC;   // turns of the sides' apex directions
    double crownAngle;
    double table;            // table corners at this fraction from the crown apex to the girdle
    double squareTable;      // shift of the crown star points
    double pavilionDepth;    // culet below the girdle bottom
    double lowerFacets;      // level of the six lower points, fraction of pavilionDepth
    double culetX, culetY;   // culet offset
    double moonFacetAngle;   // inclination of the moon facets
    double moonRotateAngle;  // inclination of the planes that place the moon facets' junctions
};
#pragma pack(pop)

static_assert(sizeof(OmbriselData) == 168);
static_assert(offsetof(OmbriselData, recordVersion) == 0);
static_assert(offsetof(OmbriselData, reserved) == 4);
static_assert(offsetof(OmbriselData, scale) == 8);
static_assert(offsetof(OmbriselData, girdle) == 16);
static_assert(offsetof(OmbriselData, k1) == 24);
static_assert(offsetof(OmbriselData, k2) == 32);
static_assert(offsetof(OmbriselData, k3) == 40);
static_assert(offsetof(OmbriselData, g1) == 48);
static_assert(offsetof(OmbriselData, g2) == 56);
static_assert(offsetof(OmbriselData, g3) == 64);
static_assert(offsetof(OmbriselData, fiA) == 72);
static_assert(offsetof(OmbriselData, fiB) == 80);
static_assert(offsetof(OmbriselData, fiC) == 88);
static_assert(offsetof(OmbriselData, crownAngle) == 96);
static_assert(offsetof(OmbriselData, table) == 104);
static_assert(offsetof(OmbriselData, squareTable) == 112);
static_assert(offsetof(OmbriselData, pavilionDepth) == 120);
static_assert(offsetof(OmbriselData, lowerFacets) == 128);
static_assert(offsetof(OmbriselData, culetX) == 136);
static_assert(offsetof(OmbriselData, culetY) == 144);
static_assert(offsetof(OmbriselData, moonFacetAngle) == 152);
static_assert(offsetof(OmbriselData, moonRotateAngle) == 160);

// ---------------------------------------------------------------------------------
// Sizes of the stone
// ---------------------------------------------------------------------------------
// Junction points 111 + 3c + q where the moon facets of quarter-sides 4c + q and 4c + q + 1
// meet (side c: 0 = CA, 1 = AB, 2 = BC).
constexpr int FirstJunction = ThreeSided::FirstPavilionPoint;  // 111..119
constexpr int JunctionCount = 9;
// Lower points on the lower-facets plane: 120, 122, 124 near corners C, A, B; 121, 123, 125
// between them.
constexpr int FirstLowerPoint = FirstJunction + JunctionCount;  // 120
constexpr int LowerPointCount = 6;
constexpr int CuletVertex = FirstLowerPoint + LowerPointCount;  // 126
constexpr int VertexCount = CuletVertex + 1;                    // 127
constexpr int FacetCount = 106;
constexpr int SidesEntries = 569;  // 568 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;
// The pavilion facets the check walks around the stone, from corner C over A to B.
constexpr int CheckedFacetCount = 18;

// The stone in model units, numbered as the vertices.
struct Model {
    Point3D ring[ThreeSided::RingPointCount];
    Point3D crown[ThreeSided::CrownPointCount];
    Point3D pavilion[VertexCount - ThreeSided::FirstPavilionPoint];  // junctions, lower points, culet
};
static_assert(sizeof(Model) == VertexCount * sizeof(Point3D), "the model holds every vertex once");

// Builds the stone; the outline's verdict says whether (and how far) the ring was built.
// Only where it is Built or NotConvex is every point computed.
ThreeSided::Outline BuildModel(const OmbriselData& d, Model& m);

// The body of InitVertex: every vertex in mm. 0, with the vertex array untouched, when the
// instance has no record, the outline cannot be built, or a point is not a finite number.
int BuildVertices(DiamondCutting* diam);

// ---------------------------------------------------------------------------------
// Check
// ---------------------------------------------------------------------------------
CheckResult CheckRanges(const OmbriselData& d);
CheckResult CheckGeometry(const OmbriselData& d);
// The range checks, then the geometric tests.
CheckResult Check(const OmbriselData& d);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------
constexpr int IdMoonFacetAngle = BX_UserParameterAngle + 3;   // 4119
constexpr int IdMoonRotateAngle = BX_UserParameterAngle + 4;  // 4120

void FillParameterList(ParameterList* list);
void NameParameter(ParameterInfo* info);
int GetParameterValue(int id, const DiamondCutting* diam, double* value);
int SetParameterValue(double value, int id, DiamondCutting* diam);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
extern const std::array<PHINDEX, SidesEntries> SidesTable;

// The facet groups in sides-table order.
// clang-format off
enum FacetGroup {
    GroupTable, GroupCornerStar, GroupSideStar, GroupKite, GroupUpperGirdle,
    GroupGirdle, GroupMoon, GroupPavilionTriangle, GroupMainPavilion,
    FacetGroupCount
};
// clang-format on
constexpr int FacetGroupSize[FacetGroupCount] = {1, 6, 3, 6, 12, 48, 12, 12, 6};

}  // namespace Ombrisel
