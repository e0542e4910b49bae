// The twelve-fold model of 259 vertices and 211 facets shared by Sillanor (wavy girdle) and
// Quenbrel (superellipse girdle): record layout, tables, construction, check and parameters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Quorvex.h"

// The data record of both cuts, a file format: 112 bytes, packed to 4. Lengths are
// fractions of the girdle diameter D unless marked, angles are radians.
#pragma pack(push, 4)
struct Twelvefold259Data {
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

static_assert(sizeof(Twelvefold259Data) == 112);
static_assert(offsetof(Twelvefold259Data, recordVersion) == 0);
static_assert(offsetof(Twelvefold259Data, reserved) == 4);
static_assert(offsetof(Twelvefold259Data, diameter) == 8);
static_assert(offsetof(Twelvefold259Data, ratio) == 16);
static_assert(offsetof(Twelvefold259Data, girdle) == 24);
static_assert(offsetof(Twelvefold259Data, deviation) == 32);
static_assert(offsetof(Twelvefold259Data, crownAngle) == 40);
static_assert(offsetof(Twelvefold259Data, table) == 48);
static_assert(offsetof(Twelvefold259Data, crownDownHeight) == 56);
static_assert(offsetof(Twelvefold259Data, crownMiddleHeight) == 64);
static_assert(offsetof(Twelvefold259Data, pavilionDepth) == 72);
static_assert(offsetof(Twelvefold259Data, lowerFacetsDepth) == 80);
static_assert(offsetof(Twelvefold259Data, mainPavilionAngle) == 88);
static_assert(offsetof(Twelvefold259Data, pavilionUpAngle) == 96);
static_assert(offsetof(Twelvefold259Data, pavilionUpHeight) == 104);

// Pi cut short, as the girdle laws and the angle checks of these cuts use it.
constexpr double TruncatedHalfPi = 1.5707963267946;

// Vertex counts: crown 0-35, girdle 36-227, pavilion 228-258.
constexpr int Vertices259 = 259;
constexpr int CrownVertices259 = 36;
constexpr int GirdleVertices259 = 192;
constexpr int PavilionVertices259 = 31;
constexpr int Facets259 = 211;
constexpr int SidesEntries259 = 1148;

// The sides table and the three facet colour lists (211 codes and the end mark) of both cuts.
extern const std::array<PHINDEX, SidesEntries259> SidesTable259;
extern const std::array<int32_t, Facets259 + 1> FacetColorTable259;
extern const std::array<int32_t, Facets259 + 1> FacetColorTable259_1;
extern const std::array<int32_t, Facets259 + 1> FacetColorTable259_2;
extern const CutVertex VertexNumber259;

// What distinguishes the two cuts: the girdle law, the ring that aims the main pavilion
// facets, the reference half width w, and whether the check orders the facets along the
// girdle edges by azimuth.
struct Variant259 {
    // out[0..95]: upper girdle ring at z = girdle/2, clockwise from +y seen from above;
    // out[96..191]: the same x and y at z = -girdle/2. 0 (nothing written) when the law
    // refuses the record.
    int (*BuildGirdle)(const Twelvefold259Data& d, Point3D out[192]);
    // Six points at z = 0 on the girdle's base curve with half axes ratio x scale and
    // scale, 60 degrees apart from +y. 0 (nothing written) when the law refuses.
    int (*RingPoints)(const Twelvefold259Data& d, Point3D out[6], double scale);
    // w: the girdle's half width on the y axis as the crown and pavilion apexes see it.
    double (*ReferenceHalfWidth)(const Twelvefold259Data& d);
    // Checks the azimuth order of the facets along the upper and lower girdle edges.
    bool checksGirdleEdgeOrder;
};

// RingPoints on the superellipse of exponent n (2: the ellipse):
// R[i] = (ratio scale q cos s, -scale q sin s, 0), s = i x 6.283185307/6 - 1.5707963267946.
void SuperellipseRing259(const Twelvefold259Data& d, Point3D out[6], double scale, double n);

// The working model in units of D. C: table ring 0-11, crown middle ring 12-23, crown down
// ring 24-35. G: upper girdle ring 0-95, lower girdle ring 96-191. P: pavilion up ring
// 0-11, pavilion middle ring 12-23, lower facets ring 24-29, culet 30.
struct Model259 {
    Point3D C[36];
    Point3D G[192];
    Point3D P[31];
    Plane3D crownMain[12];
    Plane3D crownUpper[12];
    Plane3D meridian[24];
    Plane3D pavilionUp[12];
    Plane3D pavilionMain[6];
    Point3D tableProbe;
    double w = 0.0;
    int girdleBuilt = 0;  // BuildGirdle's result
    int ringBuilt = 0;    // RingPoints' result
};

// The crown: zeroed model, girdle, main crown facets, crown rings, upper crown facets,
// table, and the upper girdle edge projected onto the upper girdle facets.
void BuildCrown259(const Twelvefold259Data& d, const Variant259& v, Model259& m);
// The pavilion on a model whose crown is built: culet, pavilion up facets and ring, main
// pavilion facets, lower facets ring, pavilion middle ring and the lower girdle edge.
void BuildPavilion259(const Twelvefold259Data& d, const Variant259& v, Model259& m);

// InitVertex: all 259 vertices in mm. 0, leaving the vertex array as it was, when the
// girdle law refuses the record or a vertex comes out not finite.
int BuildVertices259(DiamondCutting* diam, const Variant259& v);

// IsCorrect after the cut-number test: the range checks in their fixed order, then the
// geometric check.
int CheckRecord259(const DiamondCutting* diam, const Variant259& v);
// The range checks R1 to R18 in their fixed order: the number of the first that refuses
// the record, 0 when all pass.
int FailedRangeCheck259(const Twelvefold259Data& d);
int CheckGeometry259(const Twelvefold259Data& d, const Variant259& v);

// The crown height h_c: the table plane above the girdle's top plane.
double ComputeCrownHeight259(const Twelvefold259Data& d, const Variant259& v);
// Stretch the crown about the girdle's top plane, the pavilion about its bottom plane.
void ScaleCrown259(Twelvefold259Data& d, const Variant259& v, double f);
void ScalePavilion259(Twelvefold259Data& d, const Variant259& v, double f);

// The parameter list, reader and writer of both cuts. The scalers are the cut's own
// wrappers of ScaleCrown259 and ScalePavilion259, as the total-height rules take them.
struct Scalers259 {
    void (*ScaleCrown)(void* data, double factor);
    void (*ScalePavilion)(void* data, double factor);
};
void FillParameterList259(ParameterList* list);
// BX_ParameterInfo: the names (and the format of 19) both cuts give; identifier 4108 takes
// the cut's own name.
void NameParameter259(ParameterInfo* info, const char* deviationName);
int GetParameterValue259(int id, const Twelvefold259Data& d, const Variant259& v, double* value);
int SetParameterValue259(double x, int id, Twelvefold259Data& d, const Variant259& v,
                         const Scalers259& s);

// Parameter identifiers of these cuts beyond the standard ones.
constexpr int IdTotalHeightFixMm = BX_UserParameterPercent;       // 4106 "TotalHeightFix mm"
constexpr int IdLowerFacetsDepth = BX_UserParameterPercent + 1;   // 4107
constexpr int IdDeviation = BX_UserParameterPercent + 2;          // 4108
constexpr int IdCrownDownHeight = BX_UserParameterPercent + 3;    // 4109
constexpr int IdCrownMiddleHeight = BX_UserParameterPercent + 4;  // 4110
constexpr int IdPavilionUpHeight = BX_UserParameterPercent + 5;   // 4111
constexpr int IdPavilionDepth2 = BX_UserParameterPercent + 6;     // 4112
constexpr int IdMainPavilionAngle = BX_UserParameterAngle;        // 4116
constexpr int IdPavilionUpAngle = BX_UserParameterAngle + 1;      // 4117
constexpr int IdSecondDiameter = BX_UserParameterMetric;          // 4136
constexpr int IdTotalHeightMm = BX_UserParameterMetric + 1;       // 4137
constexpr int IdTotalHeightFixPercent = BX_UserParameterMetric + 2;  // 4138 "TotalHeightFix %"
