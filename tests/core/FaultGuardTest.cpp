// The fault guard by itself: each fault kind becomes a failed result, alone or again and
// again inside one scope, the signal mask and the handlers are as before afterwards, and
// faults outside a guarded call keep their default behaviour, inside a scope too. A call
// that changes the handling of one guarded signal, through any of the signal calls the
// program stands in front of, does not take the guard out for the calls after it.
#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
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

// Grows the stack until it overflows; the array and the use after the call keep the
// compiler from turning the recursion into a loop.
int Recurse(int depth)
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
}

const int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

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

}  // namespace
