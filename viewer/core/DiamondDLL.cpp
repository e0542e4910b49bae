// The plug-in host: binding, queries, the cut instance, the parameter list and the guarded
// calls into the plug-in.
#include "DiamondDLL.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CutModel.h"
#include "InterfaceTables.h"

namespace {

// Scheme k is asked for with ColorQueries[k], so the order here fixes which query fills
// App.FacetColors[0], [1] and [2].
constexpr int ColorQueries[FacetColorSchemes] = {BX_FacetColor, BX_FacetColor1, BX_FacetColor2};

// Copies a plug-in's sides table up to its end mark, reading at most QV_MaxSidesEntries + 1
// entries. Reads the plug-in's memory: runs under the guard, into a buffer sized before it.
void CopySidesTable(const PHINDEX* sides, std::vector<PHINDEX>& copy)
{
    // The caller sizes copy before the call, and the loop never reads past it. The end mark is
    // copied and counted: a table {3, 4, 5, MAXPHINDEX} leaves n = 4 with the mark kept. A table
    // with no mark inside the buffer leaves copy full and unmarked, for WalkSidesTable to judge.
    std::size_t n = 0;
    while (n < copy.size()) {
        copy[n] = sides[n];
        if (copy[n++] == MAXPHINDEX) break;
    }
    copy.resize(n);
}

// Attach and MakeTrialCopy treat a null result as a missing export.
template <class T>
T BindExport(LibraryHandle library, const char* name)
{
    return reinterpret_cast<T>(FindLibrarySymbol(library, name));
}

}  // namespace

// ---------------------------------------------------------------------------------
// Units and the material description
// ---------------------------------------------------------------------------------

int ParameterUnit(const ParameterFormat& format, int id)
{
    // Without PF_IOFUNC the format counts as a plain number, whatever its ioFunc holds.
    const int io = (format.state & PF_IOFUNC) != 0 ? format.ioFunc : BX_PFNumber;
    int unit = UNIT_NUM;
    if (io == BX_PFPercent)
        unit = UNIT_PERCENT;
    else if (io == BX_PFAngle)
        unit = UNIT_DEGREE;
    else if (io == BX_PFMetric)
        unit = UNIT_MM;
    // The identifier ranges are checked after the format, so they win. For example,
    // BX_UserParameterAngle + 3 is UNIT_DEGREE even when its format is a percentage.
    if (id >= BX_UserParameterAngle && id < BX_UserParameterAngle + 10)
        unit = UNIT_DEGREE;
    else if (id >= BX_UserParameterNumber && id < BX_UserParameterNumber + 10)
        unit = UNIT_NUM;
    else if (id >= BX_UserParameterMetric && id < BX_UserParameterMetric + 10)
        unit = UNIT_MM;
    return unit;
}

// Answered from the application's settings; the cut pointer is not looked at.
double MaterialDescription::GetRefractCoefficient(DiamondCutting*) const { return App.RefractCoefficient; }

double MaterialDescription::GetDensity(DiamondCutting*) const { return App.Density; }

bool MaterialDescription::GetWeight(double& dblWeight, DiamondCutting*) const
{
    // The volume is taken from App.Volume. As an example, 20 mm^3 at density 3.52 gives 3.52 x 20
    // / 200 = 0.352.
    const auto weight = CutModel::CaratWeight(App.Volume, App.Density);
    if (!weight) return false;
    dblWeight = *weight;
    return true;
}

// Returns the same constant for every input.
double MaterialDescription::WorkWeight(double, DiamondCutting*) const { return -100001.0; }

// ---------------------------------------------------------------------------------
// The binding
// ---------------------------------------------------------------------------------

CDiamondDLL::CDiamondDLL(HostState& app) : App(app), Material(app) {}

CDiamondDLL::~CDiamondDLL() { ReleaseCut(); }

template <class F>
bool CDiamondDLL::Guarded(F&& f)
{
    // A false result means f may have stopped part way, so callers reset or discard what it was
    // writing, as ReadParameter does with its value.
    const GuardReport report = RunGuarded(f);
    if (!report.Faulted()) return true;
    ++Faults;
    LastFaultReport = report;
    return false;
}

