// The conformance cases. Each loads the plug-in afresh through the viewer's host; calls the
// host does not make are made here under the same fault guard, so a faulting plug-in fails a
// case instead of ending the test.
#include "ConformanceChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "FaultGuard.h"
#include "GemoraApp.h"
#include "HostTestSupport.h"

namespace {

// Looked up one by one in CheckExportsBind, which reports every name that is absent rather than
// stopping at the first; its failure message speaks of the seven listed here.
const char* const ExportNames[] = {
    "GetCuttingList", "GetCuttingInfo", "InitDiamond", "InitVertex", "IsCorrect", "GetParameter", "SetParameter",
};

// The Queries case asks each of these codes and compares the set of answered ones with the row's
// answeredQueries in both directions. Codes outside this list are not compared with the row.
const int OptionalQueries[] = {
    BX_OptimizationInfo, BX_CheckConvex, BX_OptimizationInfo1, BX_MaterialDescription, BX_FacetColor, BX_VertexNumber,
    BX_HelpCutText,      BX_FacetText,   BX_CodeText,          BX_FacetColor1,         BX_FacetColor2,
};

// Codes no plug-in of the system answers, and codes outside the interface.
const int UnansweredQueries[] = {
    BX_DataVersion, BX_OptimizationModelInfo, BX_OptimizationModelData, BX_OriginalClassId, BX_OutputStringInterface,
    0,              0x10B,                    0x554,                    0x55C,              -1,
};

// Identifiers outside every range a cut may use.
const int UnknownIdentifiers[] = {-1, BX_EndOfUserParameter, BX_QualityLast, 99999};

// Gives the readable name used in failure messages. Codes from UnansweredQueries that are outside
// the interface (0, -1 and the bare numbers) fall to "an unknown code", which is why CheckQueries
// also prints the number beside it.
const char* QueryName(int code)
{
    switch (code) {
    case BX_OptimizationInfo: return "BX_OptimizationInfo";
    case BX_CheckConvex: return "BX_CheckConvex";
    case BX_OptimizationInfo1: return "BX_OptimizationInfo1";
    case BX_MaterialDescription: return "BX_MaterialDescription";
    case BX_FacetColor: return "BX_FacetColor";
    case BX_VertexNumber: return "BX_VertexNumber";
    case BX_HelpCutText: return "BX_HelpCutText";
    case BX_FacetText: return "BX_FacetText";
    case BX_CodeText: return "BX_CodeText";
    case BX_FacetColor1: return "BX_FacetColor1";
    case BX_FacetColor2: return "BX_FacetColor2";
    case BX_DataVersion: return "BX_DataVersion";
    case BX_OptimizationModelInfo: return "BX_OptimizationModelInfo";
    case BX_OptimizationModelData: return "BX_OptimizationModelData";
    case BX_OriginalClassId: return "BX_OriginalClassId";
    case BX_OutputStringInterface: return "BX_OutputStringInterface";
    default: return "an unknown code";
    }
}

// Formats any range whose elements stream with <<, such as a vector or a set of ints; {3, 7}
// becomes "{3, 7}" and an empty range "{}". Sets print in sorted order, vectors in their own
// order.
template <class T>
std::string List(const T& values)
{
    std::ostringstream text;
    text << '{';
    // Set false after the first element, so only the elements after it get a leading ", ".
    bool first = true;
    for (const auto& v : values) {
        text << (first ? "" : ", ") << v;
        first = false;
    }
    text << '}';
    return text.str();
}

CheckResult Pass() { return {}; }

// Builds a result with false in its first member and the message in its second.
CheckResult Fail(const std::string& message) { return {false, message}; }

// One fresh load of a plug-in through the viewer's host.
struct Loaded {
    // Collects what the host shows during LoadPlugin and later calls; CheckAttach fails on the
    // first entry it finds.
    RecordingMessageSink sink;
    // Each Loaded owns its own host object, so nothing a case writes through one host reaches the
    // host of another case.
    std::unique_ptr<CGemoraApp> app = std::make_unique<CGemoraApp>();
    // Starts as ATTACH_FAILED, so a Loaded whose load never finished counts as not loaded in
    // NotLoaded.
    int result = ATTACH_FAILED;

