// Aldrevin: a drop of six rings of 16 points between a nose apex and an end apex, with a
// superellipse cross-section, an ellipse nose profile and a superellipse end profile. Its data
// record, its three profiles, the construction of its 98 vertices, its check, its parameter
// reader and writer and its tables, kept apart from the plug-in's exports so that the tests
// can reach them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "CutToolkit.h"
#include "Geometry1.h"
#include "Quorvex.h"

namespace Aldrevin {

// ---------------------------------------------------------------------------------
// Data record: a file format (stored whole in .pars files), byte-exact. Lengths are in
// units of half the widest diameter (diameter / 2) unless marked, angles radians.
// ---------------------------------------------------------------------------------
#pragma pack(push, 4)
struct AldrevinData {
    int32_t recordVersion;  // 1
    int32_t reserved;       // 0
    double diameter;        // width of the widest ring across x, mm
    double ratio;           // length along z over diameter (2 ratio units apex to apex)
    double vp;              // added to the nose profile's angle at the nose apex
    double Lh;              // share of the length taken by the round end
    double vs;              // squareness of the round-end profile (0: an ellipse)
    double sectionRatio;    // cross-section: y semi-axis over x semi-axis
    double squareEllipse;   // superellipse deviation of the cross-section (0: an ellipse)
    double angleA1;         // profile angle of nose ring 3 (next to the widest)
    double angleA2;         // profile angle of nose ring 2
    double angleA3;         // profile angle of nose ring 1 (next to the nose apex)
    double angleB1;         // profile angle of end ring 5
    double angleB2;         // profile angle of end ring 6
    double angleC1;         // section angle of the ring points nearest the x axis
    double angleC2;
    double angleC3;
    double angleC4;  // section angle of the ring points nearest the y axis
};
#pragma pack(pop)

static_assert(sizeof(AldrevinData) == 136);
static_assert(offsetof(AldrevinData, recordVersion) == 0);
static_assert(offsetof(AldrevinData, reserved) == 4);
static_assert(offsetof(AldrevinData, diameter) == 8);
static_assert(offsetof(AldrevinData, ratio) == 16);
static_assert(offsetof(AldrevinData, vp) == 24);
static_assert(offsetof(AldrevinData, Lh) == 32);
static_assert(offsetof(AldrevinData, vs) == 40);
static_assert(offsetof(AldrevinData, sectionRatio) == 48);
static_assert(offsetof(AldrevinData, squareEllipse) == 56);
static_assert(offsetof(AldrevinData, angleA1) == 64);
static_assert(offsetof(AldrevinData, angleA2) == 72);
static_assert(offsetof(AldrevinData, angleA3) == 80);
static_assert(offsetof(AldrevinData, angleB1) == 88);
static_assert(offsetof(AldrevinData, angleB2) == 96);
static_assert(offsetof(AldrevinData, angleC1) == 104);
static_assert(offsetof(AldrevinData, angleC2) == 112);
static_assert(offsetof(AldrevinData, angleC3) == 120);
static_assert(offsetof(AldrevinData, angleC4) == 128);

// The default angles are whole degrees times TruncatedDegree (0.01745329251994).
inline constexpr AldrevinData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.7,
    .vp = 0.0,
    .Lh = 0.36,
    .vs = 0.0,
    .sectionRatio = 1.0,
    .squareEllipse = 0.0,
    .angleA1 = 0.24434609527916,  // 14 degrees
    .angleA2 = 0.45378560551844,  // 26 degrees
    .angleA3 = 0.62831853071784,  // 36 degrees
    .angleB1 = 0.62831853071784,  // 36 degrees
    .angleB2 = 1.18682389135592,  // 68 degrees
    .angleC1 = 0.20943951023928,  // 12 degrees
    .angleC2 = 0.62831853071784,  // 36 degrees
    .angleC3 = 0.94247779607676,  // 54 degrees
    .angleC4 = 1.34390352403538,  // 77 degrees
};

