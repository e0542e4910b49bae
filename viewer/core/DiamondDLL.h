// The plug-in host: CDiamondDLL binds one loaded cut plug-in through its seven exports, asks
// it for its class record, colours, names, counts and texts, owns the cut instance, builds
// the parameter list and runs every call into the plug-in under the fault guard. Whatever
// the plug-in hands back is checked against the interface's limits before it is used.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FaultGuard.h"
#include "HostState.h"
#include "Library.h"
#include "Quorvex.h"
#include "SidesTable.h"


// Results of CDiamondDLL::Attach.
enum {
    ATTACH_FAILED = 0,
    ATTACH_OK = 1,
    ATTACH_NO_COLORS = 2,     // no facet colour list: the model is drawn without plug-in colours
    ATTACH_NO_CUTVERTEX = 3,  // no vertex counts: per-part vertex numbering stays off
};

// Presentation units of a parameter row. BuildParameterList gives only 1, 2, 8 and 16.
enum {
    UNIT_NUM = 1,
    UNIT_MM = 2,
    UNIT_UM = 4,
    UNIT_DEGREE = 8,
    UNIT_PERCENT = 16,
    UNIT_PERCENT_WIDTH = 32,
    UNIT_CT = 64,
    UNIT_CT4 = 128,
    UNIT_FROM_APPR = 256,
};

// The value a single-parameter read starts from, and leaves after a fault.
constexpr double ParameterPreset = 1001.0;
// The largest data record accepted from a plug-in, in bytes; real records are a few hundred.
constexpr int MaxDataSize = 65536;
// The longest cut or parameter name read from a plug-in; longer names are cut.
constexpr int MaxPluginNameLength = 255;

// One row of the parameter table.
struct ParamEntry {
    int Id = 0;
    std::string Name;          // display name from the parameter's ParameterInfo, or empty
    std::string InternalName;  // ParameterName(Id)
    std::string NameCopy;
    bool ReadOnly = false;     // the plug-in refused to take back the value it gave
    int Unit = 0;
    int UnitCopy = 0;
};

// The unit of a row from its resolved format and identifier: the format's ioFunc (a number
// when it has no PF_IOFUNC), then 4116..4125 degrees, 4126..4135 numbers, 4136..4145 mm.
int ParameterUnit(const ParameterFormat& format, int id);

// The material description handed to the plug-in, answered from the application's settings.
class MaterialDescription : public IMaterialDescription {
public:
    explicit MaterialDescription(const HostState& app) : App(app) {}

    int GetInterfaceVersion() const override { return 1; }
    double GetRefractCoefficient(DiamondCutting* pDiamond) const override;
    double GetDensity(DiamondCutting* pDiamond) const override;
    // The carat weight of HostState::Volume; false (dblWeight untouched) for a volume that
    // is not a sound model's.
    bool GetWeight(double& dblWeight, DiamondCutting* pDiamond) const override;
    double WorkWeight(double dblWeight, DiamondCutting* pDiamond) const override;

private:
    const HostState& App;
};

class CDiamondDLL {
public:
    explicit CDiamondDLL(HostState& app);
    virtual ~CDiamondDLL();
    CDiamondDLL(const CDiamondDLL&) = delete;
    CDiamondDLL& operator=(const CDiamondDLL&) = delete;

    // Binds and queries the plug-in in library and builds the instance. ATTACH_FAILED when an
    // export is missing, the plug-in faults in any call, refuses its class record or its
    // InitDiamond, or hands back anything outside the interface's limits (cut count and index,
    // data size, sides table, parameter-list count).
    int Attach(LibraryHandle library);
    // Fills Params: the listed parameters the plug-in can read, then the hidden standard ones.
    // False when a call faults or the list's count is outside its buffer.
    bool BuildParameterList();
    // GetParameter of one identifier; value starts as ParameterPreset and is ParameterPreset
    // again after a fault. Identifier 1 stores the value into HostState::GirdleDiameter.
    int ReadParameter(int id, double* value);
    // SetParameter of one identifier; a fault gives 0 and value ParameterPreset.
    int WriteParameter(int id, double* value);
    // InitVertex on the instance: its result, 0 after a fault.
    int UpdateVertices();
    bool IsCutCorrect();
    // The symmetry coefficient from BX_OptimizationInfo1 or BX_OptimizationInfo (query);
    // -1 when the query is not answered or faults.
    int GetSymmetryCoefficient(int query);
    // Hands the material description over; the plug-in's answer, 0 after a fault.
    int SetMaterialInterface();
    // Deep copy of another binding's instance for a trial: data record, a vertex array of
    // QV_MaxVertices with the source's vertices, entry points, cut, version, name and rows.
    // The class record is not copied.
    void CopyFrom(const CDiamondDLL& s);
    // The trial binding of a parameter change: a copy of this one whose class record is asked
    // of the plug-in again. Null when the plug-in lacks the exports, refuses or faults.
    std::unique_ptr<CDiamondDLL> MakeTrialCopy() const;
    // The sides table as checked at Attach: at most QV_MaxSidesEntries entries, then its end
    // mark (empty before Attach).
    std::span<const PHINDEX> Sides() const { return SidesCopy; }
    // The instance's first VertexCount vertices (empty without a vertex array).
    std::span<const Point3D> Vertices() const;
    CLSID* GetClassId();
    void SetCutName(const char* text);
    static std::string ParameterName(int id);
    int ParameterId(int row) const;
    // Converts HostState::FacetColorCodes, up to its end mark, into colour scheme k (0 to 2).
    void ApplyFacetColorCodes(int k);
    // Frees the class-record copy, the data block and the vertex array, in this order.
    void ReleaseCut();

    // Faults caught in calls into the plug-in through this binding, and the last one.
    int FaultCount() const { return Faults; }
    const GuardReport& LastFault() const { return LastFaultReport; }

private:
    HostState& App;

public:
    std::vector<ParamEntry> Params;
    fnCuttingInfo GetCuttingInfoProc = nullptr;
    fnInitDiamond InitDiamondProc = nullptr;
    fnInitVertex InitVertexProc = nullptr;
    fnIsCorrect IsCorrectProc = nullptr;
    fnGetParameter GetParameterProc = nullptr;
    fnSetParameter SetParameterProc = nullptr;
    LibraryHandle Module = nullptr;
    int CutId = 0;
    DiamondCutting Cut = {nullptr, nullptr, 0, nullptr};
    int InterfaceVersion = 0;
    int VertexCount = 0;
    std::string Name;
    MaterialDescription Material;

private:
    // Runs f under the fault guard; false (and the fault counted) when it faulted.
    template <class F>
    bool Guarded(F&& f);
    // The row of an identifier the plug-in just read as value; false after a fault.
    bool AppendRow(int id, double value);
    // A copy of a NUL-ended text in the plug-in's memory, at most MaxPluginNameLength
    // characters; empty for null. False after a fault.
    bool CopyPluginName(const char* text, std::string& out);
    bool HasRow(int id) const;

    std::unique_ptr<ClassDiamondCutting> ClassCopy;
    std::unique_ptr<unsigned char[]> DataBlock;
    std::unique_ptr<Point3D[]> VertexBlock;
    // The host's copy of the plug-in's sides table, taken and checked at Attach: its entries
    // before the end mark, then the end mark.
    std::vector<PHINDEX> SidesCopy;
    int Faults = 0;
    GuardReport LastFaultReport;
};