    // Dereferences app->Plugin without a check; cases call NotLoaded first, which fails when the
    // pointer is null.
    CDiamondDLL& Plugin() { return *app->Plugin; }
};

// The sink is attached before LoadPlugin so that messages shown during the load itself are
// recorded; attaching it afterwards would let CheckAttach miss them.
std::unique_ptr<Loaded> Load(const std::string& path)
{
    auto loaded = std::make_unique<Loaded>();
    loaded->app->Messages = &loaded->sink;
    loaded->result = loaded->app->LoadPlugin(path);
    return loaded;
}

// The failure of a case that needs a loaded plug-in, or nothing when it is loaded.
std::optional<CheckResult> NotLoaded(const Loaded& loaded)
{
    // Both are needed: the load result must not be ATTACH_FAILED and the host must hold a plug-in
    // object, since Plugin() dereferences that pointer.
    if (loaded.result != ATTACH_FAILED && loaded.app->Plugin) return std::nullopt;
    return Fail("the plug-in does not load through the host (see the Attach case)");
}

std::optional<CheckResult> NoRow(const PluginExpectation* row)
{
    // Cases that compare against the conformance table use this, so a missing row gives one
    // pointed failure instead of a null dereference.
    if (row != nullptr) return std::nullopt;
    return Fail("the plug-in has no row in the conformance table (see the ExpectationRow case)");
}

// A call made here rather than by the host, under the same guard. Empty when it returned.
template <class F>
std::optional<CheckResult> Guarded(const char* what, F&& f)
{
    // f reports its results through references it captures, so after a fault those variables keep
    // whatever they held before the call. The empty optional lets callers write if (auto f =
    // Guarded(...)) return *f.
    const GuardReport report = RunGuarded(f);
    if (!report.Faulted()) return std::nullopt;
    return Fail(std::string(what) + " faulted (" + DescribeFault(report) + ")");
}

bool Near(double a, double b, double relative) { return std::fabs(a - b) <= relative * std::max(1.0, std::fabs(b)); }

// Asks one query with a zeroed record large enough for any answer; the answer's result.
int AskQuery(CDiamondDLL& plugin, int code, std::optional<CheckResult>& fault)
{
    // uint64_t elements keep the buffer 8-byte aligned for records holding doubles; it holds
    // QV_CodeTextSize bytes plus 1024 extra words (8192 bytes), all zero. It is the target for
    // every code not handled below.
    std::vector<uint64_t> scratch(QV_CodeTextSize / sizeof(uint64_t) + 1024, 0);
    void* data = scratch.data();
    CutConexityInfo convexity = {};
    OptimizationInfo1 optimization = {};
    std::vector<uint32_t> pairs(2 * 4096, 0);
    // Three codes expect a particular record rather than raw space: the convexity record gets a
    // zeroed buffer of 2 * 4096 words with 4096 as its length, and the optimization record points
    // at the loaded instance.
    if (code == BX_CheckConvex) {
        convexity.nOutConcavityBufLen = 4096;
        convexity.pConcavityBuf = pairs.data();
        data = &convexity;
    } else if (code == BX_OptimizationInfo1) {
        optimization.pDiamondCutting = &plugin.Cut;
        data = &optimization;
    } else if (code == BX_MaterialDescription) {
        // The static_cast converts to the interface base before the conversion to void*, so the
        // address passed is that of the IMaterialDescription part of plugin.Material; converting
        // &plugin.Material straight to void* would skip any base-class pointer adjustment.
        data = static_cast<IMaterialDescription*>(&plugin.Material);
    }
    int answered = 0;
    // answered stays 0 when the call faults, so the caller must test fault as well as the returned
    // value.
    fault = Guarded(QueryName(code), [&] { answered = plugin.GetCuttingInfoProc(data, plugin.CutId, code); });
    return answered;
}

// ---------------------------------------------------------------------------------
// The cases
// ---------------------------------------------------------------------------------

CheckResult CheckExportsBind(const std::string& path, const PluginExpectation*)
{
    // The library is opened directly, not through the host, so a missing export is found even when
    // Attach would fail for another reason.
    const LibraryHandle library = OpenLibrary(path);
    if (library == nullptr)
        return Fail("the file does not load with dlopen: " + LastLibraryError() +
                    " (an undefined symbol: link with -Wl,-z,defs to find it at build time)");
    std::vector<std::string> missing;
    for (const char* name : ExportNames)
        if (FindLibrarySymbol(library, name) == nullptr) missing.push_back(name);
    // Closed before reporting so that both the failing and the passing path release the handle.
    CloseLibrary(library);
    if (!missing.empty())
        return Fail("exports missing: " + List(missing) +
                    "; each of the seven must be extern \"C\" with default visibility and in the version script");
    return Pass();
}

CheckResult CheckAttach(const std::string& path, const PluginExpectation*)
{
    auto loaded = Load(path);
    // A failed attach is reported first, because the message and fault checks that follow are
    // meaningless without a loaded plug-in.
    if (loaded->result == ATTACH_FAILED)
        return Fail("Attach returned ATTACH_FAILED: an export is missing, a call faulted, or the plug-in refuses its "
                    "class record, InitDiamond or parameter list, or hands back a data size or sides table outside "
                    "the interface's limits");
    // Only the first recorded message is quoted; a load that shows several still fails once.
    if (!loaded->sink.Messages.empty())
        return Fail("the host showed a message during the load: \"" + loaded->sink.Messages.front() + "\"");
    if (loaded->Plugin().FaultCount() != 0)
        return Fail(std::string("a call faulted during the load (") + DescribeFault(loaded->Plugin().LastFault()) + ")");
    return Pass();
}

CheckResult CheckExpectationRow(const std::string&, const PluginExpectation* row)
{
    if (row == nullptr)
        return Fail("no row for this plug-in in tests/conformance/Expectations.cpp: add one with the figures of its "
                    "description (vertices, facets, data size, symmetry, queries, parameters)");
    return Pass();
}

CheckResult CheckCutList(const std::string& path, const PluginExpectation*)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    // The symbol comes from the module the host already loaded, so the call runs against the same
    // library instance the host uses.
    const auto list = reinterpret_cast<fnCuttingList>(FindLibrarySymbol(loaded->app->PluginModule, "GetCuttingList"));
    int ids[QV_MaxCuts];
    // The sentinel -7 marks entries the plug-in did not write; when the count is 0, ids[0] still
    // reads -7 in the failure message.
    std::fill(std::begin(ids), std::end(ids), -7);
    int count = 0;
    if (auto f = Guarded("GetCuttingList", [&] { count = list(ids, QV_MaxCuts); })) return *f;
    // Exactly one cut and its number 1: a list of two cuts, or one cut numbered 0, both fail here.
    if (count != 1 || ids[0] != 1)
        return Fail("GetCuttingList returned " + std::to_string(count) + " cut(s), the first " + std::to_string(ids[0]) +
                    "; every plug-in offers exactly one cut, number 1");
    // With n 0 nothing may be written, so none[0] must still hold the sentinel after the call, and
    // the count must be 0.
    int none[2] = {-7, -7};
    if (auto f = Guarded("GetCuttingList with n 0", [&] { count = list(none, 0); })) return *f;
    if (count != 0 || none[0] != -7)
        return Fail("GetCuttingList with room for no cut returned " + std::to_string(count) +
                    " or wrote an identifier: it must not write beyond n");
    return Pass();
}

