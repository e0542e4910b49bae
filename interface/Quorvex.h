// Quorvex: the interface between the Gemora viewer and a cut plug-in.
//
// A cut plug-in is a shared library that exports exactly the seven functions declared at
// the end of this file. From a cut's data record it computes the vertices of the stone and
// says which vertices bound each facet. The viewer owns every block it hands to a plug-in;
// the plug-in only fills them. No exception crosses the interface: every export returns 1
// for success and 0 for failure.
//
// Units inside a plug-in: the girdle diameter D in millimetres, other lengths as fractions
// of D, angles in radians. Texts are 8-bit (code page 1251) and NUL-ended.
//
// Every record is packed to 4 bytes: a double after a 32-bit field starts at the next
// multiple of 4. Pointers are 8 bytes on 64-bit Linux, so records that hold pointers are
// larger than their 32-bit sizes; the sizes and offsets of this build are asserted below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Geometry1.h"  // Point3D, the vertex type

// ---------------------------------------------------------------------------------
// Basic types and limits
// ---------------------------------------------------------------------------------

// A 16-byte class identifier.
struct CLSID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

// A vertex index in the sides table; MAXPHINDEX ends the table.
typedef uint16_t PHINDEX;
constexpr PHINDEX MAXPHINDEX = 0xFFFF;

// Limits of the interface as the viewer uses it.
constexpr int QV_MaxCuts = 100;                // cut ids GetCuttingList may return
constexpr int QV_MaxVertices = 1000;           // Point3D entries of DiamondCutting::vertex
constexpr int QV_MaxSidesEntries = 10000;      // sides-table entries read before the end mark
constexpr int QV_FacetColorBufferSize = 1024;  // ints in a facet colour buffer, end mark included
constexpr int QV_FacetColorEnd = 0xFFFF;       // end mark of a facet colour list
constexpr int QV_ParameterListSize = 65536;    // identifiers in the BX_ParameterList buffer
constexpr int QV_HelpTextSize = 32768;         // bytes of the BX_HelpCutText buffer
constexpr int QV_FacetTextSize = 2048;         // bytes of the BX_FacetText buffer
constexpr int QV_FacetNameLength = 19;         // characters of one facet name, NUL excluded
constexpr int QV_MaxFacetNames = 1024;         // facet names read from BX_FacetText
constexpr int QV_CodeTextSize = 148000;        // bytes of the BX_CodeText buffer

#pragma pack(push, 4)

// ---------------------------------------------------------------------------------
// The cut class and its instance
// ---------------------------------------------------------------------------------

// The class record of a cut, written by the plug-in for BX_ClassDiamondCutting. The
// pointers point into the plug-in's static data and stay valid while it is loaded.
struct ClassDiamondCutting {
    int32_t dataSize;       // size in bytes of the cut's data record
    CLSID uid;              // unique identifier of the cut class
    int32_t version;        // version of the cut interface: 1
    const PHINDEX* sides;   // the sides table (see below)
    const char* name;       // name of the cut
    const char* shortname;  // name of the cut's instances
};

// One instance of a cut. The caller (the viewer) allocates the instance and all three
// blocks and frees them; the plug-in writes only `data` (InitDiamond, SetParameter) and
// `vertex` (InitVertex).
struct DiamondCutting {
    ClassDiamondCutting* classDiamond;  // the cut class (the caller's copy)
    void* data;                         // the cut's data record, dataSize bytes
    int32_t dataSize;                   // size of the data record in bytes
    Point3D* vertex;                    // the stone's vertices, in mm (QV_MaxVertices)
};

// Sides table: the facets one after another. Each facet lists the vertex indices of its
// outline counter-clockwise as seen from outside the stone, with its first index repeated
// at the end to close it. MAXPHINDEX where the next facet would begin ends the table. A
// facet's number is its position in the table, from 0.
//
// Facet colour list: one int code per facet in sides-table order, then QV_FacetColorEnd.
// Codes 50 to 99 are fixed colours; any other code c is a grey of level 0.02 c.
//
// Facet-name text (BX_FacetText): the facet names one after another, each NUL-ended, in
// facet-number order; ';' where the next name would begin ends the text. A name holds at
// most QV_FacetNameLength characters; at most QV_MaxFacetNames names are read.
//
// Texts handed over by a plug-in (help text, source text, facet names) write a dollar sign
// for each double quote and an at sign for each number sign, so that they can be kept in
// string literals; the viewer turns them back. (This header names those two characters
// only in words: its own text is shown through the same rule.)