void CDiamondDLL::ReleaseCut()
{
    // Cut is zeroed after the blocks go, so no pointer into freed memory stays in the instance.
    // SidesCopy is cleared so that Sides() is empty again.
    ClassCopy.reset();
    DataBlock.reset();
    VertexBlock.reset();
    Cut = {nullptr, nullptr, 0, nullptr};
    SidesCopy.clear();
}

int CDiamondDLL::Attach(LibraryHandle library)
{
    // One installation of the fault guard for the load's many plug-in calls.
    const FaultGuardScope guard;
    // The previous instance, parameter rows and plug-in texts go before any check. A failed load
    // therefore leaves nothing of the earlier plug-in but Module.
    Module = library;
    ReleaseCut();
    Params.clear();
    App.ClearPluginTexts();

    // The seven exports, in this order; nothing is called before all are bound.
    const auto getCuttingList = BindExport<fnCuttingList>(library, "GetCuttingList");
    // Each export is checked as soon as it is bound, and the first one missing ends the load.
    if (getCuttingList == nullptr) return ATTACH_FAILED;
    const auto getCuttingInfo = BindExport<fnCuttingInfo>(library, "GetCuttingInfo");
    if (getCuttingInfo == nullptr) return ATTACH_FAILED;
    const auto initDiamond = BindExport<fnInitDiamond>(library, "InitDiamond");
    if (initDiamond == nullptr) return ATTACH_FAILED;
    const auto initVertex = BindExport<fnInitVertex>(library, "InitVertex");
    if (initVertex == nullptr) return ATTACH_FAILED;
    const auto isCorrect = BindExport<fnIsCorrect>(library, "IsCorrect");
    if (isCorrect == nullptr) return ATTACH_FAILED;
    const auto getParameter = BindExport<fnGetParameter>(library, "GetParameter");
    if (getParameter == nullptr) return ATTACH_FAILED;
    const auto setParameter = BindExport<fnSetParameter>(library, "SetParameter");
    if (setParameter == nullptr) return ATTACH_FAILED;

    // The cut list.
    int ids[QV_MaxCuts] = {};
    int count = 0;
    // The count is clamped to the ids buffer, and App.CutIndex must fall inside the clamped count.
    if (!Guarded([&] { count = getCuttingList(ids, QV_MaxCuts); }) || count <= 0) return ATTACH_FAILED;
    count = std::min(count, QV_MaxCuts);
    App.CutCount = count;
    if (App.CutIndex < 0 || App.CutIndex >= count) return ATTACH_FAILED;
    const int cut = ids[App.CutIndex];

    // The class record, checked before anything of it is used.
    ClassDiamondCutting record = {};
    int answered = 0;
    if (!Guarded([&] { answered = getCuttingInfo(&record, cut, BX_ClassDiamondCutting); }) || answered == 0)
        return ATTACH_FAILED;
    // Only a data size from 1 to MaxDataSize and a non-null table pass. Nothing of the record is
    // stored before this check.
    if (record.dataSize <= 0 || record.dataSize > MaxDataSize || record.sides == nullptr) return ATTACH_FAILED;
    // The host walks its own copy of the table: the model is built from that copy later.
    std::vector<PHINDEX> sides(std::size_t(QV_MaxSidesEntries) + 1);
    if (!Guarded([&] { CopySidesTable(record.sides, sides); })) return ATTACH_FAILED;
    // The walk is kept: its largest index gives VertexCount at the end of the load.
    const SidesWalk walk = WalkSidesTable(sides);
    if (walk.fault != SidesFault::None) return ATTACH_FAILED;
    InterfaceVersion = record.version;
    // The instance points at this host-owned copy, not at the plug-in's record.
    ClassCopy = std::make_unique<ClassDiamondCutting>(record);

    // Up to three facet colour lists; the first one given becomes the scheme in use.
    int result = ATTACH_OK;
    // ApplyFacetColorCodes sets the flag again for each list the plug-in answers.
    App.HasFacetColors = false;
    for (int k = 0; k < FacetColorSchemes; ++k) {
        // The buffer is refilled with end marks before each query. Codes from the previous scheme
        // are not carried over, and a short answer stays terminated.
        std::fill(std::begin(App.FacetColorCodes), std::end(App.FacetColorCodes), QV_FacetColorEnd);
        if (!Guarded([&] { answered = getCuttingInfo(App.FacetColorCodes, cut, ColorQueries[k]); }))
            return ATTACH_FAILED;
        App.ColorSchemeGiven[k] = answered != 0;
        if (answered != 0) ApplyFacetColorCodes(k);
    }
    if (!App.HasFacetColors) result = ATTACH_NO_COLORS;
    // The backward loop leaves the lowest given index. Lists given for schemes 1 and 2 give
    // ColorScheme 1; no list gives -1.
    App.ColorScheme = -1;
    for (int k = FacetColorSchemes - 1; k >= 0; --k)
        if (App.ColorSchemeGiven[k]) App.ColorScheme = k;

    // Facet names.
    char facetText[QV_FacetTextSize] = {};
    if (!Guarded([&] { answered = getCuttingInfo(facetText, cut, BX_FacetText); })) return ATTACH_FAILED;
    // ReadFacetNames is passed the buffer's size along with the buffer.
    if (answered != 0) ReadFacetNames(facetText, sizeof facetText, App.FacetNames.data(), QV_MaxFacetNames);

    // Vertex counts.
    if (!Guarded([&] { answered = getCuttingInfo(&App.CutVertexInfo, cut, BX_VertexNumber); })) return ATTACH_FAILED;
    App.HasCutVertex = answered != 0;
    // Later flags overwrite earlier ones. A plug-in with neither colours nor vertex counts loads
    // as ATTACH_NO_CUTVERTEX.
    if (answered == 0) result = ATTACH_NO_CUTVERTEX;

    // Help and source texts, cut at their buffers' ends, then unescaped.
    if (!Guarded([&] { answered = getCuttingInfo(App.HelpText, cut, BX_HelpCutText); })) return ATTACH_FAILED;
    App.HasHelpText = answered != 0;
    if (answered != 0) {
        // The last byte is forced to NUL before unescaping, so a text that fills its buffer is cut
        // there.
        App.HelpText[QV_HelpTextSize - 1] = '\0';
        UnescapeText(App.HelpText, QV_HelpTextSize);
    }
    if (!Guarded([&] { answered = getCuttingInfo(App.CodeText, cut, BX_CodeText); })) return ATTACH_FAILED;
    if (answered != 0) {
        App.CodeText[QV_CodeTextSize - 1] = '\0';
        UnescapeText(App.CodeText, QV_CodeTextSize);
    }

    // The instance: a zero-filled data block and QV_MaxVertices zero vertices.
    GetCuttingInfoProc = getCuttingInfo;
    InitDiamondProc = initDiamond;
    InitVertexProc = initVertex;
    IsCorrectProc = isCorrect;
    GetParameterProc = getParameter;
    SetParameterProc = setParameter;
    CutId = cut;
    // Both blocks start zeroed: the data record byte by byte, and QV_MaxVertices value-initialised
    // points.
    DataBlock.reset(new unsigned char[size_t(record.dataSize)]());
    VertexBlock = std::make_unique<Point3D[]>(QV_MaxVertices);
    Cut = {ClassCopy.get(), DataBlock.get(), record.dataSize, VertexBlock.get()};
    // The walk was taken from sides before this move; after it the local vector is empty.
    SidesCopy = std::move(sides);

    // The default record.
    if (!Guarded([&] { answered = InitDiamondProc(&Cut, CutId); }) || answered == 0) return ATTACH_FAILED;

    // The cut's name.
    std::string name;
    if (!CopyPluginName(record.name, name)) return ATTACH_FAILED;
    SetCutName(name.c_str());

    // The material description.
    const int faultsBefore = Faults;
    SetMaterialInterface();
    if (Faults != faultsBefore) return ATTACH_FAILED;

    // The parameter list.
    if (!BuildParameterList()) return ATTACH_FAILED;

    // The vertex count from the sides table.
    VertexCount = 1 + std::max(walk.largest, 0);

    // The vertices; their result is not used, a fault fails the load.
    UpdateVertices();
    if (Faults != faultsBefore) return ATTACH_FAILED;
    return result;
}