CheckResult CheckClassRecord(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    if (auto f = NoRow(row)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    // A copy of the class record the host received at load; classDiamond is assumed non-null once
    // NotLoaded has passed.
    const ClassDiamondCutting record = *plugin.Cut.classDiamond;
    if (record.version != 1) return Fail("the class record's version is " + std::to_string(record.version) + ", not 1");
    if (record.dataSize != row->dataSize)
        return Fail("the class record gives dataSize " + std::to_string(record.dataSize) + ", the row " +
                    std::to_string(row->dataSize) + ": sizeof the cut's data record and the row must agree");
    if (record.name == nullptr || plugin.Name.empty() || record.shortname == nullptr)
        return Fail("the class record lacks a name or a short name");
    // The identifier is copied out and compared byte by byte against a value-initialised CLSID, so
    // only an identifier with every byte zero fails.
    const CLSID uid = record.uid;
    const CLSID zero = {};
    if (std::memcmp(&uid, &zero, sizeof uid) == 0)
        return Fail("the class identifier is all zero: every cut has its own");
    // A zeroed record is offered for cut 2; any non-zero return counts as answering, whether or
    // not anything is written.
    ClassDiamondCutting other = {};
    int answered = 0;
    if (auto f = Guarded("BX_ClassDiamondCutting for cut 2",
                         [&] { answered = plugin.GetCuttingInfoProc(&other, 2, BX_ClassDiamondCutting); }))
        return *f;
    if (answered != 0)
        return Fail("BX_ClassDiamondCutting answers for cut 2: the plug-in offers only cut 1 and refuses others");
    return Pass();
}

CheckResult CheckDefaultRecord(const std::string& path, const PluginExpectation*)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    // The instance built here uses a fresh zeroed record and its own vertex array, so InitDiamond
    // writes only into these copies and not into the host's instance.
    const int size = plugin.Cut.dataSize;
    std::vector<unsigned char> data(size_t(size), 0);
    std::vector<Point3D> vertices(QV_MaxVertices);
    DiamondCutting instance = {plugin.Cut.classDiamond, data.data(), size, vertices.data()};
    int result = 0;
    if (auto f = Guarded("InitDiamond", [&] { result = plugin.InitDiamondProc(&instance, plugin.CutId); })) return *f;
    if (result != 1) return Fail("InitDiamond returned " + std::to_string(result) + " for cut 1");
    // memcpy reads the two leading int32 values without relying on the buffer's alignment or on
    // type-punning through a cast pointer.
    int32_t head[2];
    std::memcpy(head, data.data(), sizeof head);
    if (head[0] != 1 || head[1] != 0)
        return Fail("the default record starts with " + std::to_string(head[0]) + ", " + std::to_string(head[1]) +
                    " instead of the 32-bit 1 and four zero bytes");
    // Every record must be the 8-byte header plus whole doubles: for the 128-byte CutData of the
    // twelve-fold cuts, (128 - 8) / 8 = 15 doubles.
    if ((size - 8) % 8 != 0) return Fail("the data size " + std::to_string(size) + " is not 8 plus whole doubles");
    // Walks the doubles at offsets 8, 16, ..., size - 8; the condition stops before a double that
    // would run past the end of the record.
    for (int offset = 8; offset + 8 <= size; offset += 8) {
        double value;
        std::memcpy(&value, data.data() + offset, sizeof value);
        if (!std::isfinite(value))
            return Fail("the default record holds a value that is not a finite number at byte " + std::to_string(offset));
    }
    return Pass();
}

