// Faults inside each kind of plug-in call, through the host and real fixture files: a fault
// during Attach fails the load, a fault after it gives the operation's failed result, and in
// every case the next call works. A plug-in call that changes the signal handling the guard
// relies on (its own handlers, the alternate stack, the signal mask), by any road, does not
// take the guard out for the operations after it, nor, where it goes through the program's
// own signal calls, for the calls after it in the same operation.
#include <gtest/gtest.h>

#include <pthread.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GemoraApp.h"
#include "HostTestSupport.h"

namespace {

struct FaultKind {
    const char* label;
    int fault;
    const char* described;
};

const FaultKind Kinds[] = {
    {"NullWrite", FaultNullWrite, "SIGSEGV"}, {"DivideByZero", FaultDivideByZero, "SIGFPE"},
    {"Throw", FaultThrow, "exception"},       {"Trap", FaultTrap, "SIGILL"},
    {"BusError", FaultBusError, "SIGBUS"},    {"Abort", FaultAbort, "SIGABRT"},
    {"Breakpoint", FaultBreakpoint, "SIGTRAP"},
};

// Every kind of call Attach makes, with the query for GetCuttingInfo.
struct AttachCall {
    const char* label;
    int call;
    int flavor;
    int skip;  // calls of that kind to let through first
};

const AttachCall AttachCalls[] = {
    {"GetCuttingList", CallGetCuttingList, 0, 0},
    {"ClassRecord", CallGetCuttingInfo, BX_ClassDiamondCutting, 0},
    {"FacetColor", CallGetCuttingInfo, BX_FacetColor, 0},
    {"FacetColor2", CallGetCuttingInfo, BX_FacetColor2, 0},
    {"FacetText", CallGetCuttingInfo, BX_FacetText, 0},
    {"VertexNumber", CallGetCuttingInfo, BX_VertexNumber, 0},
    {"HelpCutText", CallGetCuttingInfo, BX_HelpCutText, 0},
    {"CodeText", CallGetCuttingInfo, BX_CodeText, 0},
    {"InitDiamond", CallInitDiamond, 0, 0},
    {"MaterialDescription", CallGetCuttingInfo, BX_MaterialDescription, 0},
    {"ParameterList", CallGetCuttingInfo, BX_ParameterList, 0},
    {"ListedGetParameter", CallGetParameter, 0, 2},
    {"WriteBackSetParameter", CallSetParameter, 0, 1},
    {"ParameterInfo", CallGetCuttingInfo, BX_ParameterInfo, 3},
    {"ProbeGetParameter", CallGetParameter, 0, 20},
    {"InitVertex", CallInitVertex, 0, 0},
};

struct AttachFaultCase {
    AttachCall call;
    FaultKind kind;
};

class FaultDuringAttach : public testing::TestWithParam<AttachFaultCase> {};

TEST_P(FaultDuringAttach, FailsTheLoadAndTheNextLoadWorks)
{
    const AttachFaultCase& c = GetParam();
    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_TRUE(fixture.Loaded());
    RecordingMessageSink sink;
    auto app = std::make_unique<CGemoraApp>();
    app->Messages = &sink;

    fixture.ArmFault(c.call.call, c.call.flavor, c.kind.fault, c.call.skip);
    EXPECT_EQ(app->LoadPlugin(fixture.Path), ATTACH_FAILED);
    EXPECT_EQ(app->Plugin, nullptr);
    EXPECT_EQ(app->PluginModule, nullptr);
    EXPECT_TRUE(sink.Messages.empty());

    ASSERT_EQ(app->LoadPlugin(fixture.Path), ATTACH_OK);
    EXPECT_TRUE(app->RebuildModel());
    EXPECT_DOUBLE_EQ(app->Volume, 48.0);
}

std::vector<AttachFaultCase> AttachFaultCases()
{
    std::vector<AttachFaultCase> cases;
    for (const AttachCall& call : AttachCalls)
        for (const FaultKind& kind : Kinds) cases.push_back({call, kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Calls, FaultDuringAttach, testing::ValuesIn(AttachFaultCases()),
                         [](const testing::TestParamInfo<AttachFaultCase>& info) {
                             return std::string(info.param.call.label) + "_" + info.param.kind.label;
                         });

// An operation on a loaded plug-in: the call it makes, its result after a fault, and its
// result when the plug-in works.
struct Operation {
    const char* label;
    int call;
    int flavor;
    std::function<void(CDiamondDLL&, CGemoraApp&)> faulted;
    std::function<void(CDiamondDLL&, CGemoraApp&)> works;
};

const Operation Operations[] = {
    {"ReadParameter", CallGetParameter, 0,
     [](CDiamondDLL& b, CGemoraApp&) {
         double v = 0.0;
         EXPECT_EQ(b.ReadParameter(10, &v), 0);
         EXPECT_EQ(v, 1001.0);
     },
     [](CDiamondDLL& b, CGemoraApp&) {
         double v = 0.0;
         EXPECT_EQ(b.ReadParameter(10, &v), 1);
         EXPECT_EQ(v, 1.5);
     }},
    {"ReadDiameter", CallGetParameter, 0,
     [](CDiamondDLL& b, CGemoraApp& app) {
         double v = 0.0;
         EXPECT_EQ(b.ReadParameter(1, &v), 0);
         EXPECT_EQ(app.GirdleDiameter, 1001.0);
     },
     [](CDiamondDLL& b, CGemoraApp& app) {
         double v = 0.0;
         EXPECT_EQ(b.ReadParameter(1, &v), 1);
         EXPECT_EQ(app.GirdleDiameter, 4.0);
     }},
    {"WriteParameter", CallSetParameter, 0,
     [](CDiamondDLL& b, CGemoraApp&) {
         double v = 2.0;
         EXPECT_EQ(b.WriteParameter(10, &v), 0);
         EXPECT_EQ(v, 1001.0);
     },
     [](CDiamondDLL& b, CGemoraApp&) {
         double v = 2.0;
         EXPECT_EQ(b.WriteParameter(10, &v), 1);
         EXPECT_EQ(v, 2.0);
     }},
    {"IsCutCorrect", CallIsCorrect, 0, [](CDiamondDLL& b, CGemoraApp&) { EXPECT_FALSE(b.IsCutCorrect()); },
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_TRUE(b.IsCutCorrect()); }},
    {"UpdateVertices", CallInitVertex, 0, [](CDiamondDLL& b, CGemoraApp&) { EXPECT_EQ(b.UpdateVertices(), 0); },
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_EQ(b.UpdateVertices(), 1); }},
    {"SymmetryCoefficient", CallGetCuttingInfo, BX_OptimizationInfo1,
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_EQ(b.GetSymmetryCoefficient(BX_OptimizationInfo1), -1); },
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_EQ(b.GetSymmetryCoefficient(BX_OptimizationInfo1), 4); }},
    {"MaterialInterface", CallGetCuttingInfo, BX_MaterialDescription,
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_EQ(b.SetMaterialInterface(), 0); },
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_EQ(b.SetMaterialInterface(), 1); }},
    {"BuildParameterList", CallGetCuttingInfo, BX_ParameterList,
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_FALSE(b.BuildParameterList()); },
     [](CDiamondDLL& b, CGemoraApp&) {
         EXPECT_TRUE(b.BuildParameterList());
         EXPECT_EQ(b.Params.size(), 8u);
     }},
    {"TrialCutList", CallGetCuttingList, 0, [](CDiamondDLL& b, CGemoraApp&) { EXPECT_EQ(b.MakeTrialCopy(), nullptr); },
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_NE(b.MakeTrialCopy(), nullptr); }},
    {"TrialClassRecord", CallGetCuttingInfo, BX_ClassDiamondCutting,
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_EQ(b.MakeTrialCopy(), nullptr); },
     [](CDiamondDLL& b, CGemoraApp&) { EXPECT_NE(b.MakeTrialCopy(), nullptr); }},
    {"TrialWriteParameter", CallSetParameter, 0,
     [](CDiamondDLL& b, CGemoraApp&) {
         const auto trial = b.MakeTrialCopy();
         ASSERT_NE(trial, nullptr);
         double v = 5.0;
         EXPECT_EQ(trial->WriteParameter(1, &v), 0);
     },
     [](CDiamondDLL& b, CGemoraApp&) {
         const auto trial = b.MakeTrialCopy();
         ASSERT_NE(trial, nullptr);
         double v = 5.0;
         EXPECT_EQ(trial->WriteParameter(1, &v), 1);
     }},
};