bool CDiamondDLL::BuildParameterList()
{
    // Its reads, writes and queries under one installation of the fault guard.
    const FaultGuardScope guard;
    Params.clear();
    // The parameter list needs a bound GetCuttingInfo, which Attach stores.
    if (GetCuttingInfoProc == nullptr) return false;
    App.ListedParamCount = 0;
    App.TotalParamCount = 0;

    std::vector<int32_t> buffer(QV_ParameterListSize, 0);
    ParameterList list = {QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    int answered = 0;
    if (!Guarded([&] { answered = GetCuttingInfoProc(&list, CutId, BX_ParameterList); })) return false;
    // An unanswered list is no error: Params stays empty and both counts stay zero.
    if (answered == 0) return true;
    // The count is checked against the buffer before any identifier is read from it.
    if (list.count < 0 || list.count > QV_ParameterListSize) return false;

    const int faultsBefore = Faults;
    for (int i = 0; i < list.count; ++i) {
        const int id = buffer[size_t(i)];
        double value = 0.0;
        // A non-zero read makes a row. A zero read is first checked for a fault, then warned about
        // once, since WarnExtraParameter is cleared; BX_SpreadAGS is never warned about.
        if (ReadParameter(id, &value) != 0) {
            if (!AppendRow(id, value)) return false;
            continue;
        }
        if (Faults != faultsBefore) return false;
        if (id != BX_SpreadAGS && App.WarnExtraParameter) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "Extra parameter in list of parameters \n in the full cut panel (BX_FullParameterList).\n Internal parameter number:  %d",
                          id);
            App.ShowMessage(text);
            App.WarnExtraParameter = false;
        }
    }
    // Rows from the plug-in's list fill positions 0 to ListedParamCount - 1; the hidden rows
    // follow them.
    App.ListedParamCount = int(Params.size());

    // The hidden standard parameters: every one the plug-in can read that it did not list.
    for (int id = 1; id < QV_StandardParameterCount; ++id) {
        if (HasRow(id)) continue;
        double value = 0.0;
        if (ReadParameter(id, &value) != 0) {
            if (!AppendRow(id, value)) return false;
        } else if (Faults != faultsBefore) {
            return false;
        }
    }
    App.TotalParamCount = int(Params.size());
    return true;
}