CheckResult CheckParameterList(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    if (auto f = NoRow(row)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();

    std::vector<int32_t> buffer(QV_ParameterListSize, 0);
    // The buffer's capacity, a count of 0 for the plug-in to set, the full-list mode and the
    // buffer itself.
    ParameterList list = {QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    int answered = 0;
    if (auto f = Guarded("BX_ParameterList", [&] { answered = plugin.GetCuttingInfoProc(&list, plugin.CutId, BX_ParameterList); }))
        return *f;
    if (answered == 0) return Fail("BX_ParameterList with BX_FullParameterList is not answered");
    // Only the first list.count entries are taken. The comparison is between vectors, so the order
    // of the identifiers must match the row's as well as their values.
    const std::vector<int> listed(buffer.begin(), buffer.begin() + list.count);
    if (listed != row->listedParameters)
        return Fail("BX_ParameterList gives " + List(listed) + ", the row expects " + List(row->listedParameters));

    // The host's Params holds the listed rows first, ListedParamCount of them; a listed identifier
    // missing from that prefix is one the host's reading of GetParameter did not accept.
    std::vector<int> dropped;
    for (int id : listed) {
        const auto end = plugin.Params.begin() + loaded->app->ListedParamCount;
        if (std::none_of(plugin.Params.begin(), end, [id](const ParamEntry& r) { return r.Id == id; }))
            dropped.push_back(id);
    }
    if (!dropped.empty())
        return Fail("GetParameter refuses the listed identifier(s) " + List(dropped) +
                    ": the cut lists what its reader does not know");

    // Read-only rows are gathered from all of Params, hidden ones included, and compared as sets,
    // so only membership matters here, not order.
    std::set<int> readOnly;
    for (const ParamEntry& r : plugin.Params)
        if (r.ReadOnly) readOnly.insert(r.Id);
    const std::set<int> expected(row->readOnlyParameters.begin(), row->readOnlyParameters.end());
    if (readOnly != expected)
        return Fail("the rows that refuse their own value back are " + List(readOnly) + ", the row expects " +
                    List(expected) + ": SetParameter rejects the value GetParameter gave (a writer missing or too strict)");
    return Pass();
}

CheckResult CheckHiddenParameters(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    if (auto f = NoRow(row)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    std::vector<int> hidden;
    // Entries after the listed prefix are the unlisted identifiers the host found readable; these
    // are compared as vectors, so their order must match the row's as well.
    for (size_t i = size_t(loaded->app->ListedParamCount); i < plugin.Params.size(); ++i)
        hidden.push_back(plugin.Params[i].Id);
    if (hidden != row->hiddenParameters)
        return Fail("GetParameter reads the unlisted standard identifiers " + List(hidden) + ", the row expects " +
                    List(row->hiddenParameters) + ": the reader answers identifiers the cut does not have, or the row is out of date");
    return Pass();
}

CheckResult CheckParameterRoundTrip(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    // The loop walks a copy, so whatever the host's parameter calls do to plugin.Params cannot
    // disturb the iteration.
    const std::vector<ParamEntry> rows = plugin.Params;
    for (const ParamEntry& entry : rows) {
        // Read-only rows are skipped, and so are the row's exempt identifiers; with no row,
        // nothing is exempt.
        if (entry.ReadOnly || (row != nullptr && std::count(row->roundTripExempt.begin(), row->roundTripExempt.end(), entry.Id) > 0))
            continue;
        double before = 0.0, written = 0.0, after = 0.0;
        plugin.ReadParameter(entry.Id, &before);
        // A separate variable is passed to WriteParameter, which takes a pointer, so before keeps
        // the value read first.
        written = before;
        if (plugin.WriteParameter(entry.Id, &written) != 1)
            return Fail("SetParameter refuses identifier " + std::to_string(entry.Id) + "'s own value on a second write");
        if (plugin.ReadParameter(entry.Id, &after) != 1)
            return Fail("GetParameter refuses identifier " + std::to_string(entry.Id) + " after its value was written back");
        if (!Near(after, before, 1e-9)) {
            std::ostringstream text;
            // Seventeen significant digits make two doubles that differ only in their last bits
            // print differently.
            text.precision(17);
            text << "identifier " << entry.Id << " reads " << before << ", is written back and reads " << after
                 << ": its writer and reader do not match";
            return Fail(text.str());
        }
    }
    // Faults in ReadParameter and WriteParameter are not guarded one by one here; the plug-in
    // object counts them and the count is checked once, after the loop.
    if (plugin.FaultCount() != 0)
        return Fail(std::string("a parameter call faulted (") + DescribeFault(plugin.LastFault()) + ")");
    return Pass();
}

CheckResult CheckDefaultValues(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    if (auto f = NoRow(row)) return *f;
    // Each pair of identifier and expected value is read at the defaults. The tolerance 1e-12 is
    // tighter than the round trip's, since nothing has been written yet.
    for (const auto& [id, expected] : row->defaultValues) {
        double value = 0.0;
        if (loaded->Plugin().ReadParameter(id, &value) != 1)
            return Fail("GetParameter refuses identifier " + std::to_string(id));
        if (!Near(value, expected, 1e-12)) {
            std::ostringstream text;
            text.precision(17);
            text << "identifier " << id << " is " << value << " at the defaults, the row expects " << expected
                 << ": the default record differs from the cut's description";
            return Fail(text.str());
        }
    }
    return Pass();
}

CheckResult CheckUnknownParameter(const std::string& path, const PluginExpectation*)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    // A byte snapshot of the record, taken before any call, so that refused writes can be shown to
    // leave it unchanged.
    const std::vector<unsigned char> before(static_cast<unsigned char*>(plugin.Cut.data),
                                            static_cast<unsigned char*>(plugin.Cut.data) + plugin.Cut.dataSize);
    for (int id : UnknownIdentifiers) {
        // Reset before each call because GetParameter may write through the pointer even when it
        // refuses.
        double value = 0.5;
        int ids[1] = {id};
        int read = 0, written = 0;
        if (auto f = Guarded("GetParameter", [&] { read = plugin.GetParameterProc(&value, ids, 1, &plugin.Cut, plugin.CutId); }))
            return *f;
        if (read != 0)
            return Fail("GetParameter returned " + std::to_string(read) + " for identifier " + std::to_string(id) +
                        ", which the cut does not have: the reader must refuse unknown identifiers");
        value = 0.5;
        if (auto f = Guarded("SetParameter", [&] { written = plugin.SetParameterProc(&value, ids, 1, &plugin.Cut, plugin.CutId); }))
            return *f;
        if (written != 0)
            return Fail("SetParameter returned " + std::to_string(written) + " for identifier " + std::to_string(id) +
                        ", which the cut does not have");
    }
    // Compared once after all identifiers, so a change made by any of them fails the case.
    if (std::memcmp(before.data(), plugin.Cut.data, before.size()) != 0)
        return Fail("refused SetParameter calls changed the data record");
    return Pass();
}

CheckResult CheckQueries(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    if (auto f = NoRow(row)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    std::set<int> answered;
    // Every optional code is asked before any comparison; a fault ends the case at once, with that
    // code's name in the message.
    for (int code : OptionalQueries) {
        std::optional<CheckResult> fault;
        if (AskQuery(plugin, code, fault) != 0) answered.insert(code);
        if (fault) return *fault;
    }
    const std::set<int> expected(row->answeredQueries.begin(), row->answeredQueries.end());
    // Each code is checked both ways, and the first mismatch in OptionalQueries order is the one
    // reported.
    for (int code : OptionalQueries) {
        if (answered.count(code) > 0 && expected.count(code) == 0)
            return Fail(std::string("answers ") + QueryName(code) + ", which the row does not list");
        if (answered.count(code) == 0 && expected.count(code) > 0)
            return Fail(std::string("does not answer ") + QueryName(code) + ", which the row lists");
    }
    // Each of these must return 0. A fault is reported before the return value is examined.
    for (int code : UnansweredQueries) {
        std::optional<CheckResult> fault;
        const int result = AskQuery(plugin, code, fault);
        if (fault) return *fault;
        if (result != 0)
            return Fail(std::string("answers ") + QueryName(code) + " (" + std::to_string(code) +
                        "), which no plug-in answers: GetCuttingInfo must return 0 for codes it does not handle");
    }
    return Pass();
}

CheckResult CheckFacetColors(const std::string& path, const PluginExpectation*)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    // Rebuilt so that Model.Facets reflects the sides table at the current record before the
    // counts are compared.
    loaded->app->RebuildModel();
    const int facets = int(loaded->app->Model.Facets.size());
    for (int code : {BX_FacetColor, BX_FacetColor1, BX_FacetColor2}) {
        // The fill value differs from the end mark, so a list the plug-in leaves without one is
        // caught by the search below rather than ending early.
        std::vector<int32_t> list(QV_FacetColorBufferSize, 0x7EEEEEEE);
        int answered = 0;
        if (auto f = Guarded(QueryName(code), [&] { answered = plugin.GetCuttingInfoProc(list.data(), plugin.CutId, code); }))
            return *f;
        // A colour query that is not answered is skipped; whether it should be answered is the
        // Queries case's concern.
        if (answered == 0) continue;
        const auto end = std::find(list.begin(), list.end(), QV_FacetColorEnd);
        if (end == list.end())
            return Fail(std::string(QueryName(code)) + " has no end mark 0xFFFF within 1024 entries");
        // Codes before the end mark must equal the facet count: the twelve-fold cuts have
        // ColorEntries = 253 + 1, so 253 codes come before the mark.
        if (end - list.begin() != facets)
            return Fail(std::string(QueryName(code)) + " gives " + std::to_string(end - list.begin()) + " codes for " +
                        std::to_string(facets) + " facets: the colour table and the sides table disagree");
    }
    return Pass();
}

CheckResult CheckVertexNumber(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    if (auto f = NoRow(row)) return *f;
    // Without a BX_VertexNumber answer there is nothing to compare, and the case passes.
    if (!loaded->app->HasCutVertex) return Pass();
    const CutVertex counts = loaded->app->CutVertexInfo;
    const CutVertex& expected = row->cutVertex;
    // All four counts must match the row; for the twelve-fold cuts they are 301 = 48 + 192 + 61.
    if (counts.nAll != expected.nAll || counts.nCrown != expected.nCrown || counts.nGirdle != expected.nGirdle ||
        counts.nPavilion != expected.nPavilion)
        return Fail("BX_VertexNumber gives " +
                    List(std::vector<int>{counts.nAll, counts.nCrown, counts.nGirdle, counts.nPavilion}) +
                    ", the row expects " +
                    List(std::vector<int>{expected.nAll, expected.nCrown, expected.nGirdle, expected.nPavilion}));
    // The total must also equal the host's vertex count from the sides table, which is independent
    // of the row.
    if (counts.nAll != loaded->Plugin().VertexCount)
        return Fail("BX_VertexNumber counts " + std::to_string(counts.nAll) + " vertices, the sides table uses " +
                    std::to_string(loaded->Plugin().VertexCount));
    return Pass();
}

CheckResult CheckSymmetryCoefficient(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    if (auto f = NoRow(row)) return *f;
    // Asked as the viewer asks it: BX_OptimizationInfo1 first, then BX_OptimizationInfo when that
    // gives a negative value.
    int coefficient = loaded->Plugin().GetSymmetryCoefficient(BX_OptimizationInfo1);
    if (coefficient < 0) coefficient = loaded->Plugin().GetSymmetryCoefficient(BX_OptimizationInfo);
    // Any negative result is clamped to -1, the row's way of saying the coefficient is not
    // defined.
    coefficient = std::max(coefficient, -1);
    if (coefficient != row->symmetryCoefficient)
        return Fail("the viewer would show the symmetry coefficient " + std::to_string(coefficient) + ", the row expects " +
                    std::to_string(row->symmetryCoefficient) + " (-1: not defined)");
    return Pass();
}

CheckResult CheckSidesTopology(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CGemoraApp& app = *loaded->app;
    app.RebuildModel();
    const int vertexCount = loaded->Plugin().VertexCount;
    const auto& facets = app.Model.Facets;
    // The counts are compared only when a row exists; the topology checks below run either way.
    if (row != nullptr && vertexCount != row->vertexCount)
        return Fail("the sides table uses " + std::to_string(vertexCount) + " vertices (1 + its largest index), the row expects " +
                    std::to_string(row->vertexCount));
    if (row != nullptr && int(facets.size()) != row->facetCount)
        return Fail("the sides table holds " + std::to_string(facets.size()) + " facets, the row expects " +
                    std::to_string(row->facetCount));

    // Each directed edge once, and its reverse once: the facets close the surface and all
    // run the same way round.
    std::map<std::pair<int, int>, std::vector<int>> edges;
    std::vector<char> used(size_t(vertexCount), 0);
    for (size_t f = 0; f < facets.size(); ++f) {
        const auto& ring = facets[f].Ring;
        // Each index is paired with the next, so the last entry of a ring starts no edge and is
        // not marked used; a ring closes only if it lists its first vertex again at the end.
        for (size_t j = 0; j + 1 < ring.size(); ++j) {
            edges[{ring[j], ring[j + 1]}].push_back(int(f));
            used[size_t(ring[j])] = 1;
        }
    }
    // An edge owned by two facets in the same direction fails first; then its reverse must exist,
    // so each undirected edge is seen exactly once each way.
    for (const auto& [edge, owners] : edges) {
        if (owners.size() > 1)
            return Fail("edge " + std::to_string(edge.first) + "->" + std::to_string(edge.second) + " runs the same way in facets " +
                        List(owners) + ": one of them is listed clockwise, or a facet is listed twice");
        if (edges.count({edge.second, edge.first}) == 0)
            return Fail("edge " + std::to_string(edge.first) + "->" + std::to_string(edge.second) + " of facet " +
                        std::to_string(owners.front()) + " has no facet on its other side: the surface is open");
    }
    for (int v = 0; v < vertexCount; ++v)
        if (used[size_t(v)] == 0)
            return Fail("vertex " + std::to_string(v) + " is in no facet, yet below the largest index of the sides table");
    // After the checks above every undirected edge is counted twice, hence the halving. For the
    // twelve-fold cuts, V = 301 and F = 253 require E = 552 (1104 directed): 301 - 552 + 253 = 2.
    const long euler = long(vertexCount) - long(edges.size() / 2) + long(facets.size());
    if (euler != 2)
        return Fail("V - E + F is " + std::to_string(euler) + ", not 2: the facets do not form one closed surface of a stone");
    return Pass();
}

CheckResult CheckPlanarFacets(const std::string& path, const PluginExpectation*)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CGemoraApp& app = *loaded->app;
    app.RebuildModel();
    std::vector<int> broken;
    // The host marks a facet FACET_BROKEN when its corners stray from one plane by more than
    // BrokenValue mm; all such facets are listed in one failure.
    for (size_t i = 0; i < app.Model.FacetStatus.size(); ++i)
        if (app.Model.FacetStatus[i] == FACET_BROKEN) broken.push_back(int(i));
    if (!broken.empty())
        return Fail("facets " + List(broken) + " are not planar within " + std::to_string(app.BrokenValue) +
                    " mm at the defaults: their corners come from different planes");
    return Pass();
}

CheckResult CheckVolume(const std::string& path, const PluginExpectation* row)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CGemoraApp& app = *loaded->app;
    app.RebuildModel();
    const double volume = app.Volume;
    std::ostringstream text;
    text.precision(17);
    // Not-finite is checked first because a NaN volume would slip past both comparisons below.
    if (!std::isfinite(volume)) {
        text << "the volume is " << volume << ": InitVertex writes vertices that are not finite numbers";
        return Fail(text.str());
    }
    if (volume < 0.0) {
        text << "the volume is " << volume << ": the facets run clockwise seen from outside";
        return Fail(text.str());
    }
    if (!CutModel::IsValidVolume(volume)) {
        text << "the volume " << volume << " is below 1e-7 mm^3: the stone is degenerate at the defaults";
        return Fail(text.str());
    }
    // A NaN volume in the row means the row gives none, so only rows with a number are compared.
    if (row != nullptr && !std::isnan(row->volume) && !Near(volume, row->volume, 1e-9)) {
        text << "the volume is " << volume << " mm^3, the row expects " << row->volume;
        return Fail(text.str());
    }
    return Pass();
}