// ---------------------------------------------------------------------------------
// Parameter presentation
// ---------------------------------------------------------------------------------

// Which fields of a ParameterFormat are valid.
enum {
    PF_IOFUNC = 0x01,
    PF_FONT = 0x02,
    PF_DIGIT = 0x04,
    PF_LEFT = 0x08,
    PF_RIGHT = 0x10,
};

// Values of ParameterFormat::ioFunc and ::font (one enumeration).
enum {
    BX_PFPercent = 1,     // percent of D; stored as a fraction (0.6 for 60 %)
    BX_PFAngle = 2,       // angle; stored in radians, shown in degrees
    BX_PFMetric = 3,      // millimetres
    BX_PFNumber = 4,      // a plain number, usually a ratio
    BX_PFFontSystem = 5,  // the standard font
    BX_PFFontSymbol = 6,  // the Symbol font
};

// How a parameter is presented in the viewer's panel.
struct ParameterFormat {
    int32_t state;   // combination of the PF_ flags
    int32_t ioFunc;  // PF_IOFUNC: BX_PFPercent, BX_PFAngle, BX_PFMetric or BX_PFNumber
    int32_t font;    // PF_FONT: BX_PFFontSystem or BX_PFFontSymbol
    int32_t digit;   // PF_DIGIT: digits after the decimal point
    double left;     // PF_LEFT: lower bound in the panel
    double right;    // PF_RIGHT: upper bound in the panel
};

// Standard formats. A ParameterFormat* may carry one of these small negative codes in
// place of an address; the viewer owns one record per code. Make and compare them through
// intptr_t (QV_FormatCode, QV_FormatCodeOf). A null pointer means PFDefault.
enum : intptr_t {
    PFDefault = -1,     // the format of the identifier's default row (PFPercent without one)
    PFPercent = -2,     // percent
    PFAngle = -3,       // angle
    PFMetric = -4,      // millimetres, 3 digits
    PFNumber = -5,      // plain number
    PFAngleS = -6,      // angle, Symbol font
    PFPercentSym = -7,  // percent bounded to -0.99999 .. 0.99999
    PFPercent0 = -8,    // percent with the lower bound 0.00001
};

inline ParameterFormat* QV_FormatCode(intptr_t code) { return reinterpret_cast<ParameterFormat*>(code); }
inline intptr_t QV_FormatCodeOf(const ParameterFormat* format) { return reinterpret_cast<intptr_t>(format); }

// The order in which parameter appraisers evaluate a parameter (different appraisers judge
// different parameters). Only carried, never read. Like a format, it may carry the code
// CLDefault in place of an address.
typedef int32_t* ColorList;
enum : intptr_t {
    CLDefault = -1,  // the default order
};
inline ColorList QV_ColorListDefault() { return reinterpret_cast<ColorList>(intptr_t(CLDefault)); }

// The presentation of one parameter (BX_ParameterInfo). The caller sets `parameter` and
// presets the other fields from its default row; the plug-in writes `name` and, where it
// has one, `format` for an identifier it knows.
struct ParameterInfo {
    int32_t parameter;        // the identifier
    const char* name;         // name shown in the panel (plug-in's static text), or null
    ParameterFormat* format;  // address or standard format code
    ColorList colorList;      // never written by a plug-in
};

// List types of ParameterList. Only BX_FullParameterList is asked and answered.
enum {
    BX_StandardParameterList = 0,
    BX_FullParameterList = 1,
    BX_ReportParameterList = 2,
    BX_StructuredParameterList = 3,
};

// A list of parameters for the panel (BX_ParameterList). The caller owns `pars`; the
// plug-in appends identifiers from position `count` on while count < bufSize.
struct ParameterList {
    int32_t bufSize;   // capacity of pars, in identifiers
    int32_t count;     // identifiers filled so far
    int32_t listType;  // one of the list types above
    int32_t* pars;     // the buffer
};

// ---------------------------------------------------------------------------------
// Optimisation, vertex counts, convexity
// ---------------------------------------------------------------------------------