// ---------------------------------------------------------------------------------
// Sizes of the model
// ---------------------------------------------------------------------------------
constexpr int RingCount = 6;
constexpr int RingSize = 16;                           // points of each ring
constexpr int VertexCount = 2 + RingCount * RingSize;  // 98: the two apexes and the rings
constexpr int FacetCount = 100;
constexpr int SidesEntries = 493;             // 492 indices and the end mark
constexpr int ColorEntries = FacetCount + 1;  // one code per facet and the end mark

constexpr int NoseApex = 0;
constexpr int EndApex = VertexCount - 1;
// Vertex of point j (0 .. 15) of ring k (1 .. 6).
constexpr int RingVertex(int k, int j) { return 1 + RingSize * (k - 1) + j; }

// ---------------------------------------------------------------------------------
// Profiles. Every output starts at Unset; a refusing profile leaves it there (the nose
// profile after its first step keeps what it had written by then).
// ---------------------------------------------------------------------------------
constexpr double Unset = -100.0;

// The nose profile's point and the ellipse it lies on.
struct NoseProfile {
    double X = Unset;        // radius
    double Y = Unset;        // height above the widest ring
    double f = Unset;        // nose length
    double e = Unset;        // angle of the profile with the axis at the nose apex
    double t = Unset;        // radial semi-axis
    double tMinus1 = Unset;  // t - 1: the ellipse's centre lies at radius -tMinus1
    double q = Unset;        // semi-axis along z
};

// Results of BuildNoseProfile.
enum NoseResult {
    NoseBuilt = 1,
    NoseEndNegative = -1,     // the round-end length s = 2 h + 1 < 0
    NoseLengthNegative = -2,  // the nose length f < 0
    NoseAngleTooSteep = -3,   // e >= pi / 2
    NoseTooBlunt = -4,        // f tan e <= 2
};

// The nose profile's point at ellipse parameter d (d = 0: the widest ring's point (1, 0)),
// with h = ratio Lh - 0.5.
int BuildNoseProfile(double ratio, double vp, double h, double d, NoseProfile& out);

// The end profile's point on direction b and the end length.
struct EndProfile {
    double X = Unset;  // radius
    double Y = Unset;  // depth below the widest ring
    double s = Unset;  // end length
};

// Results of BuildEndProfile.
enum EndResult {
    EndBuilt = 1,
    EndLengthNegative = -1,  // s = 2 h + 1 < 0
    EndSquareness = -2,      // the 45-degree point's radius w outside [0.5, 0.99]
};

constexpr double MinEndSquareness = 0.5;   // accepted
constexpr double MaxEndSquareness = 0.99;  // accepted

// The point on direction b of the superellipse X^k + (Y / s)^k = 1 whose 45-degree point is
// (w, s w), w = sqrt(0.5) + 2 vs / sqrt(1 + s^2); h = ratio Lh - 0.5.
int BuildEndProfile(double h, double vs, double b, EndProfile& out);

// The cross-section's point on direction c: the superellipse of deviation dev with half-axes
// 1 and r. 0, with X and Y untouched, when the superellipse law refuses dev.
int BuildSectionPoint(double r, double dev, double c, double& X, double& Y);

// ---------------------------------------------------------------------------------
// The stone in units
// ---------------------------------------------------------------------------------

// The profiles of a record and what each returned.
struct Profiles {
    NoseProfile nose[3];  // at angleA1, angleA2, angleA3
    int noseResult[3];
    Point2D section[4] = {{Unset, Unset}, {Unset, Unset}, {Unset, Unset}, {Unset, Unset}};  // angleC1 .. angleC4
    int sectionResult[4];
    EndProfile end[2];  // at angleB1, angleB2
    int endResult[2];

    // True when every profile returned its success result.
    bool AllBuilt() const;
};

Profiles BuildProfiles(const AldrevinData& d);

// Every vertex, in units, from the profiles as they came out (refused ones at their presets).
struct Model {
    Point3D V[VertexCount];
};
void BuildModel(const Profiles& p, Model& m);

// The body of InitVertex: all 98 vertices in mm. 0, with the vertex array untouched, when the
// instance has no record, a profile refuses or a point is not finite.
int BuildVertices(DiamondCutting* diam);

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