CheckResult CheckIsCorrectPure(const std::string& path, const PluginExpectation*)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    // Snapshots of the record and of all QV_MaxVertices vertices are taken before IsCorrect runs,
    // so any write to either shows up afterwards.
    const auto* data = static_cast<const unsigned char*>(plugin.Cut.data);
    const std::vector<unsigned char> record(data, data + plugin.Cut.dataSize);
    const Point3D* vertex = plugin.Cut.vertex;
    const std::vector<Point3D> vertices(vertex, vertex + QV_MaxVertices);
    const bool correct = plugin.IsCutCorrect();
    // A fault is reported before the comparisons, since the buffers may be partly written after
    // one.
    if (plugin.FaultCount() != 0)
        return Fail(std::string("IsCorrect faulted (") + DescribeFault(plugin.LastFault()) + ")");
    if (std::memcmp(record.data(), plugin.Cut.data, record.size()) != 0)
        return Fail("IsCorrect wrote into the data record: it must only read it (the viewer runs it on trial copies)");
    if (std::memcmp(vertices.data(), plugin.Cut.vertex, vertices.size() * sizeof(Point3D)) != 0)
        return Fail("IsCorrect wrote into the vertex array: it must only read the data record");
    if (!correct)
        return Fail("IsCorrect refuses the default record: a range check does not admit the cut's own defaults");
    return Pass();
}

