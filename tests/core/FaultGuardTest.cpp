// The fault guard by itself: each fault kind becomes a failed result, alone or again and
// again inside one scope, the signal mask and the handlers are as before afterwards, and
// faults outside a guarded call keep their default behaviour, inside a scope too.
#include <gtest/gtest.h>

#include <pthread.h>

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

// A program that ignores SIGABRT keeps ignoring a raised one while a scope is open.
TEST(FaultGuard, AnIgnoredSignalSentOutsideAGuardedCallStaysIgnored)
{
    struct sigaction ignore = {}, original = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGABRT, &ignore, &original);
    {
        const FaultGuardScope scope;
        raise(SIGABRT);
        EXPECT_STREQ(DescribeFault(RunGuarded([] { abort(); })), "SIGABRT");
    }
    sigaction(SIGABRT, &original, nullptr);
}

}  // namespace