struct OperationFaultCase {
    const Operation* operation;
    FaultKind kind;
};

class FaultAfterAttach : public testing::TestWithParam<OperationFaultCase> {};

TEST_P(FaultAfterAttach, GivesTheFailedResultAndTheNextCallWorks)
{
    const OperationFaultCase& c = GetParam();
    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_TRUE(fixture.Loaded());
    auto app = std::make_unique<CGemoraApp>();
    ASSERT_EQ(app->LoadPlugin(fixture.Path), ATTACH_OK);
    CDiamondDLL& plugin = *app->Plugin;
    const int faultsBefore = plugin.FaultCount();

    fixture.ArmFault(c.operation->call, c.operation->flavor, c.kind.fault);
    c.operation->faulted(plugin, *app);
    if (std::string(c.operation->label).rfind("Trial", 0) != 0) {
        EXPECT_EQ(plugin.FaultCount(), faultsBefore + 1);
        EXPECT_STREQ(DescribeFault(plugin.LastFault()), c.kind.described);
    }
    c.operation->works(plugin, *app);
}

std::vector<OperationFaultCase> OperationFaultCases()
{
    std::vector<OperationFaultCase> cases;
    for (const Operation& operation : Operations)
        for (const FaultKind& kind : Kinds) cases.push_back({&operation, kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultAfterAttach, testing::ValuesIn(OperationFaultCases()),
                         [](const testing::TestParamInfo<OperationFaultCase>& info) {
                             return std::string(info.param.operation->label) + "_" + info.param.kind.label;
                         });

// A call that changes the signal handling (in GetCuttingList, during the load), then a fault
// later in that call, in a later call of the same operation (the load: its vertices, or a
// parameter read) or in a later operation (a parameter read).
struct Disturbance {
    const char* label;
    int disturbance;
    int fault;      // the later fault
    int laterCall;  // the call of the same load it comes in, or CallNone: a later operation
};

const Disturbance Disturbances[] = {
    {"OwnHandler", DisturbOwnHandler, FaultNullWrite, CallInitVertex},
    {"Ignored", DisturbIgnore, FaultNullWrite, CallInitVertex},
    {"IgnoredAbort", DisturbIgnore, FaultAbort, CallInitVertex},
    {"AlternateStackOff", DisturbAltStackOff, FaultStackOverflow, CallInitVertex},
    {"Blocked", DisturbBlock, FaultNullWrite, CallInitVertex},
    {"BlockedThenALaterOperation", DisturbBlock, FaultDivideByZero, CallNone},
    {"BlockedThenAbort", DisturbBlock, FaultAbort, CallNone},
    // The C library's other public names, in the same operation.
    {"SsignalIgnored", DisturbSsignalIgnore, FaultNullWrite, CallInitVertex},
    {"SigsetIgnored", DisturbSigsetIgnore, FaultDivideByZero, CallGetParameter},
    {"SigsetHold", DisturbSigsetHold, FaultNullWrite, CallInitVertex},
    {"Sigignore", DisturbSigignore, FaultTrap, CallGetParameter},
    {"Sighold", DisturbSighold, FaultNullWrite, CallGetParameter},
    {"Sigblock", DisturbSigblock, FaultDivideByZero, CallInitVertex},
    {"Sigsetmask", DisturbSigsetmask, FaultNullWrite, CallInitVertex},
    // A probe left with longjmp leaves SIGSEGV blocked.
    {"ProbeLeftWithLongjmp", DisturbProbeLongjmp, FaultNullWrite, CallInitVertex},
    {"ProbeLeftWithLongjmpThenALaterOperation", DisturbProbeLongjmp, FaultNullWrite, CallNone},
    // Blocks by every road, then a later operation.
    {"SigholdThenALaterOperation", DisturbSighold, FaultNullWrite, CallNone},
    {"SigsetHoldThenALaterOperation", DisturbSigsetHold, FaultDivideByZero, CallNone},
    {"SigblockThenALaterOperation", DisturbSigblock, FaultNullWrite, CallNone},
    {"SigsetmaskThenALaterOperation", DisturbSigsetmask, FaultTrap, CallNone},
    {"SetcontextThenALaterOperation", DisturbSetcontext, FaultNullWrite, CallNone},
    {"SwapcontextThenALaterOperation", DisturbSwapcontext, FaultDivideByZero, CallNone},
    {"SiglongjmpThenALaterOperation", DisturbSiglongjmp, FaultNullWrite, CallNone},
    {"RawSystemCallThenALaterOperation", DisturbRawSyscall, FaultBusError, CallNone},
    // A breakpoint after the fault signals were ignored or blocked.
    {"IgnoredThenABreakpoint", DisturbIgnore, FaultBreakpoint, CallInitVertex},
    {"BlockedThenABreakpointInALaterOperation", DisturbBlock, FaultBreakpoint, CallNone},
    // The plug-in's own handler of another signal, with every signal in its mask, faults.
    {"FullMaskHandlerFaults", DisturbMaskedHandler, FaultInOwnHandler, CallInitVertex},
    {"FullMaskHandlerFaultsInALaterOperation", DisturbMaskedHandler, FaultInOwnHandler, CallNone},
    {"FullMaskHandlerLeftWithLongjmp", DisturbMaskedHandlerLongjmp, FaultNullWrite, CallInitVertex},
    // Its own SIGSEGV handler, with every signal in its mask, runs on a fault of the same call
    // and raises SIGFPE.
    {"FullMaskSegvHandlerFaults", DisturbMaskedFaultHandler, FaultNullWrite, CallGetCuttingList},
    // A deep handler on the alternate stack fits on it; the stack still serves a later overflow.
    {"DeepHandlerOnTheAlternateStack", DisturbDeepHandler, FaultStackOverflow, CallInitVertex},
    {"DeepHandlerThenALaterOperation", DisturbDeepHandler, FaultStackOverflow, CallNone},
};

const int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

// Puts back SIGUSR1's handler and the signal mask as they were, whatever a plug-in left: a
// handler inside a fixture is gone once the fixture is unloaded.
class SignalStateKeeper {
public:
    SignalStateKeeper()
    {
        sigaction(SIGUSR1, nullptr, &User1);
        pthread_sigmask(SIG_BLOCK, nullptr, &Mask);
    }
    ~SignalStateKeeper()
    {
        sigaction(SIGUSR1, &User1, nullptr);
        pthread_sigmask(SIG_SETMASK, &Mask, nullptr);
    }
    SignalStateKeeper(const SignalStateKeeper&) = delete;
    SignalStateKeeper& operator=(const SignalStateKeeper&) = delete;

    struct sigaction User1 = {};
    sigset_t Mask;
};

class GuardTakenOut : public testing::TestWithParam<Disturbance> {};

TEST_P(GuardTakenOut, TheLaterFaultIsCaughtAndTheSignalStateIsTheViewers)
{
    const Disturbance& c = GetParam();
    const SignalStateKeeper keeper;
    struct sigaction before = {};
    sigaction(SIGSEGV, nullptr, &before);

    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_TRUE(fixture.Loaded());
    auto app = std::make_unique<CGemoraApp>();
    fixture.ArmFault(CallGetCuttingList, 0, c.disturbance);
    if (c.laterCall != CallNone) {
        fixture.ArmFault(c.laterCall, 0, c.fault);
        EXPECT_EQ(app->LoadPlugin(fixture.Path), ATTACH_FAILED);
    } else {
        ASSERT_EQ(app->LoadPlugin(fixture.Path), ATTACH_OK);
        fixture.ArmFault(CallGetParameter, 0, c.fault);
        double v = 0.0;
        EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 0);
        EXPECT_EQ(v, 1001.0);
    }

    // The viewer goes on: the next load works and its guarded calls still catch a fault.
    ASSERT_EQ(app->LoadPlugin(fixture.Path), ATTACH_OK);
    fixture.ArmFault(CallGetParameter, 0, FaultNullWrite);
    double v = 0.0;
    EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 0);
    EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 1);

    // Between operations the signal handling is the viewer's own again.
    struct sigaction after = {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    sigset_t maskAfter;
    pthread_sigmask(SIG_BLOCK, nullptr, &maskAfter);
    for (int sig : FaultSignals) EXPECT_EQ(sigismember(&maskAfter, sig), sigismember(&keeper.Mask, sig)) << sig;
}

