// A box-shaped test plug-in for the main window's tests, written against the seven exports
// directly. It lists a row of every presentation the panel knows (mm, number, degree,
// percent, an unnamed Culet X, a read-only row and a hidden standard parameter) and two cuts.
// A "fail mode" row makes it misbehave on purpose; compile definitions take away its colours
// (PROBE_NO_COLORS) or vertex counts (PROBE_NO_VERTEX_NUMBER), add a help text (PROBE_HELP)
// or a help and a source text (PROBE_TEXTS),
// start it flat, with no volume (PROBE_FLAT), or make it refuse its InitDiamond, so that it
// fails to load after it has handed over its texts (PROBE_REFUSE_INIT).
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "Quorvex.h"

namespace {

#pragma pack(push, 4)
struct ProbeData {
    int32_t recordVersion;
    int32_t reserved;
    double diameter;  // 1, mm
    double ratio;     // 10
    double height;    // 4126: height over D; InitVertex fails above 4 (after writing the
                      // vertices), IsCorrect refuses above 5
    double tilt;      // 4116, radians: IsCorrect refuses above 45 degrees
    double share;     // 4106, fraction: IsCorrect refuses above 0.5
    double culetX;    // 56, fraction: carried only
    double girdle;    // 37: readable but not listed
    double failMode;  // 4127: 0 sound, 2 height unreadable, 3 every write refused, 4 every
                      // second write of another row refused, 5 the same stored first
};
#pragma pack(pop)
static_assert(sizeof(ProbeData) == 72);

constexpr int HeightId = BX_UserParameterNumber;       // 4126
constexpr int FailModeId = BX_UserParameterNumber + 1;  // 4127
constexpr int TiltId = BX_UserParameterAngle;           // 4116
constexpr int ShareId = BX_UserParameterPercent;        // 4106

#ifdef PROBE_FLAT
constexpr double DefaultHeight = 0.0;
#else
constexpr double DefaultHeight = 1.0;
#endif

constexpr PHINDEX SidesTable[] = {
    4, 5, 6, 7, 4, 0, 3, 2, 1, 0, 0, 1, 5, 4, 0, 2, 3, 7, 6, 2, 0, 4, 7, 3, 0, 1, 2, 6, 5, 1, MAXPHINDEX,
};
constexpr CLSID ProbeId = {0x0badc0de, 0x1234, 0x5678, {0x9a, 0xbc, 0xde, 0xf0, 0x01, 0x23, 0x45, 0x67}};
constexpr int Listed[] = {BX_Diameter, BX_GirdleRatio, HeightId, TiltId, ShareId, BX_CuletX, BX_TotalHeight, FailModeId};

int writeCount = 0;  // mode 4 only: a deliberately stateful plug-in

ProbeData& Record(DiamondCutting* d) { return *static_cast<ProbeData*>(d->data); }

bool Read(const ProbeData& r, int id, double* v)
{
    switch (id) {
    case BX_Diameter: *v = r.diameter; return true;
    case BX_GirdleRatio: *v = r.ratio; return true;
    case HeightId:
        if (r.failMode == 2) return false;
        *v = r.height;
        return true;
    case TiltId: *v = r.tilt; return true;
    case ShareId: *v = r.share; return true;
    case BX_CuletX: *v = r.culetX; return true;
    case BX_TotalHeight: *v = r.height; return true;
    case BX_GirdleThickness: *v = r.girdle; return true;
    case FailModeId: *v = r.failMode; return true;
    default: return false;
    }
}

bool Store(ProbeData& r, int id, double v)
{
    switch (id) {
    case BX_Diameter: r.diameter = v; return true;
    case BX_GirdleRatio: r.ratio = v; return true;
    case HeightId: r.height = v; return true;
    case TiltId: r.tilt = v; return true;
    case ShareId: r.share = v; return true;
    case BX_CuletX: r.culetX = v; return true;
    case BX_GirdleThickness: r.girdle = v; return true;
    default: return false;  // the total height among them: a read-only row
    }
}

bool Write(ProbeData& r, int id, double v)
{
    if (id == FailModeId) {
        r.failMode = v;
        writeCount = 0;
        return true;
    }
    if (r.failMode == 3) return false;
    const bool refused = (r.failMode == 4 || r.failMode == 5) && ++writeCount % 2 == 0;
    if (refused && r.failMode == 4) return false;
    return Store(r, id, v) && !refused;
}

}  // namespace