bool CDiamondDLL::HasRow(int id) const
{
    return std::any_of(Params.begin(), Params.end(), [id](const ParamEntry& row) { return row.Id == id; });
}

bool CDiamondDLL::AppendRow(int id, double value)
{
    // WriteParameter reports a fault only through the counter, so the counter is compared.
    const int faultsBefore = Faults;
    ParamEntry row;
    row.Id = id;
    // The plug-in is asked to take back its own value; a refusal marks the row read-only.
    row.ReadOnly = WriteParameter(id, &value) == 0;
    if (Faults != faultsBefore) return false;

    ParameterInfo info = {};
    FindParameterInfo(info, id);
    int answered = 0;
    if (!Guarded([&] { answered = GetCuttingInfoProc(&info, CutId, BX_ParameterInfo); })) return false;
    std::string name;
    if (!CopyPluginName(info.name, name)) return false;
    const ParameterFormat* resolved = ResolveParameterFormat(id, info.format);
    ParameterFormat format = {};
    // The resolved format is copied under the guard, so a fault in reading it fails the row
    // instead of the host.
    if (!Guarded([&] { std::memcpy(&format, resolved, sizeof format); })) return false;

    row.Name = name;
    // NameCopy and UnitCopy start equal to Name and Unit.
    row.NameCopy = name;
    row.Unit = ParameterUnit(format, id);
    row.UnitCopy = row.Unit;
    row.InternalName = ::ParameterName(id);
    Params.push_back(std::move(row));
    return true;
}