// The cut described for optimisation (BX_OptimizationInfo).
struct OptimizationInfo {
    const PHINDEX* pRoundModel;   // round-like cuts: vertex indices per level, each level and the
                                  // whole list ended by MAXPHINDEX; otherwise null
    int32_t nIsRound;             // round-like cuts: 1 circles, 0 polyhedron
    int32_t nSymmetryCoeff;       // symmetry coefficient
    const PHINDEX* pCuletPoints;  // culet vertex indices ended by MAXPHINDEX, or null
};

// OptimizationInfo followed by the instance (BX_OptimizationInfo1). The plug-in fills the
// four leading fields as in OptimizationInfo and leaves pDiamondCutting alone.
struct OptimizationInfo1 {
    const PHINDEX* pRoundModel;       // as OptimizationInfo::pRoundModel
    int32_t nIsRound;                 // as OptimizationInfo::nIsRound
    int32_t nSymmetryCoeff;           // as OptimizationInfo::nSymmetryCoeff
    const PHINDEX* pCuletPoints;      // as OptimizationInfo::pCuletPoints
    DiamondCutting* pDiamondCutting;  // set by the caller, or null
};

// Vertex counts of the stone and its parts (BX_VertexNumber), filled by the plug-in.
struct CutVertex {
    int32_t nAll;       // all vertices of the cut
    int32_t nCrown;     // vertices of the crown
    int32_t nGirdle;    // vertices of the girdle
    int32_t nPavilion;  // vertices of the pavilion
};

// Convexity statuses of CutConexityInfo.
enum {
    BX_ConvexityStatusConvex = 0,          // always convex
    BX_ConvexityStatusFixedConcavity = 1,  // only the edges listed in advance may be concave
    BX_ConvexityStatusNonconvex = 2,       // any edge may be concave
    BX_ConvexityStatusLast = 3,
};

// The answer to BX_CheckConvex. The caller owns pConcavityBuf and sets its capacity; the
// plug-in writes the status and, for the fixed-concavity status, the count and as many facet
// pairs as the buffer holds.
struct CutConexityInfo {
    int32_t nConvexityStatus;     // one of the convexity statuses above
    int32_t nConcavityNumber;     // fixed concavity: number of concave edges
    int32_t nOutConcavityBufLen;  // capacity of pConcavityBuf, in pairs (8 bytes each)
    uint32_t* pConcavityBuf;      // per concave edge, the indices of its two facets
};

#pragma pack(pop)

// ---------------------------------------------------------------------------------
// The material description handed to a plug-in with BX_MaterialDescription
// ---------------------------------------------------------------------------------

// Owned by the viewer; lives as long as the plug-in stays loaded, so a plug-in may keep the
// pointer. The virtual operations are in slot order and there is no destructor among them.
// pDiamond may be null: then the defaults of the material are answered, otherwise the values
// of that stone.
class IMaterialDescription {
public:
    // The version of this interface the host implements: 1.
    virtual int GetInterfaceVersion() const { return 1; }
    // Version 1:
    // The refraction coefficient of the medium.
    virtual double GetRefractCoefficient(DiamondCutting* pDiamond) const = 0;
    // The density of the material.
    virtual double GetDensity(DiamondCutting* pDiamond) const = 0;
    // The stone's weight in carats into dblWeight; false (dblWeight untouched) when it has
    // none.
    virtual bool GetWeight(double& dblWeight, DiamondCutting* pDiamond) const = 0;
    // The weight rounded the way the host rounds it.
    virtual double WorkWeight(double dblWeight, DiamondCutting* pDiamond) const = 0;
};

// An output-string callback (BX_OutputStringInterface). Nothing in the system uses it.
extern "C" {
typedef int (*PrintfFuncType)(const char* format, ...);
}