INSTANTIATE_TEST_SUITE_P(Disturbances, GuardTakenOut, testing::ValuesIn(Disturbances),
                         [](const testing::TestParamInfo<Disturbance>& info) { return std::string(info.param.label); });

// A library constructor or destructor runs outside any plug-in call, so nothing puts back
// what it changes; these block the fault signals. The next operation, of that plug-in or of
// one loaded after it, still catches a fault.
TEST(GuardTakenOutOfACall, ABlockOnLoadLastsNoLongerThanTheLoad)
{
    sigset_t maskBefore;
    pthread_sigmask(SIG_BLOCK, nullptr, &maskBefore);
    {
        FixtureHandle fixture(HostFixturePath("HostBlockOnLoad"));
        ASSERT_TRUE(fixture.Loaded());
        sigset_t loaded;
        pthread_sigmask(SIG_BLOCK, nullptr, &loaded);
        EXPECT_TRUE(sigismember(&loaded, SIGSEGV)) << "the constructor blocked nothing";

        auto app = std::make_unique<CGemoraApp>();
        fixture.ArmFault(CallInitVertex, 0, FaultNullWrite);
        EXPECT_EQ(app->LoadPlugin(fixture.Path), ATTACH_FAILED);
        ASSERT_EQ(app->LoadPlugin(fixture.Path), ATTACH_OK);
        fixture.ArmFault(CallGetParameter, 0, FaultDivideByZero);
        double v = 0.0;
        EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 0);
        EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 1);
    }
    pthread_sigmask(SIG_SETMASK, &maskBefore, nullptr);
}