bool CDiamondDLL::CopyPluginName(const char* text, std::string& out)
{
    out.clear();
    // A null name is no error: out stays empty.
    if (text == nullptr) return true;
    char copy[MaxPluginNameLength + 1] = {};
    size_t length = 0;
    if (!Guarded([&] {
            // strnlen stops at MaxPluginNameLength, so a longer name is cut to that many
            // characters. The zeroed buffer has one byte more. out is only assigned after the
            // guarded copy succeeds, so a fault leaves it empty.
            length = strnlen(text, MaxPluginNameLength);
            std::memcpy(copy, text, length);
        }))
        return false;
    out.assign(copy, length);
    return true;
}

int CDiamondDLL::ReadParameter(int id, double* value)
{
    *value = ParameterPreset;
    int result = 0;
    if (GetParameterProc != nullptr) {
        int ids[1] = {id};
        if (!Guarded([&] { result = GetParameterProc(value, ids, 1, &Cut, CutId); })) {
            *value = ParameterPreset;
            result = 0;
        }
    }
    // Stored on every read of BX_Diameter, whatever the result. After a fault or with no
    // GetParameter, the stored value is ParameterPreset.
    if (id == BX_Diameter) App.GirdleDiameter = *value;
    return result;
}

int CDiamondDLL::WriteParameter(int id, double* value)
{
    if (SetParameterProc == nullptr) return 0;
    int result = 0;
    int ids[1] = {id};
    if (!Guarded([&] { result = SetParameterProc(value, ids, 1, &Cut, CutId); })) {
        *value = ParameterPreset;
        result = 0;
    }
    return result;
}

int CDiamondDLL::UpdateVertices()
{
    // Zero both when unbound and after a fault; Attach tells these apart only through the fault
    // counter.
    if (InitVertexProc == nullptr) return 0;
    int result = 0;
    if (!Guarded([&] { result = InitVertexProc(&Cut, CutId); })) return 0;
    return result;
}

bool CDiamondDLL::IsCutCorrect()
{
    if (IsCorrectProc == nullptr) return false;
    int result = 0;
    if (!Guarded([&] { result = IsCorrectProc(&Cut, CutId); })) return false;
    // Only an answer of exactly 1 counts as correct.
    return result == 1;
}

int CDiamondDLL::GetSymmetryCoefficient(int query)
{
    if (GetCuttingInfoProc == nullptr) return -1;
    int answered = 0;
    if (query == BX_OptimizationInfo1) {
        OptimizationInfo1 info = {};
        // Only this query carries a pointer to the instance; any query other than these two gives
        // -1.
        info.pDiamondCutting = &Cut;
        if (!Guarded([&] { answered = GetCuttingInfoProc(&info, CutId, BX_OptimizationInfo1); })) return -1;
        return answered != 0 ? info.nSymmetryCoeff : -1;
    }
    if (query == BX_OptimizationInfo) {
        OptimizationInfo info = {};
        if (!Guarded([&] { answered = GetCuttingInfoProc(&info, CutId, BX_OptimizationInfo); })) return -1;
        return answered != 0 ? info.nSymmetryCoeff : -1;
    }
    return -1;
}

int CDiamondDLL::SetMaterialInterface()
{
    if (GetCuttingInfoProc == nullptr) return 0;
    // The plug-in gets a pointer to the Material member, which lives as long as this binding.
    IMaterialDescription* material = &Material;
    int answered = 0;
    if (!Guarded([&] { answered = GetCuttingInfoProc(material, CutId, BX_MaterialDescription); })) return 0;
    return answered;
}