CheckResult CheckTrialAcceptsOwnValues(const std::string& path, const PluginExpectation*)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    for (const ParamEntry& entry : plugin.Params) {
        if (entry.ReadOnly) continue;
        // A new trial copy for each row, so a write made for one row never carries over to the
        // next.
        const std::unique_ptr<CDiamondDLL> trial = plugin.MakeTrialCopy();
        if (!trial)
            return Fail("the trial copy of a parameter change cannot be made: the cut list or class record is refused");
        double value = 0.0;
        // The value is read from the loaded plug-in and written to the trial copy, as the viewer
        // does when it tries a change on a copy.
        plugin.ReadParameter(entry.Id, &value);
        if (trial->WriteParameter(entry.Id, &value) != 1 || !trial->IsCutCorrect())
            return Fail("a change of identifier " + std::to_string(entry.Id) +
                        " to its own value is refused on the trial copy: SetParameter or IsCorrect rejects the defaults");
    }
    return Pass();
}

CheckResult CheckNotFiniteRecord(const std::string& path, const PluginExpectation*)
{
    auto loaded = Load(path);
    if (auto f = NotLoaded(*loaded)) return *f;
    CDiamondDLL& plugin = loaded->Plugin();
    // The first double of every record: the girdle diameter in most cuts.
    auto* field = reinterpret_cast<unsigned char*>(plugin.Cut.data) + 8;
    double kept = 0.0;
    // The original bytes are kept so each trial value can be undone.
    std::memcpy(&kept, field, sizeof kept);
    for (const double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        std::memcpy(field, &bad, sizeof bad);
        const bool correct = plugin.IsCutCorrect();
        // Restored before the verdict is examined, so the record is back to its original value
        // even when the case fails.
        std::memcpy(field, &kept, sizeof kept);
        if (correct)
            return Fail("IsCorrect accepts a record whose first double (the diameter) is " + std::to_string(bad) +
                        ": a range check written as an acceptance lets a value that is not a number through");
    }
    return Pass();
}

