// The plug-in shell: what every cut plug-in shares. The shell implements the seven exports
// once; a plug-in supplies only its own tables and routines through one CutDefinition,
// named TheCut, which the shell's exports read.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "Quorvex.h"

// Largest data record the shell handles (it keeps a copy on the stack while a writer runs).
constexpr int ShellMaxDataSize = 1024;

// One cut: its identity, tables and roles. Null optional roles are queries the cut does
// not answer.
struct CutDefinition {
    const char* name;               // the cut's name; also its shortname
    CLSID uid;                      // class identifier
    const void* defaultData;        // DefaultData: copied whole by InitDiamond
    int32_t dataSize;               // sizeof the cut's data record
    const PHINDEX* sides;           // SidesTable
    const int32_t* facetColors[3];  // FacetColorTable, ...1, ...2; null where the cut has none
    int32_t symmetryCoefficient;    // answer of BX_OptimizationInfo1
    const CutVertex* vertexNumber;  // answer of BX_VertexNumber; null: not answered
    bool answersMaterial;           // answers BX_MaterialDescription (the shell keeps the pointer)
    bool initVertexTestsCut;        // InitVertex refuses a cut number other than 1

    // Appends the cut's identifiers in its order (use AppendParameters).
    void (*FillParameterList)(ParameterList* list);
    // BX_ParameterInfo: writes name (and format) for the identifiers the cut names.
    void (*NameParameter)(ParameterInfo* info);
    // One parameter's value, read or derived from diam->data; 0 for an unknown identifier
    // (value untouched). Never changes the record.
    int (*GetParameterValue)(int id, const DiamondCutting* diam, double* value);
    // Stores one parameter into diam->data; 0 for an identifier or value the cut refuses.
    int (*SetParameterValue)(double value, int id, DiamondCutting* diam);
    // The cut's range checks in their fixed order, then its geometric check: 1 valid.
    // Reads the record only.
    int (*CheckRecord)(const DiamondCutting* diam);
    // Builds diam->vertex from diam->data, coordinates in mm; 1 on success.
    int (*BuildVertices)(DiamondCutting* diam);
    // Optional BX_CheckConvex answer; null: not answered.
    int (*CheckConvex)(CutConexityInfo* info);
};

// Defined by each plug-in.
extern const CutDefinition TheCut;

// BX_CheckConvex answers a cut hands the shell as TheCut.CheckConvex.
// 1, nothing written: the viewer's own convexity test judges the stone.
int AnswerConvexityUnjudged(CutConexityInfo* info);
// 1, with the fixed-concavity status and the one edge the cut declares concave in advance,
// between facets a and b (written when the caller's buffer holds an edge).
int AnswerOneConcaveEdge(CutConexityInfo* info, uint32_t a, uint32_t b);

// x to the power y for the girdle and ring laws: 1 for y == 0, 0 for x == 0, 0 where
// y ln x falls below ln 1e-300, else exp(y ln x). Callers pass x >= 0.
double SafePow(double x, double y);

// Appends ids[0..n) to list->pars while count < bufSize; the rest is dropped silently.
void AppendParameters(ParameterList* list, const int* ids, int n);

// Copies a facet colour list through its end mark into a caller's buffer of
// QV_FacetColorBufferSize ints, never past that buffer even when the end mark is missing.
int CopyFacetColors(const int32_t* table, int32_t* out);

// True when a writer turned a finite double of the record into one that is not finite.
// The shell's SetParameter judges every write by it (and then puts the record back and
// answers 0); a cut that commits through WriteOnCopy (CutToolkit.h) has its writes judged
// by it a first time on its copy.
bool LostFiniteness(const void* before, const void* after, int dataSize);

// True when every double of a data record (from byte 8 on) is a finite number.
bool RecordIsFinite(const void* data, int dataSize);
// True when all n points are finite.
bool PointsAreFinite(const Point3D* points, int n);
// True when every value is finite (the measures a check compares, which a NaN would pass).
bool AllFinite(std::initializer_list<double> values);

// ---------------------------------------------------------------------------------
// Recurring parameter identifiers and row names. The standard ones (BX_Diameter = 1,
// BX_GirdleRatio = 10, BX_TotalHeight = 19 ...) are Quorvex.h's; these user identifiers mean
// the same in most cuts. A cut that gives one of them another meaning names its own.
// ---------------------------------------------------------------------------------
constexpr int IdTotalHeightFixMm = BX_UserParameterPercent;          // 4106: fraction written, mm kept
constexpr int IdSecondDiameter = BX_UserParameterMetric;             // 4136: ratio x D, mm
constexpr int IdTotalHeightMm = BX_UserParameterMetric + 1;          // 4137: total height, mm
constexpr int IdTotalHeightFixPercent = BX_UserParameterMetric + 2;  // 4138: mm written, fractions kept