extern "C" {

QUORVEX_EXPORT int GetCuttingList(int* cuts, int n)
{
    int count = 0;
    for (int id : {1, 2})
        if (count < n) cuts[count++] = id;
    return count;
}

QUORVEX_EXPORT int GetCuttingInfo(void* data, int cut, int flavor)
{
    if (cut != 1 && cut != 2) return 0;
    switch (flavor) {
    case BX_ClassDiamondCutting: {
        auto* c = static_cast<ClassDiamondCutting*>(data);
        c->dataSize = sizeof(ProbeData);
        c->uid = ProbeId;
        c->version = 1;
        c->sides = SidesTable;
        c->name = cut == 1 ? "Probe" : "Probe two";
        c->shortname = "Probe";
        return 1;
    }
    case BX_ParameterList: {
        auto* list = static_cast<ParameterList*>(data);
        if (list->listType != BX_FullParameterList) return 0;
        for (int id : Listed)
            if (list->count < list->bufSize) list->pars[list->count++] = id;
        return 1;
    }
    case BX_ParameterInfo: {
        auto* info = static_cast<ParameterInfo*>(data);
        if (info->parameter == HeightId)
            info->name = "Height";
        else if (info->parameter == TiltId)
            info->name = "Tilt";
        else if (info->parameter == ShareId)
            info->name = "Share";
        else if (info->parameter == BX_TotalHeight)
            info->name = "Total height";
        else if (info->parameter == FailModeId)
            info->name = "Fail mode";
        else if (info->parameter == BX_CuletX)
            info->name = nullptr;
        return 1;
    }
    case BX_OptimizationInfo1: {
        auto* info = static_cast<OptimizationInfo1*>(data);
        info->nSymmetryCoeff = 4;
        return 1;
    }
#ifndef PROBE_NO_COLORS
    case BX_FacetColor: {
        const int32_t codes[] = {50, 51, 52, 53, 54, 55, QV_FacetColorEnd};
        std::memcpy(data, codes, sizeof codes);
        return 1;
    }
#endif
#ifndef PROBE_NO_VERTEX_NUMBER
    case BX_VertexNumber:
        *static_cast<CutVertex*>(data) = {8, 4, 0, 4};
        return 1;
#endif
#ifdef PROBE_HELP
    case BX_HelpCutText:
        std::strcpy(static_cast<char*>(data), "A box.");
        return 1;
#endif
#ifdef PROBE_TEXTS
    // Stored with the interface's escapes: '$' for '"', '@' for '#'.
    case BX_HelpCutText:
        std::strcpy(static_cast<char*>(data), "** Facets **\r\nCrown and crown, $Table$.\r\n");
        return 1;
    case BX_CodeText:
        std::strcpy(static_cast<char*>(data), "@include $Box.h$\r\nint X = 1; // the box\r\n");
        return 1;
#endif
    default:
        return 0;
    }
}

QUORVEX_EXPORT int InitDiamond(DiamondCutting* d, int cut)
{
#ifdef PROBE_REFUSE_INIT
    return 0;
#endif
    Record(d) = {1, 0, 6.0, 1.0, cut == 2 ? 0.5 : DefaultHeight, 0.6981317007976, 0.25, 0.0, 0.02, 0.0};
    return 1;
}

QUORVEX_EXPORT int InitVertex(DiamondCutting* d, int)
{
    const ProbeData& r = Record(d);
    const double hx = r.diameter * r.ratio / 2, hy = r.diameter / 2, hz = r.diameter * r.height / 2;
    for (int i = 0; i < 8; ++i) {
        const bool right = i == 1 || i == 2 || i == 5 || i == 6;
        const bool back = i == 2 || i == 3 || i == 6 || i == 7;
        d->vertex[i] = Point3D(right ? hx : -hx, back ? hy : -hy, i >= 4 ? hz : -hz);
    }
    // The failure comes after the vertices are written: the host must build them again.
    return r.height > 4.0 ? 0 : 1;
}

QUORVEX_EXPORT int IsCorrect(DiamondCutting* d, int)
{
    const ProbeData& r = Record(d);
    // Tilt and share are refused above 45 degrees and 50 %, so that steps on an angle and a
    // percent row can be held.
    return r.diameter > 0 && r.ratio > 0 && r.ratio <= 10 && r.height > 0 && r.height <= 5 &&
                   r.tilt <= 0.7853981633974483 && r.share <= 0.5
               ? 1
               : 0;
}

QUORVEX_EXPORT int GetParameter(double* value, int* param, int n, DiamondCutting* d, int)
{
    for (int i = 0; i < n; ++i)
        if (!Read(Record(d), param[i], &value[i])) return 0;
    return 1;
}

QUORVEX_EXPORT int SetParameter(double* value, int* param, int n, DiamondCutting* d, int)
{
    for (int i = 0; i < n; ++i)
        if (!Write(Record(d), param[i], value[i])) return 0;
    return 1;
}

}  // extern "C"