// Each entry holds a name, a one-line description and the check function. FindConformanceCase
// matches on the name, and messages elsewhere refer to cases by these names.
const ConformanceCase Cases[] = {
    {"ExportsBind", "The seven exports are found by name.", CheckExportsBind},
    {"Attach", "The viewer's host loads the plug-in without a fault or a message.", CheckAttach},
    {"ExpectationRow", "The conformance table has a row for the plug-in.", CheckExpectationRow},
    {"CutList", "GetCuttingList offers exactly cut 1 and writes nothing beyond n.", CheckCutList},
    {"ClassRecord", "The class record: version 1, the row's data size, names, identifier; other cuts refused.", CheckClassRecord},
    {"DefaultRecord", "InitDiamond writes the 32-bit 1, four zero bytes and finite doubles.", CheckDefaultRecord},
    {"ParameterList", "The listed parameters are the row's, all readable, read-only only where the row says.", CheckParameterList},
    {"HiddenParameters", "The unlisted standard parameters the plug-in reads are the row's.", CheckHiddenParameters},
    {"ParameterRoundTrip", "A parameter written back reads back unchanged.", CheckParameterRoundTrip},
    {"DefaultValues", "The parameters have the row's values at the defaults.", CheckDefaultValues},
    {"UnknownParameter", "GetParameter and SetParameter refuse identifiers no cut has, and change nothing.", CheckUnknownParameter},
    {"Queries", "Exactly the row's optional queries are answered; unused codes return 0.", CheckQueries},
    {"FacetColors", "Every colour list holds one code per facet before its end mark.", CheckFacetColors},
    {"VertexNumber", "BX_VertexNumber gives the row's counts and the sides table's vertex count.", CheckVertexNumber},
    {"SymmetryCoefficient", "The symmetry coefficient as the viewer asks it is the row's.", CheckSymmetryCoefficient},
    {"SidesTopology", "The facets close one surface: each edge once each way, V - E + F = 2, every vertex used.", CheckSidesTopology},
    {"PlanarFacets", "Every facet is planar within the viewer's tolerance at the defaults.", CheckPlanarFacets},
    {"Volume", "The volume at the defaults is positive and finite (and the row's, when it gives one).", CheckVolume},
    {"IsCorrectPure", "IsCorrect accepts the defaults and writes neither the record nor the vertices.", CheckIsCorrectPure},
    {"TrialAcceptsOwnValues", "A parameter change to its own value passes on the viewer's trial copy.", CheckTrialAcceptsOwnValues},
    {"NotFiniteRecord", "IsCorrect refuses a record whose diameter is infinite or not a number.", CheckNotFiniteRecord},
};

}  // namespace

// A view over the table in its declared order.
std::span<const ConformanceCase> ConformanceCases() { return Cases; }

// A linear search by exact name; nullptr when no case has that name.
const ConformanceCase* FindConformanceCase(const std::string& name)
{
    for (const ConformanceCase& c : Cases)
        if (name == c.name) return &c;
    return nullptr;
}
