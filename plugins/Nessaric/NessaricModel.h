// Nessaric, the three-sided cut with a pavilion of six main facets under lower girdle
// facets: its record, its stone, its check, its parameters and its sides table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ThreeSided.h"

namespace Nessaric {

using ThreeSided::CheckResult;
using ThreeSided::Refusal;

// ---------------------------------------------------------------------------------
// Data record: a file format (stored whole in .pars files), byte-exact. Lengths in model
// units, angles radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct NessaricData {
    int32_t recordVersion;  // 1
    int32_t reserved;       // 0
    double scale;           // mm per model unit; no parameter writes it
    double girdle;          // girdle thickness
    double k1, k2, k3;      // distances of corners A, B, C from the centre
    double g1, g2, g3;      // bulges of the sides CA, AB, BC
    double fiA, fiB, fiC;   // turns of the sides' apex directions
    double crownAngle;
    double table;           // table corners at this fraction from the crown apex to the girdle
    double squareTable;     // shift of the crown star points
    double pavilionAngle;   // culet tan(pavilionAngle) / 2 below the girdle bottom
    double lowerFacets;     // lower facet points at this fraction from the girdle to the culet
    double culetX, culetY;  // culet offset
};
#pragma pack(pop)

static_assert(sizeof(NessaricData) == 152);
static_assert(offsetof(NessaricData, recordVersion) == 0);
static_assert(offsetof(NessaricData, reserved) == 4);
static_assert(offsetof(NessaricData, scale) == 8);
static_assert(offsetof(NessaricData, girdle) == 16);
static_assert(offsetof(NessaricData, k1) == 24);
static_assert(offsetof(NessaricData, k2) == 32);
static_assert(offsetof(NessaricData, k3) == 40);
static_assert(offsetof(NessaricData, g1) == 48);
static_assert(offsetof(NessaricData, g2) == 56);
static_assert(offsetof(NessaricData, g3) == 64);
static_assert(offsetof(NessaricData, fiA) == 72);
static_assert(offsetof(NessaricData, fiB) == 80);
static_assert(offsetof(NessaricData, fiC) == 88);
static_assert(offsetof(NessaricData, crownAngle) == 96);
static_assert(offsetof(NessaricData, table) == 104);
static_assert(offsetof(NessaricData, squareTable) == 112);
static_assert(offsetof(NessaricData, pavilionAngle) == 120);
static_assert(offsetof(NessaricData, lowerFacets) == 128);
static_assert(offsetof(NessaricData, culetX) == 136);
static_assert(offsetof(NessaricData, culetY) == 144);

// ---------------------------------------------------------------------------------
// Sizes of the stone
// ---------------------------------------------------------------------------------
constexpr int FirstLowerPoint = ThreeSided::FirstPavilionPoint;       // lower facet points 111..116
constexpr int CuletVertex = FirstLowerPoint + ThreeSided::StarCount;  // 117
constexpr int VertexCount = CuletVertex + 1;                          // 118
constexpr int FacetCount = 94;
constexpr int SidesEntries = 515;  // 514 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;

// The stone in model units, numbered as the vertices.
struct Model {
    Point3D ring[ThreeSided::RingPointCount];
    Point3D crown[ThreeSided::CrownPointCount];
    Point3D pavilion[VertexCount - ThreeSided::FirstPavilionPoint];  // lower facet points, culet
};
static_assert(sizeof(Model) == VertexCount * sizeof(Point3D), "the model holds every vertex once");

// Builds the stone; the outline's verdict says whether (and how far) the ring was built.
// Only where it is Built or NotConvex is every point computed.
ThreeSided::Outline BuildModel(const NessaricData& d, Model& m);

// The body of InitVertex: every vertex in mm. 0, with the vertex array untouched, when the
// instance has no record, the outline cannot be built, or a point is not a finite number.
int BuildVertices(DiamondCutting* diam);

// ---------------------------------------------------------------------------------
// Check
// ---------------------------------------------------------------------------------
CheckResult CheckRanges(const NessaricData& d);
CheckResult CheckGeometry(const NessaricData& d);
// The range checks, then the geometric tests.
CheckResult Check(const NessaricData& d);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------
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
    GroupGirdle, GroupLowerGirdle, GroupMainPavilion,
    FacetGroupCount
};
// clang-format on
constexpr int FacetGroupSize[FacetGroupCount] = {1, 6, 3, 6, 12, 48, 12, 6};

}  // namespace Nessaric
