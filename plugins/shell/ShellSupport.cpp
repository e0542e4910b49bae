// The shell's helpers that need no cut: SafePow, list appending, the convexity answers,
// colour copies and the finiteness checks of records, points and measures.
#include <cmath>
#include <cstring>

#include "Shell.h"

double SafePow(double x, double y)
{
    if (y == 0.0) return 1.0;
    if (x == 0.0) return 0.0;
    const double t = y * std::log(x);
    if (t < std::log(1e-300)) return 0.0;
    return std::exp(t);
}

void AppendParameters(ParameterList* list, const int* ids, int n)
{
    for (int i = 0; i < n; ++i) {
        if (list->count < list->bufSize) {
            list->pars[list->count] = ids[i];
            list->count = list->count + 1;
        }
    }
}

namespace {

// The doubles of a record start after its two 32-bit header fields.
constexpr int RecordHeaderSize = 8;

double RecordDouble(const void* data, int index)
{
    double v;
    std::memcpy(&v, static_cast<const char*>(data) + RecordHeaderSize + index * sizeof(double), sizeof v);
    return v;
}

int RecordDoubleCount(int dataSize)
{
    return dataSize > RecordHeaderSize ? (dataSize - RecordHeaderSize) / int(sizeof(double)) : 0;
}

}  // namespace

// True when a writer turned a finite field of the record into one that is not finite.
bool LostFiniteness(const void* before, const void* after, int dataSize)
{
    for (int i = 0; i < RecordDoubleCount(dataSize); ++i)
        if (std::isfinite(RecordDouble(before, i)) && !std::isfinite(RecordDouble(after, i))) return true;
    return false;
}

int AnswerConvexityUnjudged(CutConexityInfo*) { return 1; }

int AnswerOneConcaveEdge(CutConexityInfo* info, uint32_t a, uint32_t b)
{
    info->nConvexityStatus = BX_ConvexityStatusFixedConcavity;
    info->nConcavityNumber = 1;
    if (info->nOutConcavityBufLen >= 1 && info->pConcavityBuf) {
        info->pConcavityBuf[0] = a;
        info->pConcavityBuf[1] = b;
    }
    return 1;
}

int CopyFacetColors(const int32_t* table, int32_t* out)
{
    for (int i = 0; i < QV_FacetColorBufferSize; ++i) {
        out[i] = table[i];
        if (table[i] == QV_FacetColorEnd) break;
    }
    return 1;
}

bool RecordIsFinite(const void* data, int dataSize)
{
    for (int i = 0; i < RecordDoubleCount(dataSize); ++i)
        if (!std::isfinite(RecordDouble(data, i))) return false;
    return true;
}

bool PointsAreFinite(const Point3D* points, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z)) return false;
    return true;
}

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}
