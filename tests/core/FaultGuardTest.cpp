// The fault guard by itself: each fault kind becomes a failed result, alone or again and
// again inside one scope, the signal mask and the handlers are as before afterwards, and
// faults outside a guarded call keep their default behaviour, inside a scope too. A call
// that changes the handling of one guarded signal, through any of the signal calls the
// program stands in front of, does not take the guard out for the calls after it.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FaultGuard.h"

// The C library has it, but its header declares it only for older standards.
extern "C" sighandler_t bsd_signal(int sig, sighandler_t handler) noexcept;

namespace {

int* volatile NullTarget = nullptr;
volatile int Dividend = 7;  // 1 / x compiles to a comparison, not a division
volatile int Zero = 0;
volatile int DepthLimit = 1 << 30;

// The faults are meant; a sanitizer's report before them would only be noise.
__attribute__((no_sanitize("undefined"))) void WriteThroughNull() { *NullTarget = 1; }

__attribute__((no_sanitize("undefined"))) void DivideByZero()
{
    volatile int q = Dividend / Zero;
    (void)q;
}

// A breakpoint left in the code: SIGTRAP.
void Breakpoint()
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("int3");
#else
    raise(SIGTRAP);
#endif
}

// Grows the stack until it overflows; the array and the use after the call keep the
// compiler from turning the recursion into a loop. Uninstrumented: a frame left by the jump
// out of an overflow must leave no poisoned sanitizer shadow behind on the alternate stack.
__attribute__((no_sanitize("address"))) int Recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth >= DepthLimit) return frame[0];
    return Recurse(depth + 1) + frame[0];
}

struct FaultCase {
    const char* label;
    std::function<void()> body;
    GuardOutcome outcome;
    int signal;
};

class GuardedFault : public testing::TestWithParam<FaultCase> {};

TEST_P(GuardedFault, BecomesAFailedResult)
{
    const FaultCase& c = GetParam();
    const GuardReport report = RunGuarded(c.body);
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.signal, c.signal);
    // The next guarded call runs normally.
    int ran = 0;
    EXPECT_FALSE(RunGuarded([&] { ran = 1; }).Faulted());
    EXPECT_EQ(ran, 1);
}

// Inside a scope no guarded call saves the signal mask: the handler's jump leaves the fault
// signal blocked unless the guard unblocks it, and a blocked fault signal kills the process
// at the next fault. Every kind is caught again and again, and by a call nested in a call.
TEST_P(GuardedFault, IsCaughtAgainAndAgainInsideOneScope)
{
    const FaultCase& c = GetParam();
    const FaultGuardScope scope;
    for (int round = 0; round < 3; ++round) {
        const GuardReport report = RunGuarded(c.body);
        EXPECT_EQ(report.outcome, c.outcome) << round;
        EXPECT_EQ(report.signal, c.signal) << round;
    }
    GuardReport inner;
    EXPECT_FALSE(RunGuarded([&] { inner = RunGuarded(c.body); }).Faulted());
    EXPECT_EQ(inner.outcome, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GuardedFault,
    testing::Values(FaultCase{"NullWrite", WriteThroughNull, GuardOutcome::Signal, SIGSEGV},
                    FaultCase{"IntegerDivideByZero", DivideByZero, GuardOutcome::Signal, SIGFPE},
                    FaultCase{"IllegalInstruction", [] { __builtin_trap(); }, GuardOutcome::Signal, SIGILL},
                    FaultCase{"BusError", [] { raise(SIGBUS); }, GuardOutcome::Signal, SIGBUS},
                    FaultCase{"Breakpoint", Breakpoint, GuardOutcome::Signal, SIGTRAP},
                    FaultCase{"StackOverflow", [] { Recurse(0); }, GuardOutcome::Signal, SIGSEGV},
                    FaultCase{"StdException", [] { throw std::runtime_error("x"); }, GuardOutcome::Exception, 0},
                    FaultCase{"OtherException", [] { throw 7; }, GuardOutcome::Exception, 0},
                    FaultCase{"NoFault", [] {}, GuardOutcome::Returned, 0}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.label); });

TEST(FaultGuard, ResultsOfTheCallReachTheCaller)
{
    int result = 0;
    EXPECT_FALSE(RunGuarded([&] { result = 42; }).Faulted());
    EXPECT_EQ(result, 42);
}

TEST(FaultGuard, SignalMaskIsRestoredAfterTheJump)
{
    sigset_t blocked, before, after;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    pthread_sigmask(SIG_BLOCK, nullptr, &before);
    const auto sameMask = [&](const char* where) {
        pthread_sigmask(SIG_BLOCK, nullptr, &after);
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGUSR1, SIGUSR2})
            EXPECT_EQ(sigismember(&after, sig), sigismember(&before, sig)) << where << " " << sig;
    };
    // A call that blocks a signal and then faults leaves nothing blocked behind it.
    const auto blockThenFault = [] {
        sigset_t more;
        sigemptyset(&more);
        sigaddset(&more, SIGUSR1);
        pthread_sigmask(SIG_BLOCK, &more, nullptr);
        WriteThroughNull();
    };
    ASSERT_TRUE(RunGuarded(WriteThroughNull).Faulted());
    sameMask("alone");
    ASSERT_TRUE(RunGuarded(blockThenFault).Faulted());
    sameMask("alone, after a call that blocked SIGUSR1");
    {
        const FaultGuardScope scope;
        ASSERT_TRUE(RunGuarded(WriteThroughNull).Faulted());
        ASSERT_TRUE(RunGuarded([] { raise(SIGBUS); }).Faulted());
        sameMask("in a scope");
        ASSERT_TRUE(RunGuarded(blockThenFault).Faulted());
        sameMask("in a scope, after a call that blocked SIGUSR1");
    }
    pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
}