// ---------------------------------------------------------------------------------
// Queries of GetCuttingInfo (`flavor`). A query the plug-in does not answer returns 0 and
// leaves the caller's record unchanged.
// ---------------------------------------------------------------------------------
enum {
    BX_ClassDiamondCutting = 0x100,    // ClassDiamondCutting*: fill all six fields
    BX_OptimizationInfo = 0x101,       // OptimizationInfo*
    BX_CheckConvex = 0x102,            // CutConexityInfo*
    BX_ParameterInfo = 0x103,          // ParameterInfo*, `parameter` set by the caller
    BX_ParameterList = 0x104,          // ParameterList*: append the cut's identifiers
    BX_DataVersion = 0x105,            // not used
    BX_OptimizationInfo1 = 0x106,      // OptimizationInfo1*: the four leading fields
    BX_OptimizationModelInfo = 0x107,  // not used
    BX_OptimizationModelData = 0x108,  // not used
    BX_MaterialDescription = 0x109,    // IMaterialDescription* (the object itself)
    BX_OriginalClassId = 0x10A,        // CLSID*: not used
    BX_FacetColor = 0x555,             // int[QV_FacetColorBufferSize]: first colour list
    BX_VertexNumber = 0x556,           // CutVertex*
    BX_HelpCutText = 0x557,            // char[QV_HelpTextSize]: help text, NUL-ended
    BX_FacetText = 0x558,              // char[QV_FacetTextSize]: facet names
    BX_CodeText = 0x559,               // char[QV_CodeTextSize]: source text, NUL-ended
    BX_FacetColor1 = 0x55A,            // int[QV_FacetColorBufferSize]: second colour list
    BX_FacetColor2 = 0x55B,            // int[QV_FacetColorBufferSize]: third colour list
    BX_OutputStringInterface = 0x7FFF, // PrintfFuncType: not used
};

// ---------------------------------------------------------------------------------
// Parameter identifiers
// ---------------------------------------------------------------------------------

// Standard identifiers. Lengths are fractions of D unless marked mm; angles radians.
enum {
    FirstParameter = 0,  // code relies on it being >= 0
    GirdleDiameter,      // 1: D, mm
    GirdleHeight,        // girdle thickness at the narrow place
    UpAngle,             // crown angle
    DownAngle,           // pavilion angle
    UpHeight,
    DownHeight,
    Crown,               // table diameter
    GirdleMaxDir,
    GirdleMinDir,
    GirdleRatio,         // 10
    SideCrown,
    SideUp,
    SideDown,
    SideGirdle,
    SidePlaneNumber,
    GirdlePlaneMedium,
    BasicPlanes,
    Pavilion,
    FullHeight,
    UpAngleLevel0,       // 20
    UpAngleLevel1,
    UpAngleLevel2,
    DownAngleLevel0,
    DownAngleLevel1,
    DownAngleLevel2,
    UpCleanLevel1,
    UpCleanLevel2,
    UpCleanLevel3,
    DownCleanLevel1,
    DownCleanLevel2,     // 30
    DownCleanLevel3,
    AlternateDiameter,
    GirdleAngle,
    GirdleAdvRatio,
    GirdleMinPlanes,     // girdle facets at the narrow place
    GirdleMaxPlanes,     // girdle facets at the wide place
    GirdleHeight_GIA,    // girdle thickness at the wide place
    UpHeight_GIA,        // crown height
    DownHeight_GIA,      // pavilion height
    Culet,               // 40: culet size
    UpSquare,            // deviation of the crown facet pattern from a square
    GirdleDeviation,     // deviation of the girdle outline from an ellipse
    UpAngle_uHFix,       // crown angle with the crown height fixed
    UpAngle_DpFix,       // crown angle with the table fixed
    UpAngle_UpHeight,    // for optimisation only
    Kozibe,
    FishEye,
    DownHeight_GIA_giFix,  // pavilion height with the girdle fixed
    UpAngle_uHgiFix,       // crown angle with crown height and girdle fixed
    StarToCleanRatio,      // 50: length of the star facet to the main facet
    ThirdDiameter,
    Culet_mm,              // culet size, mm
    GirdleHeight_mm,       // girdle thickness class, mm
    FishEyeAngle,
    Spread,                // visual size relative to weight
    StretchX,
    StretchY,
    StretchZ,
    StretchAll,
    LowerFacetLengthGIA,   // 60: not implemented
    CrownAngleMin,         // 61 to 66: computed from the actual facets, read-only
    CrownAngleMax,
    CrownAngleAvg,
    PavilionAngleMin,
    PavilionAngleMax,
    PavilionAngleAvg,
    UpCornerAngleLevel0,   // slopes of the corner facets of a radiant-type cut
    UpCornerAngleLevel1,
    DownCornerAngleLevel0,
    Heart_vLh,             // 70: heart cut: shift of the widest place
    Heart_dSquare,         // deviation of the crown pattern from a square
    Heart_vp,              // angle at the pear's nose
    Heart_pearRt,          // elongation of the pear
    Heart_facetAngle,      // extra turn of a crown facet along the girdle
    CuletOffsetX,          // horizontal offsets of culet and table relative to the girdle
    CuletOffsetY,
    TableOffsetX,
    TableOffsetY,
    CuletOffsetRadius,
    CuletOffsetAzimuth,    // 80
    UpperAngleAzimuth,     // azimuth of the crown mains
    HalvesAngleAzimuth,    // azimuth of the pavilion mains
    GirdleHeightBzlMax,    // girdle height at the wide and narrow places
    GirdleHeightBzlMin,
    GirdleHeightValMax,
    GirdleHeightValMin,
    SpreadAGS,
    VirtualCuletOffsetX,
    VirtualCuletOffsetY,
    VirtualCuletOffsetRadius,   // 90: degrees
    VirtualCuletOffsetAzimuth,
    GirdleRatioOffsetX,         // shift of the girdle ratio towards the x or y axis
    GirdleRatioOffsetY,
    QV_StandardParameterCount   // 94: not an identifier
};

