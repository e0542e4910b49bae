// The fault guard around every call into a plug-in: SIGSEGV, SIGBUS, SIGFPE, SIGILL or a C++
// exception escaping the call becomes a failed result, and the viewer keeps running.
//
// The guard's signal handlers and its alternate signal stack are installed for the duration
// of the outermost guarded call only and the previous ones put back afterwards, so a fault
// outside a guarded call keeps its default behaviour (or reaches the handler a sanitizer
// installed). A signal that arrives while the handlers are installed but on a thread with no
// guarded call running is passed on to the handler that was installed before.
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

// Runs call(context) under the guard. The call may be left in the middle by a jump back to
// the guard: it must not own resources that need releasing (plug-in calls never do). The
// signal mask is restored to its state before the call.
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
