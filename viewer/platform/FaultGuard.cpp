// sigsetjmp/siglongjmp fault guard with handlers on an alternate signal stack.
#include "FaultGuard.h"

#include <pthread.h>

#include <csetjmp>
#include <csignal>
#include <cstddef>
#include <memory>
#include <mutex>

namespace {

constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int GuardedSignalCount = int(std::size(GuardedSignals));

// Large enough for the handler and for a sanitizer's handler chained from it.
constexpr size_t AltStackSize = 256 * 1024;

struct GuardFrame {
    sigjmp_buf jump;
    volatile sig_atomic_t signal = 0;
    GuardFrame* outer = nullptr;
};

// The innermost guarded call running on this thread. Initial-exec TLS keeps the handler's
// access free of any call.
__attribute__((tls_model("initial-exec"))) thread_local GuardFrame* ActiveFrame = nullptr;

// Handlers are process-wide: installed by the first scope or guarded call to start on any
// thread and put back when the last one ends.
std::mutex InstallMutex;
int ActiveGuards = 0;
struct sigaction PreviousActions[GuardedSignalCount];

// The alternate stack belongs to the thread; kept for the thread's life once allocated.
thread_local std::unique_ptr<char[]> AltStackMemory;
thread_local stack_t PreviousAltStack;
thread_local int ThreadDepth = 0;
// The thread's signal mask when its outermost scope began: a fault puts it back, whatever
// the faulting call had blocked.
thread_local sigset_t ScopeMask;

int SignalIndex(int sig)
{
    for (int i = 0; i < GuardedSignalCount; ++i)
        if (GuardedSignals[i] == sig) return i;
    return -1;
}

// Not inside a guarded call on this thread: behave as if our handler were not there.
void PassOn(int sig, siginfo_t* info, void* context)
{
    const int i = SignalIndex(sig);
    const struct sigaction& previous = PreviousActions[i];
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(sig, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(sig);
        return;
    }
    // Default action (an ignored fault signal cannot be ignored either): restore it and let
    // the signal happen again, from the faulting instruction or from the raise once this
    // handler returns and the signal is unblocked.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    raise(sig);
}

void OnFaultSignal(int sig, siginfo_t* info, void* context)
{
    GuardFrame* frame = ActiveFrame;
    if (frame == nullptr) {
        PassOn(sig, info, context);
        return;
    }
    frame->signal = sig;
    siglongjmp(frame->jump, 1);
}

void InstallHandlers()
{
    std::lock_guard<std::mutex> lock(InstallMutex);
    if (ActiveGuards++ > 0) return;
    struct sigaction action = {};
    action.sa_sigaction = OnFaultSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < GuardedSignalCount; ++i)
        sigaction(GuardedSignals[i], &action, &PreviousActions[i]);
}

void RestoreHandlers()
{
    std::lock_guard<std::mutex> lock(InstallMutex);
    if (--ActiveGuards > 0) return;
    for (int i = 0; i < GuardedSignalCount; ++i)
        sigaction(GuardedSignals[i], &PreviousActions[i], nullptr);
}

void InstallAltStack()
{
    if (!AltStackMemory) AltStackMemory = std::make_unique<char[]>(AltStackSize);
    stack_t stack = {};
    stack.ss_sp = AltStackMemory.get();
    stack.ss_size = AltStackSize;
    stack.ss_flags = 0;
    sigaltstack(&stack, &PreviousAltStack);
}

void RestoreAltStack()
{
    // A thread that had none gets none back: SS_DISABLE is restored as it was read.
    sigaltstack(&PreviousAltStack, nullptr);
}

// Scopes and guarded calls: the outermost on the thread installs, its end restores.
void EnterScope()
{
    if (ThreadDepth++ == 0) {
        pthread_sigmask(SIG_BLOCK, nullptr, &ScopeMask);
        InstallAltStack();
        InstallHandlers();
    }
}

void LeaveScope()
{
    if (--ThreadDepth == 0) {
        RestoreHandlers();
        RestoreAltStack();
    }
}

}  // namespace

FaultGuardScope::FaultGuardScope() { EnterScope(); }

FaultGuardScope::~FaultGuardScope() { LeaveScope(); }

GuardReport RunGuardedCall(void (*call)(void*), void* context)
{
    GuardFrame frame;
    EnterScope();
    frame.outer = ActiveFrame;
    ActiveFrame = &frame;
    GuardReport report;
    // The mask is not saved here, which would cost a system call on every call: the scope
    // saved it once, and only a fault restores it (the fault signal, blocked while its handler
    // ran, is unblocked again, and whatever the call itself blocked too).
    if (sigsetjmp(frame.jump, 0) == 0) {
        try {
            call(context);
        } catch (...) {
            report.outcome = GuardOutcome::Exception;
        }
    } else {
        pthread_sigmask(SIG_SETMASK, &ScopeMask, nullptr);
        report.outcome = GuardOutcome::Signal;
        report.signal = frame.signal;
    }
    ActiveFrame = frame.outer;
    LeaveScope();
    return report;
}

const char* DescribeFault(const GuardReport& report)
{
    switch (report.outcome) {
    case GuardOutcome::Returned: return "none";
    case GuardOutcome::Exception: return "exception";
    case GuardOutcome::Signal: break;
    }
    switch (report.signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "signal";
    }
}
