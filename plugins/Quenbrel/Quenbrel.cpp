// Quenbrel: the twelve-fold cut of 259 vertices and 211 facets with a superellipse girdle,
// between the rhombus, the ellipse and a rounded rectangle as its deviation grows.
#include <cmath>

#include "Shell.h"
#include "Twelvefold259.h"

// ---------------------------------------------------------------------------------
// The record
// ---------------------------------------------------------------------------------

// The layout Sillanor shares, asserted field by field with its definition.
using QuenbrelData = Twelvefold259Data;
static_assert(sizeof(QuenbrelData) == 112);

namespace {

// Angles are the degree values times 1.5707963267946 / 90: 40, 46 and 58 degrees.
constexpr QuenbrelData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.03,
    .deviation = 0.0,
    .crownAngle = 0.6981317007976,
    .table = 0.54,
    .crownDownHeight = 0.08,
    .crownMiddleHeight = 0.1,
    .pavilionDepth = 0.6,
    .lowerFacetsDepth = 0.82,
    .mainPavilionAngle = 0.8028514559172399,
    .pavilionUpAngle = 1.01229096615652,
    .pavilionUpHeight = 0.14,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

// {E5C40298-FA46-4BF1-A59F-8010B60DF2A3}
constexpr CLSID QuenbrelClassId = {0xE5C40298, 0xFA46, 0x4BF1, {0xA5, 0x9F, 0x80, 0x10, 0xB6, 0x0D, 0xF2, 0xA3}};

// ---------------------------------------------------------------------------------
// Builders: the superellipse law
// ---------------------------------------------------------------------------------

// The exponent n = 2 / (1 - deviation) takes deviation in [-1, 0.995): n from 1 (the
// rhombus) through 2 (the ellipse) to 400.
bool ExponentRefused(double deviation) { return deviation < -1 || deviation >= 0.995; }

// The points on |x / (0.5 ratio)|^n + |y / 0.5|^n = 1, clockwise from +y seen from above.
int BuildGirdle(const QuenbrelData& d, Point3D out[192])
{
    if (ExponentRefused(d.deviation)) return 0;
    const double n = 2 / (1 - d.deviation);
    for (int i = 0; i < 96; ++i) {
        const double s = i * 0.06544984694791667 - TruncatedHalfPi;
        const double q = 1 / SafePow(SafePow(std::fabs(std::cos(s)), n) + SafePow(std::fabs(std::sin(s)), n), 1 / n);
        out[i] = Point3D(0.5 * d.ratio * q * std::cos(s), -0.5 * q * std::sin(s), d.girdle * 0.5);
    }
    for (int i = 0; i < 96; ++i) out[96 + i] = Point3D(out[i].x, out[i].y, d.girdle * -0.5);
    return 1;
}

int RingPoints(const QuenbrelData& d, Point3D out[6], double scale)
{
    if (ExponentRefused(d.deviation)) return 0;
    SuperellipseRing259(d, out, scale, 2 / (1 - d.deviation));
    return 1;
}

// Every superellipse of the law passes through (0, 0.5).
double ReferenceHalfWidth(const QuenbrelData&) { return 0.5; }

const Variant259 SuperellipseGirdle = {
    .BuildGirdle = BuildGirdle,
    .RingPoints = RingPoints,
    .ReferenceHalfWidth = ReferenceHalfWidth,
    .checksGirdleEdgeOrder = false,
};

void ScaleCrown(void* data, double f) { ScaleCrown259(*static_cast<QuenbrelData*>(data), SuperellipseGirdle, f); }
void ScalePavilion(void* data, double f)
{
    ScalePavilion259(*static_cast<QuenbrelData*>(data), SuperellipseGirdle, f);
}

// Refuses (0) a deviation the law does not take instead of collapsing the stone.
int BuildVertices(DiamondCutting* diam) { return BuildVertices259(diam, SuperellipseGirdle); }

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------

int CheckRecord(const DiamondCutting* diam) { return CheckRecord259(diam, SuperellipseGirdle); }

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------

void NameParameter(ParameterInfo* info) { NameParameter259(info, "Square deviation"); }

int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    return GetParameterValue259(id, *static_cast<const QuenbrelData*>(diam->data), SuperellipseGirdle, value);
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    return SetParameterValue259(value, id, *static_cast<QuenbrelData*>(diam->data), SuperellipseGirdle,
                                Scalers259{ScaleCrown, ScalePavilion});
}

}  // namespace

// ---------------------------------------------------------------------------------
// The cut
// ---------------------------------------------------------------------------------

const CutDefinition TheCut = {
    .name = "Quenbrel",
    .uid = QuenbrelClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(QuenbrelData),
    .sides = SidesTable259.data(),
    .facetColors = {FacetColorTable259.data(), FacetColorTable259_1.data(), FacetColorTable259_2.data()},
    .symmetryCoefficient = 2,
    .vertexNumber = &VertexNumber259,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = FillParameterList259,
    .NameParameter = NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = BuildVertices,
    .CheckConvex = nullptr,
};