// The first refusal of the check, in the order the checks run (None: correct).
enum class Refusal {
    None,
    NotFinite,  // a field or a built point is not a finite number
    // Range checks
    Diameter,          // diameter <= 0
    SectionRatio,      // sectionRatio <= 0
    A1NotPositive,     // angleA1 <= 0
    A1NotBelowHalfPi,  // angleA1 >= K
    A2NotBelowHalfPi,
    A3NotBelowHalfPi,
    A1A2Order,  // angleA1 >= angleA2
    A2A3Order,
    B1NotPositive,
    B1NotBelowHalfPi,
    B2NotBelowHalfPi,
    B1B2Order,
    C1NotPositive,
    C1NotBelowHalfPi,
    C2NotBelowHalfPi,
    C3NotBelowHalfPi,
    C4NotBelowHalfPi,
    C1C2Order,
    C2C3Order,
    C3C4Order,
    // Geometric tests
    NoseProfile,          // the nose profile refuses one of angleA1 .. angleA3
    Ring1AboveApex,       // f <= height of ring 1
    Section,              // the superellipse law refuses squareEllipse
    EndTooShallow,        // s <= depth of ring 6's end-tier points
    Ring6Point0PastAxis,  // ring-6 point 0 not on the +x side (x <= 0)
    Ring6Point3PastAxis,  // ring-6 point 3 not on the +y side (y <= 0)
    Ring6NotBelowRing5,   // ring-6 point 0, 1 or 3 not below ring 5
};

struct CheckResult {
    Refusal refusal = Refusal::None;
    int code = 0;  // NoseProfile: the nose profile's result
};

// The range checks in their fixed order.
CheckResult CheckRanges(const AldrevinData& d);
// The geometric tests on the rebuilt profiles and stone, in their fixed order.
CheckResult CheckGeometry(const AldrevinData& d);
// A record holding a value that is not finite, then the range checks, then the tests, then
// the built stone's finiteness.
CheckResult Check(const AldrevinData& d);

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------
// Parameter identifiers of the cut beyond BX_Diameter, BX_GirdleRatio and the shell's
// IdSecondDiameter (4136, the stone's length in mm). Its 4106 is Lh, not the shell's
// fixed total height.
constexpr int IdLh = BX_UserParameterPercent;                 // 4106
constexpr int IdVs = BX_UserParameterPercent + 1;             // 4107
constexpr int IdSectionRatio = BX_UserParameterPercent + 3;   // 4109
constexpr int IdSquareEllipse = BX_UserParameterPercent + 4;  // 4110
constexpr int IdVp = BX_UserParameterAngle;                   // 4116
constexpr int IdAngleA1 = BX_UserParameterAngle + 1;          // 4117
constexpr int IdAngleA2 = BX_UserParameterAngle + 2;          // 4118
constexpr int IdAngleA3 = BX_UserParameterAngle + 3;          // 4119
constexpr int IdAngleB1 = BX_UserParameterAngle + 4;          // 4120
constexpr int IdAngleB2 = BX_UserParameterAngle + 5;          // 4121
constexpr int IdAngleC1 = BX_UserParameterAngle + 6;          // 4122
constexpr int IdAngleC2 = BX_UserParameterAngle + 7;          // 4123
constexpr int IdAngleC3 = BX_UserParameterAngle + 8;          // 4124
constexpr int IdAngleC4 = BX_UserParameterAngle + 9;          // 4125

void FillParameterList(ParameterList* list);
void NameParameter(ParameterInfo* info);
// 0 for an identifier the cut does not read (value untouched).
int GetParameterValue(int id, const AldrevinData& d, double* value);
// Stores the value unchanged; IdSecondDiameter sets ratio = value / diameter. 0 for an
// identifier the cut does not write, for a value that would not be finite, or for
// IdSecondDiameter while diameter is 0 or the quotient is not finite (record unchanged).
int SetParameterValue(double value, int id, AldrevinData& d);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
extern const std::array<PHINDEX, SidesEntries> SidesTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable;
extern const std::array<int32_t, ColorEntries> FacetColorTable1;

}  // namespace Aldrevin