void CDiamondDLL::CopyFrom(const CDiamondDLL& s)
{
    // The data block is reused when the sizes match and a block exists. Otherwise it is
    // reallocated zeroed, with a negative source size allocating nothing.
    if (Cut.dataSize != s.Cut.dataSize || !DataBlock) {
        DataBlock.reset(new unsigned char[size_t(std::max(s.Cut.dataSize, 0))]());
        Cut.dataSize = s.Cut.dataSize;
    }
    if (s.Cut.data != nullptr && s.Cut.dataSize > 0) std::memcpy(DataBlock.get(), s.Cut.data, size_t(s.Cut.dataSize));
    Cut.data = DataBlock.get();

    // A full array like the real instance's: a plug-in may write every vertex it has.
    VertexBlock = std::make_unique<Point3D[]>(QV_MaxVertices);
    if (s.Cut.vertex != nullptr)
        std::copy_n(s.Cut.vertex, std::clamp(s.VertexCount, 0, QV_MaxVertices), VertexBlock.get());
    // Cut.classDiamond is left as it was; MakeTrialCopy points it at the trial's own record.
    Cut.vertex = VertexBlock.get();

    GetCuttingInfoProc = s.GetCuttingInfoProc;
    InitDiamondProc = s.InitDiamondProc;
    InitVertexProc = s.InitVertexProc;
    IsCorrectProc = s.IsCorrectProc;
    GetParameterProc = s.GetParameterProc;
    SetParameterProc = s.SetParameterProc;
    CutId = s.CutId;
    InterfaceVersion = s.InterfaceVersion;
    Name = s.Name;
    Params = s.Params;
    SidesCopy = s.SidesCopy;
}

std::unique_ptr<CDiamondDLL> CDiamondDLL::MakeTrialCopy() const
{
    auto trial = std::make_unique<CDiamondDLL>(App);
    trial->Module = Module;
    trial->CutId = CutId;
    trial->InterfaceVersion = InterfaceVersion;
    trial->VertexCount = VertexCount;
    trial->CopyFrom(*this);

    // The exports are bound afresh from Module, because GetCuttingList is not kept in the binding.
    const auto getCuttingInfo = BindExport<fnCuttingInfo>(Module, "GetCuttingInfo");
    const auto getCuttingList = BindExport<fnCuttingList>(Module, "GetCuttingList");
    if (getCuttingInfo == nullptr || getCuttingList == nullptr) return nullptr;
    int ids[QV_MaxCuts] = {};
    int count = 0;
    // Faults here are counted on the trial, not on this binding.
    if (!trial->Guarded([&] { count = getCuttingList(ids, QV_MaxCuts); }) || count <= 0) return nullptr;
    if (App.CutIndex < 0 || App.CutIndex >= std::min(count, QV_MaxCuts)) return nullptr;
    ClassDiamondCutting record = {};
    int answered = 0;
    if (!trial->Guarded([&] { answered = getCuttingInfo(&record, ids[App.CutIndex], BX_ClassDiamondCutting); }) || answered == 0)
        return nullptr;
    trial->ClassCopy = std::make_unique<ClassDiamondCutting>(record);
    // The trial's instance now points at the trial's own class record, not at this binding's.
    trial->Cut.classDiamond = trial->ClassCopy.get();
    return trial;
}

std::span<const Point3D> CDiamondDLL::Vertices() const
{
    if (Cut.vertex == nullptr)
        return {};
    // Before Attach, VertexCount is 0 and the span is empty; a count above QV_MaxVertices is
    // capped.
    return {Cut.vertex, std::size_t(std::clamp(VertexCount, 0, QV_MaxVertices))};
}

// Null before Attach and after ReleaseCut.
CLSID* CDiamondDLL::GetClassId() { return ClassCopy ? &ClassCopy->uid : nullptr; }

void CDiamondDLL::SetCutName(const char* text) { Name = text != nullptr ? text : ""; }

std::string CDiamondDLL::ParameterName(int id) { return ::ParameterName(id); }

int CDiamondDLL::ParameterId(int row) const
{
    // Any row outside Params gives -1.
    if (row < 0 || row >= int(Params.size())) return -1;
    return Params[size_t(row)].Id;
}

void CDiamondDLL::ApplyFacetColorCodes(int k)
{
    // An index outside 0 to 2 changes nothing, HasFacetColors included.
    if (k < 0 || k >= FacetColorSchemes) return;
    // Conversion stops at the end mark or the buffer's end. Colour entries past that point keep
    // their earlier values.
    for (int i = 0; i < QV_FacetColorBufferSize; ++i) {
        const int32_t code = App.FacetColorCodes[i];
        if (code == QV_FacetColorEnd) break;
        const FacetColor color = FacetColorFromCode(code);
        std::copy(color.begin(), color.end(), App.FacetColors[k][i]);
    }
    // Set even when the first code is the end mark, so an answered but empty list still counts as
    // colours.
    App.HasFacetColors = true;
}