void RecordBus(int, siginfo_t*, void*);
volatile sig_atomic_t BusesSeen = 0;
void RecordBus(int, siginfo_t*, void*) { BusesSeen = BusesSeen + 1; }

TEST(FaultGuard, HandlersInstalledBeforeComeBackAndGetForeignSignals)
{
    struct sigaction recorder = {}, original = {}, after = {};
    recorder.sa_sigaction = RecordBus;
    recorder.sa_flags = SA_SIGINFO;
    sigemptyset(&recorder.sa_mask);
    sigaction(SIGBUS, &recorder, &original);

    // A SIGBUS outside a guarded call goes to the handler installed before: on another thread
    // while this one is inside a guarded call or a scope, and on this thread inside a scope
    // between two guarded calls.
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"other thread, guarded call",
         [] { EXPECT_FALSE(RunGuarded([] { std::thread([] { raise(SIGBUS); }).join(); }).Faulted()); }},
        {"other thread, scope",
         [] {
             const FaultGuardScope scope;
             std::thread([] { raise(SIGBUS); }).join();
         }},
        {"this thread, scope",
         [] {
             const FaultGuardScope scope;
             EXPECT_FALSE(RunGuarded([] {}).Faulted());
             raise(SIGBUS);
             EXPECT_TRUE(RunGuarded([] { raise(SIGBUS); }).Faulted());
         }},
    };
    for (const auto& [label, road] : roads) {
        BusesSeen = 0;
        road();
        EXPECT_EQ(BusesSeen, 1) << label;
        sigaction(SIGBUS, nullptr, &after);
        EXPECT_EQ(after.sa_sigaction, RecordBus) << label;
        EXPECT_NE(after.sa_flags & SA_SIGINFO, 0) << label;
    }
    sigaction(SIGBUS, &original, nullptr);
}

TEST(FaultGuard, NoAlternateStackIsLeftBehind)
{
    stack_t before = {}, after = {};
    sigaltstack(nullptr, &before);
    RunGuarded(WriteThroughNull);
    sigaltstack(nullptr, &after);
    EXPECT_EQ(after.ss_flags, before.ss_flags);
    EXPECT_EQ(after.ss_sp, before.ss_sp);
    {
        const FaultGuardScope scope;
        RunGuarded(WriteThroughNull);
    }
    sigaltstack(nullptr, &after);
    EXPECT_EQ(after.ss_flags, before.ss_flags);
    EXPECT_EQ(after.ss_sp, before.ss_sp);
}

// Threads with and without scopes fault at once: each catches its own faults, and when the
// last one ends the handlers in place before are back.
TEST(FaultGuard, ThreadsWithAndWithoutScopesCatchTheirOwnFaults)
{
    struct sigaction original = {}, after = {};
    sigaction(SIGSEGV, nullptr, &original);
    constexpr int Rounds = 200;
    std::atomic<int> caught{0};
    const auto work = [&](bool scoped) {
        std::optional<FaultGuardScope> scope;
        if (scoped) scope.emplace();
        for (int i = 0; i < Rounds; ++i) {
            if (RunGuarded(i % 2 == 0 ? WriteThroughNull : DivideByZero).Faulted()) ++caught;
            RunGuarded([] {});
        }
    };
    std::vector<std::thread> threads;
    for (bool scoped : {true, false, true, false}) threads.emplace_back(work, scoped);
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(caught, 4 * Rounds);
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_handler, original.sa_handler);
    EXPECT_EQ(after.sa_flags & SA_SIGINFO, original.sa_flags & SA_SIGINFO);
}

TEST(FaultGuard, NestedGuardsReturnToTheInnerOne)
{
    int innerFaulted = 0;
    int afterInner = 0;
    const GuardReport outer = RunGuarded([&] {
        innerFaulted = RunGuarded(WriteThroughNull).Faulted() ? 1 : 0;
        afterInner = 1;
    });
    EXPECT_FALSE(outer.Faulted());
    EXPECT_EQ(innerFaulted, 1);
    EXPECT_EQ(afterInner, 1);

    // Once the inner call has ended, a fault belongs to the outer one again.
    int innerReturned = 0;
    const GuardReport faulting = RunGuarded([&] {
        innerReturned = RunGuarded([] {}).Faulted() ? 0 : 1;
        WriteThroughNull();
    });
    EXPECT_EQ(innerReturned, 1);
    EXPECT_STREQ(DescribeFault(faulting), "SIGSEGV");
}

TEST(FaultGuard, DescribesTheFault)
{
    EXPECT_STREQ(DescribeFault(RunGuarded(WriteThroughNull)), "SIGSEGV");
    EXPECT_STREQ(DescribeFault(RunGuarded([] { throw 1; })), "exception");
    EXPECT_STREQ(DescribeFault(RunGuarded([] {})), "none");
}