// The row names the cuts give them ("Fix mm": the height in mm stays; "Fix %": the fractions stay).
constexpr char RowTotalHeightPercent[] = "Total Height %";
constexpr char RowTotalHeightMm[] = "Total Height mm";
constexpr char RowTotalHeightFixPercent[] = "TotalHeightFix %";
constexpr char RowTotalHeightFixMm[] = "TotalHeightFix mm";
constexpr char RowSecondDiameter[] = "Second diameter";
constexpr char RowSecDiameter[] = "Sec. diameter";  // the shorter name some cuts give 4136

// Names the height rows most cuts share: BX_TotalHeight (with the percent format),
// IdTotalHeightMm, IdTotalHeightFixPercent, IdTotalHeightFixMm and IdSecondDiameter. False,
// info untouched, for any other identifier.
bool NameHeightRow(ParameterInfo* info);

// ---------------------------------------------------------------------------------
// Recurring parameter rules. A cut calls them from its writer with its own fields. Each
// returns 1 when the value was stored or ignored (most ignore values below WriteThreshold),
// and 0, leaving every field as it was, where it would divide by zero or where it refuses
// what its comment says. Not every rule tests what it stores: FractionTimesD stores what a
// v that is infinite or not a number gives, GirdleTimesInverseByZero what a v that is not a
// number gives, and a scaling can overflow. The write commit catches those: WriteOnCopy,
// and behind it the shell's SetParameter, refuse a write that leaves a field not finite
// where a finite one stood.
// ---------------------------------------------------------------------------------

// Writers ignore (and accept with 1) height and length values below this.
constexpr double WriteThreshold = 1e-6;

// A scale factor or divisor a writer can use: finite and not zero.
inline bool Usable(double x) { return std::isfinite(x) && x != 0.0; }

// The height fields of a cut, as the total-height rules see them.
struct HeightRules {
    double* diameter;  // D, mm
    double* girdle;    // girdle thickness, fraction of D
    double total;      // crown height + girdle + pavilion depth, fraction of D
    void* data;        // the cut's record, handed to the scalers
    // Null only where the cut calls no rule but FixPercentRule::OverTotal, which moves D alone.
    void (*ScaleCrown)(void* data, double factor);
    void (*ScalePavilion)(void* data, double factor);
};

// BX_TotalHeight: the total height as a fraction of D becomes v (heights scaled, D kept).
int SetTotalHeight(const HeightRules& h, double v);
// IdTotalHeightMm: the same with v in mm.
int SetTotalHeightMm(const HeightRules& h, double v);

// IdTotalHeightFixMm: the total height in mm stays, its fraction becomes v: D grows by
// b = total / v, then the crown, the pavilion and the girdle shrink by 1 / b. The cuts
// shrink the girdle in one of two orders (they round differently), and one refuses less:
enum class FixMmRule {
    GirdleOverFactor,          // girdle / b; refused where b or 1 / b is 0 or not finite
    GirdleTimesInverse,        // girdle x (1 / b); refused likewise
    GirdleTimesInverseByZero,  // girdle x (1 / b); refused only where b is 0
};
int SetTotalHeightFixMm(const HeightRules& h, double v, FixMmRule rule);

// IdTotalHeightFixPercent: the fractions stay and D follows, so that the total height T
// comes to v mm. The cuts compute the new D in one of two ways (they round differently)
// and refuse different records besides a D or T of 0; each keeps its own:
enum class FixPercentRule {
    OverTotal,                   // v / T; no value ignored; refused unless the new D is finite and above 0
    FractionTimesD,              // ((v / D) / T) x D; refused where D or T is 0
    FractionTimesDFinite,        // the same, also refused where the new D is not finite
    FractionTimesDFiniteInputs,  // the same, refused where D or T (not the new D) is not finite
};
int SetTotalHeightFixPercent(const HeightRules& h, double v, FixPercentRule rule);

// IdSecondDiameter: ratio = v / D.
int SetSecondDiameter(double v, double diameter, double* ratio);
// BX_CrownAngle: the crown angle becomes v and the table moves so that the crown height
// stays. Ignored for v not above 1e-6.
int SetCrownAngleKeepHeight(double v, double* crownAngle, double* table);
// A height the cut rescales rather than stores (BX_PavilionDepth, BX_CrownHeight) becomes v:
// Scale(data, v / height). Ignored for v below 1e-6; refused where height or the factor is
// 0 or not finite.
int SetHeightByScale(double v, double height, void* data, void (*Scale)(void*, double));