// Identifiers a parameter host reads by meaning.
enum {
    BX_Diameter = 1,            // diameter of the stone, mm
    BX_CrownAngle_Table = 3,    // crown angle; setting it keeps the table diameter
    BX_PavilionAngle = 4,
    BX_TableDiameter = 7,
    BX_GirdleRatio = 10,        // length to width
    BX_LowerFacets = 18,        // level of the lower pavilion facets, fraction of the pavilion depth
    BX_TotalHeight = 19,
    BX_AlternateDiameter = 32,  // mm
    BX_GirdleThickness = 37,
    BX_CrownHeight = 38,
    BX_Culet = 40,
    BX_CrownAngle = 43,         // crown angle; setting it keeps the crown height
    BX_PavilionDepth = 48,
    BX_CuletX = 56,             // shift of the culet along the main diameter
    BX_CuletY = 57,             // shift of the culet across it
    BX_SpreadAGS = 87,
};

// User identifiers. This system builds with parameter version 2.
#define BX_PARAMETERS_VERSION 2
enum {
    BX_PARAMETERS_START_V1 = 100,
    BX_PARAMETERS_START_V2 = 0x1000,
#if defined(BX_PARAMETERS_VERSION) && BX_PARAMETERS_VERSION != 1
    BX_PARAMETERS_START = BX_PARAMETERS_START_V2,
#else
    BX_PARAMETERS_START = BX_PARAMETERS_START_V1,
#endif
    BX_UserParameter = BX_PARAMETERS_START,            // 4096..4105: no default presentation
    BX_UserParameterPercent = BX_UserParameter + 10,   // 4106..4115: percent of D
    BX_UserParameterAngle = BX_UserParameter + 20,     // 4116..4125: angle
    BX_UserParameterNumber = BX_UserParameter + 30,    // 4126..4135: number (ratio)
    BX_UserParameterMetric = BX_UserParameter + 40,    // 4136..4145: millimetres
    BX_UserParameterOther = BX_UserParameter + 50,     // 4146..4175: no default presentation
    BX_EndOfUserParameter = BX_UserParameter + 1000,   // 5096: the last allowable user identifier
    BX_QualityDefault,                                 // 5097: not used
    BX_QualityLast,                                    // 5098: not used
};

// ---------------------------------------------------------------------------------
// The seven exports
// ---------------------------------------------------------------------------------
// `cut` is a cut identifier as returned by GetCuttingList. The caller owns every block it
// passes; a plug-in keeps no pointer into them after the call returns (the material
// description handed over with BX_MaterialDescription excepted). Every export returns 1 for
// success and 0 for failure and lets no exception escape. Values cross GetParameter and
// SetParameter in the plug-in's units: mm parameters in mm, other lengths as fractions of D,
// angles in radians, percent parameters as fractions (0.6 for 60 %).