TEST(GuardTakenOutOfACall, ABlockOnUnloadLastsNoLongerThanTheUnload)
{
    sigset_t maskBefore;
    pthread_sigmask(SIG_BLOCK, nullptr, &maskBefore);
    auto app = std::make_unique<CGemoraApp>();
    ASSERT_EQ(app->LoadPlugin(HostFixturePath("HostBlockOnUnload")), ATTACH_OK);
    app->UnloadPlugin();
    sigset_t unloaded;
    pthread_sigmask(SIG_BLOCK, nullptr, &unloaded);
    EXPECT_TRUE(sigismember(&unloaded, SIGSEGV)) << "the destructor blocked nothing";

    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_TRUE(fixture.Loaded());
    ASSERT_EQ(app->LoadPlugin(fixture.Path), ATTACH_OK);
    fixture.ArmFault(CallGetParameter, 0, FaultNullWrite);
    double v = 0.0;
    EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 0);
    EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 1);
    pthread_sigmask(SIG_SETMASK, &maskBefore, nullptr);
}

// A constructor installs the plug-in's own SIGUSR1 handler with every signal in its mask; in a
// later operation the handler runs and faults.
TEST(GuardTakenOutOfACall, AFullMaskHandlerInstalledOnLoadFaultsInALaterOperation)
{
    const SignalStateKeeper keeper;
    FixtureHandle fixture(HostFixturePath("HostMaskedHandlerOnLoad"));
    ASSERT_TRUE(fixture.Loaded());
    auto app = std::make_unique<CGemoraApp>();
    ASSERT_EQ(app->LoadPlugin(fixture.Path), ATTACH_OK);
    fixture.ArmFault(CallGetParameter, 0, FaultInOwnHandler);
    double v = 0.0;
    EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 0);
    EXPECT_STREQ(DescribeFault(app->Plugin->LastFault()), "SIGSEGV");
    EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 1);
    fixture.ArmFault(CallGetParameter, 0, FaultInOwnHandler);
    EXPECT_EQ(app->Plugin->ReadParameter(10, &v), 0);
}

}  // namespace
