// The fault guard around every call into a plug-in: SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT
// (abort, a failed assert), SIGTRAP (a breakpoint left in) or a C++ exception escaping the
// call becomes a failed result, and the viewer keeps running.
//
// The guard's signal handlers and its alternate signal stack are installed by the outermost
// FaultGuardScope of a host operation (or, outside any scope, by the guarded call itself) and
// the previous ones put back when it ends, so a fault outside a host operation keeps its
// default behaviour (or reaches the handler a sanitizer installed). A fault signal that
// arrives while the handlers are installed but outside a guarded call (on this thread between
// two calls, or on another thread) is passed on to the handler that was installed before.
//
// A plug-in call that installs its own handler of a fault signal, ignores one, blocks one or
// changes the alternate stack does not take the guard out for the calls after it: the program
// exports its own sigaction, signal (and its other names), sigaltstack, sigprocmask,
// pthread_sigmask and the System V and BSD calls (ssignal, sigset, sigignore, sighold,
// sigrelse, sigblock, sigsetmask), which the plug-in's calls resolve to, and after such a call
// the guard puts back its handlers, its stack and the signal mask of the scope. The program's
// sigaction also keeps the guarded signals out of the mask of any handler it installs, so a
// fault inside a plug-in's own handler of another signal reaches the guard too.
//
// The alternate stack is mapped once per thread with 1 MiB of inaccessible address space
// below it: a handler that runs deeper than the stack, by recursion or by one frame of up to
// 1 MiB, faults there instead of writing over the program's memory. A single larger frame
// (without stack-clash probes) can step over the region.
//
// The outermost scope on a thread unblocks the guarded signals and leaves them unblocked, so a
// block that came by another road (a library constructor or destructor, a context switch, a
// raw system call) lasts no longer than the operation it came in.
//
// A guarded call inside a scope makes no system call unless the call faults or changed the
// signal handling.
#pragma once

enum class GuardOutcome {
    Returned,   // the call ran to its end
    Signal,     // a fault signal stopped it
    Exception,  // a C++ exception escaped it
};

struct GuardReport {
    GuardOutcome outcome = GuardOutcome::Returned;
    int signal = 0;  // the fault signal, for GuardOutcome::Signal

    bool Faulted() const { return outcome != GuardOutcome::Returned; }
};

// Keeps the guard's handlers and this thread's alternate signal stack installed while it
// lives: a host operation that makes several guarded calls holds one around them all. Scopes
// and guarded calls nest freely; only the outermost on a thread installs and restores.
class FaultGuardScope {
public:
    FaultGuardScope();
    ~FaultGuardScope();
    FaultGuardScope(const FaultGuardScope&) = delete;
    FaultGuardScope& operator=(const FaultGuardScope&) = delete;
};

// Runs call(context) under the guard. The call may be left in the middle by a jump back to
// the guard: it must not own resources that need releasing (plug-in calls never do). After a
// fault the signal mask is put back as it was when the outermost scope (or the call itself)
// began, with the guarded signals unblocked, whatever the call had blocked.
GuardReport RunGuardedCall(void (*call)(void*), void* context);

// Runs f() under the guard.
template <class F>
GuardReport RunGuarded(F&& f)
{
    auto call = [&f] { f(); };
    return RunGuardedCall([](void* c) { (*static_cast<decltype(call)*>(c))(); }, &call);
}

// "SIGSEGV", "SIGFPE", ... for a report's signal; "exception" for an escaped exception.
const char* DescribeFault(const GuardReport& report);