extern "C" {
// Writes at most n cut identifiers into the caller's buffer cuts and returns their number;
// n <= 0 gives 0 and writes nothing.
typedef int (*fnCuttingList)(int* cuts, int n);
// Answers one query (flavor, see the query list above) for cut by filling the caller's record
// at data; 0 when the query is not answered, and then the record is left as it was.
typedef int (*fnCuttingInfo)(void* data, int cut, int flavor);
// Writes the cut's default data record (dataSize bytes) into diam->data; nothing else.
typedef int (*fnInitDiamond)(DiamondCutting* diam, int cut);
// Computes the vertices from diam->data into diam->vertex, in mm.
typedef int (*fnInitVertex)(DiamondCutting* diam, int cut);
// 1 when the data record gives a valid stone. Writes neither the record nor the vertices.
typedef int (*fnIsCorrect)(DiamondCutting* diam, int cut);
// value[i] = parameter param[i] for i < nparams; 0 at the first identifier the cut does not
// know (the values before it stay written). Changes nothing but value.
typedef int (*fnGetParameter)(double* value, int* param, int nparams, DiamondCutting* diam, int cut);
// Stores value[i] as parameter param[i] into diam->data, with the cut's derived conversions;
// 0 at the first identifier the cut refuses (the settings before it stay made).
typedef int (*fnSetParameter)(double* value, int* param, int nparams, DiamondCutting* diam, int cut);

#if defined(__GNUC__)
#define QUORVEX_EXPORT __attribute__((visibility("default")))
#else
#define QUORVEX_EXPORT
#endif

QUORVEX_EXPORT int GetCuttingList(int* cuts, int n);
QUORVEX_EXPORT int GetCuttingInfo(void* data, int cut, int flavor);
QUORVEX_EXPORT int InitDiamond(DiamondCutting* diam, int cut);
QUORVEX_EXPORT int InitVertex(DiamondCutting* diam, int cut);
QUORVEX_EXPORT int IsCorrect(DiamondCutting* diam, int cut);
QUORVEX_EXPORT int GetParameter(double* value, int* param, int nparams, DiamondCutting* diam, int cut);
QUORVEX_EXPORT int SetParameter(double* value, int* param, int nparams, DiamondCutting* diam, int cut);
}

// ---------------------------------------------------------------------------------
// Layout of this build
// ---------------------------------------------------------------------------------
static_assert(sizeof(CLSID) == 16);
static_assert(sizeof(Point3D) == 24);
static_assert(sizeof(ClassDiamondCutting) == 4 + 16 + 4 + 3 * sizeof(void*));
static_assert(offsetof(ClassDiamondCutting, uid) == 4);
static_assert(offsetof(ClassDiamondCutting, version) == 20);
static_assert(offsetof(ClassDiamondCutting, sides) == 24);
static_assert(offsetof(ClassDiamondCutting, name) == 24 + sizeof(void*));
static_assert(offsetof(ClassDiamondCutting, shortname) == 24 + 2 * sizeof(void*));
static_assert(offsetof(DiamondCutting, data) == sizeof(void*));
static_assert(offsetof(DiamondCutting, dataSize) == 2 * sizeof(void*));
static_assert(offsetof(DiamondCutting, vertex) == 2 * sizeof(void*) + 4);
static_assert(sizeof(DiamondCutting) == 3 * sizeof(void*) + 4);
static_assert(sizeof(ParameterFormat) == 32);
static_assert(offsetof(ParameterFormat, left) == 16);
static_assert(offsetof(ParameterFormat, right) == 24);
static_assert(offsetof(ParameterInfo, name) == 4);
static_assert(offsetof(ParameterInfo, format) == 4 + sizeof(void*));
static_assert(offsetof(ParameterInfo, colorList) == 4 + 2 * sizeof(void*));
static_assert(sizeof(ParameterInfo) == 4 + 3 * sizeof(void*));
static_assert(offsetof(ParameterList, pars) == 12);
static_assert(sizeof(ParameterList) == 12 + sizeof(void*));
static_assert(offsetof(OptimizationInfo, nIsRound) == sizeof(void*));
static_assert(offsetof(OptimizationInfo, pCuletPoints) == sizeof(void*) + 8);
static_assert(sizeof(OptimizationInfo) == 2 * sizeof(void*) + 8);
static_assert(offsetof(OptimizationInfo1, pDiamondCutting) == 2 * sizeof(void*) + 8);
static_assert(sizeof(OptimizationInfo1) == 3 * sizeof(void*) + 8);
static_assert(sizeof(CutVertex) == 16);
static_assert(offsetof(CutConexityInfo, pConcavityBuf) == 12);
static_assert(sizeof(CutConexityInfo) == 12 + sizeof(void*));
