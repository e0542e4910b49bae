// Sillanor: the twelve-fold cut of 259 vertices and 211 facets with a wavy girdle, whose
// radius swings twelve times round the stone.
#include <cmath>

#include "Shell.h"
#include "Twelvefold259.h"

// ---------------------------------------------------------------------------------
// The record
// ---------------------------------------------------------------------------------

// The layout Quenbrel shares, asserted field by field with its definition.
using SillanorData = Twelvefold259Data;
static_assert(sizeof(SillanorData) == 112);

namespace {

// Angles are the degree values times 1.5707963267946 / 90: 40, 46 and 58 degrees.
constexpr SillanorData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.03,
    .deviation = 0.016,
    .crownAngle = 0.6981317007976,
    .table = 0.54,
    .crownDownHeight = 0.08,
    .crownMiddleHeight = 0.1,
    .pavilionDepth = 0.6,
    .lowerFacetsDepth = 0.82,
    .mainPavilionAngle = 0.8028514559172399,
    .pavilionUpAngle = 1.01229096615652,
    .pavilionUpHeight = 0.12,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

// {CCE1B2CF-91B6-43EA-8427-B6FC1B4CD743}
constexpr CLSID SillanorClassId = {0xCCE1B2CF, 0x91B6, 0x43EA, {0x84, 0x27, 0xB6, 0xFC, 0x1B, 0x4C, 0xD7, 0x43}};

// ---------------------------------------------------------------------------------
// Builders: the wavy law
// ---------------------------------------------------------------------------------

// r = 0.5 / (deviation cos 12t + 1): 0.5 / (1 + deviation) at the sector centres 8k,
// 0.5 / (1 - deviation) between them. t starts a little short of pi/2 (on +y) and runs
// clockwise seen from above.
int BuildGirdle(const SillanorData& d, Point3D out[192])
{
    for (int i = 0; i < 96; ++i) {
        const double t = TruncatedHalfPi - i * 0.06544984694978735;
        const double r = 0.5 / (d.deviation * std::cos(12 * t) + 1);
        out[i] = Point3D(d.ratio * r * std::cos(t), r * std::sin(t), d.girdle * 0.5);
    }
    for (int i = 0; i < 96; ++i) out[96 + i] = Point3D(out[i].x, out[i].y, d.girdle * -0.5);
    return 1;
}

// The main pavilion facets aim at the plain ellipse, whatever the wave.
int RingPoints(const SillanorData& d, Point3D out[6], double scale)
{
    const double n = 2 / (1 - 0.0);
    SuperellipseRing259(d, out, scale, n);
    return 1;
}

// The wavy girdle's y at its first point, 0.5 / (1 + deviation) to rounding.
double GirdleHalfWidthY(const SillanorData& d)
{
    return std::sin(TruncatedHalfPi) * 0.5 / (std::cos(18.8495559215352) * d.deviation + 1);
}

const Variant259 WavyGirdle = {
    .BuildGirdle = BuildGirdle,
    .RingPoints = RingPoints,
    .ReferenceHalfWidth = GirdleHalfWidthY,
    .checksGirdleEdgeOrder = true,
};

void ScaleCrown(void* data, double f) { ScaleCrown259(*static_cast<SillanorData*>(data), WavyGirdle, f); }
void ScalePavilion(void* data, double f) { ScalePavilion259(*static_cast<SillanorData*>(data), WavyGirdle, f); }

int BuildVertices(DiamondCutting* diam) { return BuildVertices259(diam, WavyGirdle); }

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------

// Besides the shared checks, the facets along both girdle edges must turn in order.
int CheckRecord(const DiamondCutting* diam) { return CheckRecord259(diam, WavyGirdle); }

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------

void NameParameter(ParameterInfo* info) { NameParameter259(info, "Girdle deviation"); }

int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    return GetParameterValue259(id, *static_cast<const SillanorData*>(diam->data), WavyGirdle, value);
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    return SetParameterValue259(value, id, *static_cast<SillanorData*>(diam->data), WavyGirdle,
                                Scalers259{ScaleCrown, ScalePavilion});
}

}  // namespace

// ---------------------------------------------------------------------------------
// The cut
// ---------------------------------------------------------------------------------

const CutDefinition TheCut = {
    .name = "Sillanor",
    .uid = SillanorClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(SillanorData),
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
