// The seven exports every cut plug-in shares, driven by the cut's CutDefinition (TheCut).
#include "Shell.h"

#include <cstring>

namespace {

// The material description last handed over with BX_MaterialDescription (or null). No cut
// reads it; the interface lets a plug-in keep it.
IMaterialDescription* StoredMaterial = nullptr;

// Every field comes from TheCut except version, which is fixed at 1; the name is given as both
// name and shortname.
int AnswerClass(void* data)
{
    auto* record = static_cast<ClassDiamondCutting*>(data);
    record->dataSize = TheCut.dataSize;
    record->uid = TheCut.uid;
    record->version = 1;
    record->sides = TheCut.sides;
    record->name = TheCut.name;
    record->shortname = TheCut.name;
    return 1;
}

int AnswerParameterList(void* data)
{
    auto* list = static_cast<ParameterList*>(data);
    // Only the full list is answered; any other list type gets 0 and the list is left untouched.
    if (list->listType != BX_FullParameterList) return 0;
    TheCut.FillParameterList(list);
    return 1;
}

int AnswerOptimizationInfo1(void* data)
{
    auto* info = static_cast<OptimizationInfo1*>(data);
    // The symmetry coefficient is the only value taken from the cut; the round model and culet
    // points are null, and nIsRound is 0.
    info->pRoundModel = nullptr;
    info->nIsRound = 0;
    info->nSymmetryCoeff = TheCut.symmetryCoefficient;
    info->pCuletPoints = nullptr;
    return 1;
}

int AnswerMaterial(void* data)
{
    auto* material = static_cast<IMaterialDescription*>(data);
    // Only the pointer is stored. An interface below version 1 clears it, and the answer is still
    // 1.
    StoredMaterial = (material != nullptr && material->GetInterfaceVersion() >= 1) ? material : nullptr;
    return 1;
}

}  // namespace

extern "C" {

QUORVEX_EXPORT int GetCuttingList(int* cuts, int n)
{
    // There is one cut per plug-in: the number 1 goes in the first slot when the buffer has room.
    if (n <= 0) return 0;
    cuts[0] = 1;
    return 1;
}

QUORVEX_EXPORT int InitDiamond(DiamondCutting* diam, int cut)
{
    if (cut != 1) return 0;
    // The whole default record is copied over diam->data, so the caller's block must hold
    // TheCut.dataSize bytes.
    std::memcpy(diam->data, TheCut.defaultData, size_t(TheCut.dataSize));
    return 1;
}

QUORVEX_EXPORT int GetParameter(double* value, int* param, int nparams, DiamondCutting* diam, int cut)
{
    if (cut != 1) return 0;
    // The loop stops at the first identifier the cut does not know: values already written stay,
    // and later slots are untouched.
    for (int i = 0; i < nparams; ++i)
        if (TheCut.GetParameterValue(param[i], diam, &value[i]) == 0) return 0;
    return 1;
}

// A refused identifier leaves the record as it was before that identifier; the ones set
// before it stay set. A writer that leaves a value that is not finite where a finite one
// stood counts as refused.
QUORVEX_EXPORT int SetParameter(double* value, int* param, int nparams, DiamondCutting* diam, int cut)
{
    if (cut != 1) return 0;
    static_assert(ShellMaxDataSize >= 8);
    const int size = TheCut.dataSize;
    // A record larger than the snapshot buffer refuses the whole call before anything is written.
    if (size <= 0 || size > ShellMaxDataSize) return 0;
    unsigned char before[ShellMaxDataSize];
    for (int i = 0; i < nparams; ++i) {
        // The snapshot is taken again for each identifier, so a refusal undoes only that
        // identifier's write.
        std::memcpy(before, diam->data, size_t(size));
        if (TheCut.SetParameterValue(value[i], param[i], diam) == 0 || LostFiniteness(before, diam->data, size)) {
            std::memcpy(diam->data, before, size_t(size));
            return 0;
        }
    }
    return 1;
}

QUORVEX_EXPORT int IsCorrect(DiamondCutting* diam, int cut)
{
    if (cut != 1) return 0;
    // Non-finite doubles are rejected here, before the cut's own checks run, since comparisons
    // with NaN could let them pass; any answer from CheckRecord other than 1 becomes 0.
    if (!RecordIsFinite(diam->data, TheCut.dataSize)) return 0;
    return TheCut.CheckRecord(diam) == 1 ? 1 : 0;
}

QUORVEX_EXPORT int InitVertex(DiamondCutting* diam, int cut)
{
    // When initVertexTestsCut is false, the cut number is not looked at.
    if (TheCut.initVertexTestsCut && cut != 1) return 0;
    return TheCut.BuildVertices(diam);
}

QUORVEX_EXPORT int GetCuttingInfo(void* data, int cut, int flavor)
{
    switch (flavor) {
    case BX_ClassDiamondCutting: return cut == 1 ? AnswerClass(data) : 0;
    case BX_ParameterInfo:
        if (cut != 1) return 0;
        TheCut.NameParameter(static_cast<ParameterInfo*>(data));
        return 1;
    case BX_ParameterList: return cut == 1 ? AnswerParameterList(data) : 0;
    case BX_OptimizationInfo1: return cut == 1 ? AnswerOptimizationInfo1(data) : 0;
    case BX_FacetColor:
    case BX_FacetColor1:
    case BX_FacetColor2: {
        // BX_FacetColor, BX_FacetColor1 and BX_FacetColor2 pick tables 0, 1 and 2. These flavours
        // and BX_VertexNumber do not test the cut number; a null table gives 0.
        const int k = flavor == BX_FacetColor ? 0 : (flavor == BX_FacetColor1 ? 1 : 2);
        return TheCut.facetColors[k] != nullptr ? CopyFacetColors(TheCut.facetColors[k], static_cast<int32_t*>(data))
                                                : 0;
    }
    case BX_VertexNumber:
        if (TheCut.vertexNumber == nullptr) return 0;
        *static_cast<CutVertex*>(data) = *TheCut.vertexNumber;
        return 1;
    case BX_CheckConvex:
        // The null test comes first, so a cut without the role never has its convexity answer
        // called.
        if (TheCut.CheckConvex == nullptr || cut != 1) return 0;
        return TheCut.CheckConvex(static_cast<CutConexityInfo*>(data));
    case BX_MaterialDescription:
        if (!TheCut.answersMaterial || cut != 1) return 0;
        return AnswerMaterial(data);
    // Any flavour not listed is answered with 0, and data is left untouched.
    default: return 0;
    }
}

}  // extern "C"