TEST(FaultGuardDeathTest, FaultOutsideAGuardStillKills)
{
    RunGuarded(WriteThroughNull);
    EXPECT_DEATH(WriteThroughNull(), "");
    EXPECT_DEATH(DivideByZero(), "");
    // Inside a scope, between guarded calls: the host's own faults are not swallowed.
    EXPECT_DEATH(
        {
            const FaultGuardScope scope;
            RunGuarded(WriteThroughNull);
            WriteThroughNull();
        },
        "");
    EXPECT_DEATH(
        {
            const FaultGuardScope scope;
            DivideByZero();
        },
        "");
    // A fault signal sent rather than caused (raise, kill, abort) takes its default action too.
    EXPECT_EXIT(
        {
            const FaultGuardScope scope;
            raise(SIGBUS);
        },
        testing::KilledBySignal(SIGBUS), "");
    EXPECT_EXIT(
        {
            const FaultGuardScope scope;
            RunGuarded([] { abort(); });
            abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(
        {
            const FaultGuardScope scope;
            RunGuarded(Breakpoint);
            Breakpoint();
        },
        testing::KilledBySignal(SIGTRAP), "");
}

const int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

// A program that ignores a fault signal keeps ignoring one sent to it while a scope is open,
// whether raised by a thread (si_code SI_TKILL) or sent with kill (SI_USER, 0).
TEST(FaultGuard, AnIgnoredSignalSentOutsideAGuardedCallStaysIgnored)
{
    const std::pair<const char*, void (*)(int)> senders[] = {
        {"raise", [](int sig) { raise(sig); }},
        {"kill", [](int sig) { kill(getpid(), sig); }},
    };
    for (const auto& [label, send] : senders) {
        for (int sig : GuardedSignals) {
            EXPECT_EXIT(
                {
                    signal(sig, SIG_IGN);
                    const FaultGuardScope scope;
                    send(sig);
                    _exit(RunGuarded([] { abort(); }).signal == SIGABRT ? 0 : 1);
                },
                testing::ExitedWithCode(0), "")
                << label << " " << sig;
        }
    }
}

// ---- The signal calls the program stands in front of -----------------------------------------

// Causes sig the way a faulty plug-in would: by the instruction itself where one can, so that
// a blocked or ignored signal kills instead of waiting.
__attribute__((no_sanitize("undefined"))) void Cause(int sig)
{
    switch (sig) {
    case SIGSEGV: WriteThroughNull(); break;
    case SIGFPE: DivideByZero(); break;
    case SIGILL: __builtin_trap();
    case SIGABRT: abort();
    case SIGTRAP: Breakpoint(); break;
    case SIGBUS: {
        // A store into a mapped page past the end of its file.
        const int fd = memfd_create("bus", 0);
        if (fd < 0 || ftruncate(fd, 4096) != 0) break;
        void* page = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (page == MAP_FAILED || ftruncate(fd, 0) != 0) break;
        *static_cast<volatile char*>(page) = 1;
        break;
    }
    default: break;
    }
}

const char* SignalName(int sig) { return DescribeFault({GuardOutcome::Signal, sig}); }

sigset_t Only(int sig)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    return set;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// One way to change the handling of one signal: its handler, its disposition or its block.
struct SignalChange {
    const char* label;
    void (*change)(int sig);
};

const SignalChange SignalChanges[] = {
    {"sigaction",
     [](int sig) {
         struct sigaction ignore = {};
         ignore.sa_handler = SIG_IGN;
         sigemptyset(&ignore.sa_mask);
         sigaction(sig, &ignore, nullptr);
     }},
    {"signal", [](int sig) { signal(sig, SIG_IGN); }},
    {"signalDefault", [](int sig) { signal(sig, SIG_DFL); }},
    {"sysv_signal", [](int sig) { sysv_signal(sig, SIG_IGN); }},
    {"__sysv_signal", [](int sig) { __sysv_signal(sig, SIG_IGN); }},
    {"bsd_signal", [](int sig) { bsd_signal(sig, SIG_DFL); }},
    {"ssignal", [](int sig) { ssignal(sig, SIG_IGN); }},
    {"sigset", [](int sig) { sigset(sig, SIG_IGN); }},
    {"sigsetHold", [](int sig) { sigset(sig, SIG_HOLD); }},
    {"sigignore", [](int sig) { sigignore(sig); }},
    {"sighold", [](int sig) { sighold(sig); }},
    {"sigblock", [](int sig) { sigblock(1 << (sig - 1)); }},
    {"sigsetmask", [](int sig) { sigsetmask(1 << (sig - 1)); }},
    {"sigprocmask",
     [](int sig) {
         const sigset_t set = Only(sig);
         sigprocmask(SIG_BLOCK, &set, nullptr);
     }},
    {"pthread_sigmask",
     [](int sig) {
         const sigset_t set = Only(sig);
         pthread_sigmask(SIG_BLOCK, &set, nullptr);
     }},
};

#pragma GCC diagnostic pop

struct SignalChangeCase {
    SignalChange change;
    int signal;
};

class SignalChangedInACall : public testing::TestWithParam<SignalChangeCase> {};

// A guarded call changes one guarded signal and returns; a later call of the same scope that
// faults with that signal still fails alone. Without the repair the fault kills the process.
TEST_P(SignalChangedInACall, TheNextFaultOfThatSignalIsCaught)
{
    const SignalChangeCase& c = GetParam();
    EXPECT_EXIT(
        {
            const FaultGuardScope scope;
            const bool changed = !RunGuarded([&] { c.change.change(c.signal); }).Faulted();
            const GuardReport report = RunGuarded([&] { Cause(c.signal); });
            const bool caught = report.outcome == GuardOutcome::Signal && report.signal == c.signal;
            _exit(changed && caught ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

std::vector<SignalChangeCase> SignalChangeCases()
{
    std::vector<SignalChangeCase> cases;
    for (const SignalChange& change : SignalChanges)
        for (int sig : GuardedSignals) cases.push_back({change, sig});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Calls, SignalChangedInACall, testing::ValuesIn(SignalChangeCases()),
                         [](const testing::TestParamInfo<SignalChangeCase>& info) {
                             return std::string(info.param.change.label) + "_" + SignalName(info.param.signal);
                         });

volatile sig_atomic_t UsersSeen = 0;
void CountUser(int) { UsersSeen = UsersSeen + 1; }

// signal() and its BSD names install a handler that stays for the next signal too, as the C
// library's do; only sysv_signal's is one-shot.
TEST(FaultGuard, SignalAndItsBsdNamesKeepTheHandler)
{
    const std::pair<const char*, sighandler_t (*)(int, sighandler_t)> calls[] = {
        {"signal", signal},
        {"bsd_signal", bsd_signal},
        {"ssignal", ssignal},
    };
    for (const auto& [label, install] : calls) {
        EXPECT_EXIT(
            {
                install(SIGUSR1, CountUser);
                raise(SIGUSR1);
                raise(SIGUSR1);
                _exit(UsersSeen == 2 ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << label;
    }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// A call that blocks or unblocks a signal and returns: the mask of the scope, or with no scope
// the mask the call found, is back after it. SIGUSR2 stands for a signal the program keeps
// blocked, SIGUSR1 for one it does not.
TEST(FaultGuard, ACallThatChangesTheMaskGivesItBack)
{
    const std::pair<const char*, void (*)()> changes[] = {
        {"sigprocmask",
         [] {
             const sigset_t set = Only(SIGUSR1);
             sigprocmask(SIG_BLOCK, &set, nullptr);
         }},
        {"pthread_sigmask",
         [] {
             const sigset_t set = Only(SIGUSR2);
             pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
         }},
        {"sighold", [] { sighold(SIGUSR1); }},
        {"sigrelse", [] { sigrelse(SIGUSR2); }},
        {"sigset", [] { sigset(SIGUSR1, SIG_HOLD); }},
        // A handler also unblocks the signal.
        {"sigsetHandler", [] { sigset(SIGUSR2, CountUser); }},
        {"sigblock", [] { sigblock(1 << (SIGUSR1 - 1)); }},
        {"sigsetmask", [] { sigsetmask(0); }},
    };
    const sigset_t programs = Only(SIGUSR2);
    sigset_t original;
    pthread_sigmask(SIG_BLOCK, &programs, &original);
    for (const auto& [label, change] : changes) {
        for (bool scoped : {false, true}) {
            std::optional<FaultGuardScope> scope;
            if (scoped) scope.emplace();
            EXPECT_FALSE(RunGuarded(change).Faulted());
            sigset_t after;
            pthread_sigmask(SIG_BLOCK, nullptr, &after);
            EXPECT_FALSE(sigismember(&after, SIGUSR1)) << label << (scoped ? " in a scope" : "");
            EXPECT_TRUE(sigismember(&after, SIGUSR2)) << label << (scoped ? " in a scope" : "");
        }
    }
    pthread_sigmask(SIG_SETMASK, &original, nullptr);
}

#pragma GCC diagnostic pop

// A scope finds a guarded signal blocked by a road the program did not see (here the system
// call itself): its guarded calls still catch that signal's faults, the first and the ones
// after it (a fault puts back the scope's mask).
TEST(FaultGuard, AScopeStartsWithTheGuardedSignalsUnblocked)
{
    for (int sig : GuardedSignals) {
        EXPECT_EXIT(
            {
                const sigset_t set = Only(sig);
                syscall(SYS_rt_sigprocmask, SIG_BLOCK, &set, nullptr, _NSIG / 8);
                const FaultGuardScope scope;
                const GuardReport first = RunGuarded([&] { Cause(sig); });
                const GuardReport second = RunGuarded([&] { Cause(sig); });
                _exit(first.signal == sig && second.signal == sig ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << SignalName(sig);
    }
}

// A signal the program keeps blocked stays blocked in a scope and after it: the scope unblocks
// only the guarded signals, before a call, after one and after a fault.
TEST(FaultGuard, AScopeLeavesBlockedTheSignalsTheProgramBlocks)
{
    const sigset_t programs = Only(SIGUSR2);
    sigset_t original;
    pthread_sigmask(SIG_BLOCK, &programs, &original);
    const auto blocked = [] {
        sigset_t now;
        pthread_sigmask(SIG_BLOCK, nullptr, &now);
        return sigismember(&now, SIGUSR2) == 1;
    };
    {
        const FaultGuardScope scope;
        EXPECT_TRUE(blocked()) << "as the scope starts";
        EXPECT_FALSE(RunGuarded([] {}).Faulted());
        EXPECT_TRUE(blocked()) << "after a call";
        EXPECT_TRUE(RunGuarded(WriteThroughNull).Faulted());
        EXPECT_TRUE(blocked()) << "after a fault";
    }
    EXPECT_TRUE(blocked()) << "after the scope";
    EXPECT_FALSE(RunGuarded([] {}).Faulted());
    EXPECT_TRUE(blocked()) << "after a call alone";
    pthread_sigmask(SIG_SETMASK, &original, nullptr);
}

// A call that changes what the guard sees (its handler, or the alternate stack) and blocks
// SIGSEGV by a road it does not see: the repair after the call puts the scope's mask back
// with the rest, so the next fault is caught.
TEST(FaultGuard, EveryRepairPutsTheScopesMaskBack)
{
    const std::pair<const char*, void (*)()> seenChanges[] = {
        {"handler",
         [] {
             struct sigaction ignore = {};
             ignore.sa_handler = SIG_IGN;
             sigaction(SIGSEGV, &ignore, nullptr);
         }},
        {"alternate stack",
         [] {
             static char stack[64 * 1024];
             stack_t own = {};
             own.ss_sp = stack;
             own.ss_size = sizeof stack;
             sigaltstack(&own, nullptr);
         }},
    };
    for (const auto& [label, change] : seenChanges) {
        EXPECT_EXIT(
            {
                const FaultGuardScope scope;
                RunGuarded([&] {
                    change();
                    const sigset_t set = Only(SIGSEGV);
                    syscall(SYS_rt_sigprocmask, SIG_BLOCK, &set, nullptr, _NSIG / 8);
                });
                _exit(RunGuarded(WriteThroughNull).signal == SIGSEGV ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << label;
    }
}

// ---- The alternate stack ----------------------------------------------------------------------

volatile sig_atomic_t Sig = 0;
void (*HandlerBody)() = nullptr;
void RunHandlerBody(int) { HandlerBody(); }

// Installs RunHandlerBody for SIGUSR1 with the given flags and mask, raises SIGUSR1 and puts
// the previous handler back.
void RaiseOwnHandler(int flags, bool fullMask, void (*body)())
{
    struct sigaction own = {}, previous = {};
    own.sa_handler = RunHandlerBody;
    own.sa_flags = flags;
    if (fullMask)
        sigfillset(&own.sa_mask);
    else
        sigemptyset(&own.sa_mask);
    HandlerBody = body;
    sigaction(SIGUSR1, &own, &previous);
    raise(SIGUSR1);
    sigaction(SIGUSR1, &previous, nullptr);
}

constexpr size_t DeepHandlerUse = 384 * 1024;
volatile bool DeepFrameFits = false;

// Uses DeepHandlerUse bytes of its frame, after noting whether all of it lies on the
// alternate stack the handler runs on (with a page to spare for the calls below it).
void UseDeepStack()
{
    volatile char frame[DeepHandlerUse];
    stack_t current = {};
    sigaltstack(nullptr, &current);
    const uintptr_t low = reinterpret_cast<uintptr_t>(frame) - 4096;
    DeepFrameFits = (current.ss_flags & SS_ONSTACK) != 0 && low >= reinterpret_cast<uintptr_t>(current.ss_sp);
    if (!DeepFrameFits) return;
    for (size_t i = DeepHandlerUse; i-- > 0;) frame[i] = char(i);
}

// Reads the byte just below the guard's alternate stack; uninstrumented, as the read is meant.
__attribute__((no_sanitize("address"))) void ReadBelowTheStack()
{
    stack_t current = {};
    sigaltstack(nullptr, &current);
    volatile char below = static_cast<volatile char*>(current.ss_sp)[-1];
    (void)below;
}

// A plug-in's own handler on the alternate stack (SA_ONSTACK) that uses 384 KiB runs whole on
// the guard's stack; the byte below the stack cannot be touched; and a handler that runs
// deeper stops there: its call fails with SIGSEGV, and later faults are still caught.
TEST(FaultGuard, TheAlternateStackHoldsADeepHandlerAndStopsADeeperOne)
{
    EXPECT_EXIT(
        {
            const FaultGuardScope scope;
            DeepFrameFits = false;
            const bool deepRan = !RunGuarded([] { RaiseOwnHandler(SA_ONSTACK, false, UseDeepStack); }).Faulted();
            const bool belowIsClosed = RunGuarded(ReadBelowTheStack).signal == SIGSEGV;
            const GuardReport deeper = RunGuarded([] { RaiseOwnHandler(SA_ONSTACK, false, [] { Recurse(0); }); });
            const bool later = RunGuarded(WriteThroughNull).signal == SIGSEGV &&
                               RunGuarded([] { Recurse(0); }).signal == SIGSEGV;
            _exit((deepRan && DeepFrameFits ? 0 : 1) | (belowIsClosed ? 0 : 2) |
                  (deeper.signal == SIGSEGV ? 0 : 4) | (later ? 0 : 8));
        },
        testing::ExitedWithCode(0), "");
}

constexpr size_t Mebibyte = 1024 * 1024;

// Every page of the MiB below the guard's alternate stack is reserved (mapped, so nothing
// else can be mapped there) and cannot be read. Probed without touching it: mincore fails
// with ENOMEM on an address nothing maps, and write() from an address it cannot read fails
// with EFAULT.
TEST(FaultGuard, BelowTheAlternateStackAMebibyteIsReservedAndCannotBeTouched)
{
    const FaultGuardScope scope;
    stack_t current = {};
    sigaltstack(nullptr, &current);
    ASSERT_EQ(current.ss_flags & SS_DISABLE, 0);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const char* const stack = static_cast<const char*>(current.ss_sp);
    size_t unreserved = 0, readable = 0, firstUnreserved = 0, firstReadable = 0;
    for (size_t below = page; below <= Mebibyte; below += page) {
        const char* const at = stack - below;
        unsigned char resident = 0;
        if (mincore(const_cast<char*>(at), page, &resident) != 0 && unreserved++ == 0) firstUnreserved = below;
        if ((write(ends[1], at, 1) != -1 || errno != EFAULT) && readable++ == 0) firstReadable = below;
    }
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(unreserved, 0u) << "pages not reserved, the first " << firstUnreserved << " bytes below the stack";
    EXPECT_EQ(readable, 0u) << "pages readable, the first " << firstReadable << " bytes below the stack";
}

// The low end of a 1 MiB array, in a frame entered 64 KiB down a handler on the alternate
// stack: well past a single page below the stack. Uninstrumented, as the frames are meant to
// stay on the stack.
__attribute__((noinline, no_sanitize("address"))) void WriteLowEndOfAMebibyteArray()
{
    volatile char frame[Mebibyte];
    frame[0] = 1;
    (void)frame;
}

__attribute__((no_sanitize("address"))) void UseSomeStackThenAMebibyteArray()
{
    volatile char frame[64 * 1024];
    frame[0] = 0;
    WriteLowEndOfAMebibyteArray();
    frame[1] = frame[0];
}

// A plug-in's SA_ONSTACK handler with a 1 MiB local array (built without stack-clash probes)
// that runs below the stack faults in the reserved region: its call fails with SIGSEGV. Where
// nothing is reserved there, the write lands in whatever is mapped below; a mapping made there
// for the test takes it.
TEST(FaultGuard, AMebibyteHandlerFrameBelowTheAlternateStackFaults)
{
    EXPECT_EXIT(
        {
            const FaultGuardScope scope;
            stack_t current = {};
            sigaltstack(nullptr, &current);
            const size_t page = size_t(sysconf(_SC_PAGESIZE));
            char* const below = static_cast<char*>(current.ss_sp) - Mebibyte;
            void* const taken = mmap(below, Mebibyte - page, PROT_READ | PROT_WRITE,
                                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            if (taken != MAP_FAILED && taken != below) munmap(taken, Mebibyte - page);
            const GuardReport report =
                RunGuarded([] { RaiseOwnHandler(SA_ONSTACK, false, UseSomeStackThenAMebibyteArray); });
            _exit(report.signal == SIGSEGV ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The stack is mapped once per thread and unmapped when the thread ends.
TEST(FaultGuard, AThreadsAlternateStackIsUnmappedWhenTheThreadEnds)
{
    void* stacks[2] = {};
    std::thread([&] {
        for (void*& stack : stacks) {
            const FaultGuardScope scope;
            stack_t current = {};
            sigaltstack(nullptr, &current);
            stack = current.ss_sp;
        }
    }).join();
    ASSERT_NE(stacks[0], nullptr);
    EXPECT_EQ(stacks[0], stacks[1]) << "mapped again for the thread's second scope";
    const long page = sysconf(_SC_PAGESIZE);
    unsigned char resident = 0;
    EXPECT_EQ(mincore(stacks[0], size_t(page), &resident), -1);
    EXPECT_EQ(errno, ENOMEM) << "still mapped after the thread ended";
}

// A plug-in's own handler whose mask holds every signal (sigfillset) does not block the
// guarded ones: a fault inside it is caught like any other, whether it handles another signal
// or a guarded one (its own SIGSEGV handler that divides by zero). The mask the program passes
// on keeps every other signal.
struct FullMaskCase {
    int handled;  // the signal the plug-in's handler is installed for
    int fault;    // the fault inside that handler
};

volatile sig_atomic_t Handled = 0;

std::vector<FullMaskCase> FullMaskCases()
{
    std::vector<FullMaskCase> cases;
    for (int sig : GuardedSignals) cases.push_back({SIGUSR1, sig});
    cases.push_back({SIGSEGV, SIGFPE});
    cases.push_back({SIGFPE, SIGSEGV});
    return cases;
}

class FaultInAFullMaskHandler : public testing::TestWithParam<FullMaskCase> {};

TEST_P(FaultInAFullMaskHandler, IsCaught)
{
    const FullMaskCase c = GetParam();
    EXPECT_EXIT(
        {
            Handled = c.handled;
            Sig = c.fault;
            const FaultGuardScope scope;
            const GuardReport report = RunGuarded([] {
                struct sigaction own = {};
                own.sa_handler = [](int) { Cause(Sig); };
                sigfillset(&own.sa_mask);
                sigaction(Handled, &own, nullptr);
                if (Handled == SIGUSR1)
                    raise(SIGUSR1);
                else
                    Cause(Handled);
            });
            _exit(report.signal == Sig ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, FaultInAFullMaskHandler, testing::ValuesIn(FullMaskCases()),
                         [](const testing::TestParamInfo<FullMaskCase>& info) {
                             const std::string fault = SignalName(info.param.fault);
                             if (info.param.handled == SIGUSR1) return fault;
                             return fault + "In" + SignalName(info.param.handled) + "Handler";
                         });

TEST(FaultGuard, AHandlersMaskKeepsEverySignalButTheGuardedOnes)
{
    struct sigaction own = {}, installed = {}, previous = {};
    own.sa_handler = CountUser;
    sigfillset(&own.sa_mask);
    sigaction(SIGUSR1, &own, &previous);
    sigaction(SIGUSR1, nullptr, &installed);
    sigaction(SIGUSR1, &previous, nullptr);
    for (int sig : GuardedSignals) EXPECT_FALSE(sigismember(&installed.sa_mask, sig)) << SignalName(sig);
    for (int sig : {SIGUSR2, SIGINT, SIGPIPE, SIGTERM, SIGCHLD}) EXPECT_TRUE(sigismember(&installed.sa_mask, sig)) << sig;
}

// From here on, any system call but exit_group kills the process; false where the system
// refuses the filter.
bool KillAtTheNextSystemCall()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_exit_group, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    const sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// A guarded call in a scope that nothing disturbed makes no system call at all. Exit code 2:
// the filter could not be set.
void UndisturbedCallsUnderTheFilter()
{
    const FaultGuardScope scope;
    RunGuarded([] {});
    if (!KillAtTheNextSystemCall()) _exit(2);
    int calls = 0;
    for (int i = 0; i < 100; ++i) RunGuarded([&] { ++calls; });
    // The system call itself: a sanitizer reads the alternate stack before a call that does
    // not return, such as _exit.
    syscall(SYS_exit_group, calls == 100 ? 0 : 1);
}

TEST(FaultGuard, AnUndisturbedCallInAScopeMakesNoSystemCall)
{
    EXPECT_EXIT(UndisturbedCallsUnderTheFilter(), testing::ExitedWithCode(0), "");
}

// ---- What each stand-in does ------------------------------------------------------------------
// Each of the program's signal calls must do what the C library's call of that name does. A
// row makes one call on SIGPIPE (a plug-in's "no SIGPIPE from my write" idiom among them), in
// a child process, once through the program's call and once through the C library's own, and
// the two children must see the same: the call's result, then SIGPIPE's disposition, whether
// it is blocked and pending and which handler saw it, after the call and after each of two
// raises (the second shows a one-shot handler), and how the child ended.

volatile sig_atomic_t FirstSeen = 0;
volatile sig_atomic_t SecondSeen = 0;
void First(int) { FirstSeen = FirstSeen + 1; }
void Second(int) { SecondSeen = SecondSeen + 1; }

template <class F>
F CLibraryCall(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using SetHandlerCall = sighandler_t (*)(int, sighandler_t);
using OneSignalCall = int (*)(int);
using MaskCall = int (*)(int, const sigset_t*, sigset_t*);

// The function of that name: the program's own when own, else the C library's.
template <class F>
F Pick(bool own, F program, const char* name)
{
    return own ? program : CLibraryCall<F>(name);
}

struct StandInCase {
    const char* label;
    bool startHeld;  // SIGPIPE starts blocked, with one pending
    intptr_t (*call)(bool own);
};

constexpr int Pipe = SIGPIPE;

intptr_t SetHandler(bool own, SetHandlerCall program, const char* name, sighandler_t handler)
{
    return reinterpret_cast<intptr_t>(Pick(own, program, name)(Pipe, handler));
}

intptr_t SetByAction(bool own, sighandler_t handler, int flags)
{
    struct sigaction action = {}, previous = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    const int result = Pick(own, &::sigaction, "sigaction")(Pipe, &action, &previous);
    return result * 16 + (previous.sa_handler == First ? 1 : 0);
}

intptr_t ChangeMask(bool own, MaskCall program, const char* name, int how)
{
    const sigset_t set = Only(Pipe);
    sigset_t previous;
    const int result = Pick(own, program, name)(how, &set, &previous);
    return result * 16 + sigismember(&previous, Pipe);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

const StandInCase StandInCases[] = {
    {"sigaction_Handler", false, [](bool own) { return SetByAction(own, Second, 0); }},
    {"sigaction_OneShot", false, [](bool own) { return SetByAction(own, Second, SA_RESETHAND); }},
    {"sigaction_Ignore", true, [](bool own) { return SetByAction(own, SIG_IGN, 0); }},
    {"signal_Handler", false, [](bool own) { return SetHandler(own, signal, "signal", Second); }},
    {"signal_Ignore", true, [](bool own) { return SetHandler(own, signal, "signal", SIG_IGN); }},
    {"signal_Default", false, [](bool own) { return SetHandler(own, signal, "signal", SIG_DFL); }},
    {"sysv_signal_Handler", false, [](bool own) { return SetHandler(own, sysv_signal, "sysv_signal", Second); }},
    {"__sysv_signal_Handler", false,
     [](bool own) { return SetHandler(own, __sysv_signal, "__sysv_signal", Second); }},
    {"bsd_signal_Handler", false, [](bool own) { return SetHandler(own, bsd_signal, "bsd_signal", Second); }},
    {"ssignal_Handler", false, [](bool own) { return SetHandler(own, ssignal, "ssignal", Second); }},
    {"ssignal_Ignore", true, [](bool own) { return SetHandler(own, ssignal, "ssignal", SIG_IGN); }},
    {"sigset_Handler", true, [](bool own) { return SetHandler(own, sigset, "sigset", Second); }},
    {"sigset_Hold", false, [](bool own) { return SetHandler(own, sigset, "sigset", SIG_HOLD); }},
    {"sigset_HoldWhenHeld", true, [](bool own) { return SetHandler(own, sigset, "sigset", SIG_HOLD); }},
    {"sigset_Ignore", true, [](bool own) { return SetHandler(own, sigset, "sigset", SIG_IGN); }},
    {"sigset_Default", true, [](bool own) { return SetHandler(own, sigset, "sigset", SIG_DFL); }},
    {"sigignore", true, [](bool own) { return intptr_t(Pick<OneSignalCall>(own, sigignore, "sigignore")(Pipe)); }},
    {"sighold", false, [](bool own) { return intptr_t(Pick<OneSignalCall>(own, sighold, "sighold")(Pipe)); }},
    {"sigrelse", true, [](bool own) { return intptr_t(Pick<OneSignalCall>(own, sigrelse, "sigrelse")(Pipe)); }},
    {"sigblock", false,
     [](bool own) { return intptr_t(Pick<OneSignalCall>(own, sigblock, "sigblock")(1 << (Pipe - 1))); }},
    {"sigsetmask_Block", false,
     [](bool own) { return intptr_t(Pick<OneSignalCall>(own, sigsetmask, "sigsetmask")(1 << (Pipe - 1))); }},
    {"sigsetmask_Clear", true, [](bool own) { return intptr_t(Pick<OneSignalCall>(own, sigsetmask, "sigsetmask")(0)); }},
    {"sigprocmask_Block", false, [](bool own) { return ChangeMask(own, sigprocmask, "sigprocmask", SIG_BLOCK); }},
    {"sigprocmask_Unblock", true, [](bool own) { return ChangeMask(own, sigprocmask, "sigprocmask", SIG_UNBLOCK); }},
    {"sigprocmask_Set", true, [](bool own) { return ChangeMask(own, sigprocmask, "sigprocmask", SIG_SETMASK); }},
    {"pthread_sigmask_Block", false,
     [](bool own) { return ChangeMask(own, pthread_sigmask, "pthread_sigmask", SIG_BLOCK); }},
    {"pthread_sigmask_Unblock", true,
     [](bool own) { return ChangeMask(own, pthread_sigmask, "pthread_sigmask", SIG_UNBLOCK); }},
    {"sigaltstack", false,
     [](bool own) {
         static char stack[64 * 1024];
         stack_t installed = {}, now = {};
         installed.ss_sp = stack;
         installed.ss_size = sizeof stack;
         const int result = Pick(own, &::sigaltstack, "sigaltstack")(&installed, nullptr);
         sigaltstack(nullptr, &now);
         return intptr_t(result * 16 + (now.ss_sp == stack && now.ss_size == sizeof stack ? 1 : 0));
     }},
};

#pragma GCC diagnostic pop

// SIGPIPE's state as the C library's own calls read it.
std::string PipeState()
{
    struct sigaction action = {};
    CLibraryCall<decltype(&::sigaction)>("sigaction")(Pipe, nullptr, &action);
    const sighandler_t handler = action.sa_handler;
    std::string text = handler == SIG_DFL   ? "default"
                       : handler == SIG_IGN ? "ignore"
                       : handler == First   ? "first"
                       : handler == Second  ? "second"
                                            : "handler " + std::to_string(reinterpret_cast<intptr_t>(handler));
    sigset_t set;
    CLibraryCall<MaskCall>("pthread_sigmask")(SIG_BLOCK, nullptr, &set);
    text += sigismember(&set, Pipe) ? " blocked" : " open";
    sigpending(&set);
    text += sigismember(&set, Pipe) ? " pending" : " none-pending";
    text += " seen " + std::to_string(FirstSeen) + "/" + std::to_string(SecondSeen);
    return text;
}

// Runs the row in a child; what it saw, stage by stage, and how it ended.
std::string Observe(const StandInCase& c, bool own)
{
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const auto say = [&](const std::string& text) {
            const std::string line = text + "\n";
            if (write(fds[1], line.data(), line.size()) < 0) _exit(3);
        };
        struct sigaction first = {};
        first.sa_handler = First;
        sigemptyset(&first.sa_mask);
        CLibraryCall<decltype(&::sigaction)>("sigaction")(Pipe, &first, nullptr);
        const sigset_t only = Only(Pipe);
        CLibraryCall<MaskCall>("pthread_sigmask")(c.startHeld ? SIG_BLOCK : SIG_UNBLOCK, &only, nullptr);
        if (c.startHeld) raise(Pipe);
        say("start: " + PipeState());
        say("result " + std::to_string(c.call(own)));
        say("after the call: " + PipeState());
        raise(Pipe);
        say("after a raise: " + PipeState());
        raise(Pipe);
        say("after a second raise: " + PipeState());
        _exit(0);
    }
    close(fds[1]);
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) seen += "killed by " + std::to_string(WTERMSIG(status));
    else seen += "exit " + std::to_string(WEXITSTATUS(status));
    return seen;
}

class StandIn : public testing::TestWithParam<StandInCase> {};

TEST_P(StandIn, DoesWhatTheCLibrarysCallDoes)
{
    const StandInCase& c = GetParam();
    EXPECT_EQ(Observe(c, true), Observe(c, false));
}

INSTANTIATE_TEST_SUITE_P(Calls, StandIn, testing::ValuesIn(StandInCases),
                         [](const testing::TestParamInfo<StandInCase>& info) { return std::string(info.param.label); });

}  // namespace
