// sigsetjmp/siglongjmp fault guard with handlers on an alternate signal stack, and the
// program's own signal calls that tell the guard when a plug-in has taken it out.
#include "FaultGuard.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstddef>
#include <mutex>

namespace {

// abort(), and so a failed assert or std::terminate in a plug-in, raises SIGABRT; a
// breakpoint left in a plug-in (int3, raise(SIGTRAP)) raises SIGTRAP. A debugger sees its own
// breakpoints before any handler does.
constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
constexpr int GuardedSignalCount = int(std::size(GuardedSignals));

// The alternate stack runs the guard's handler, a sanitizer's handler chained from it, and any
// handler a plug-in installs with SA_ONSTACK, which may be deep. Pages never touched cost
// nothing.
constexpr size_t AltStackSize = 1024 * 1024;

struct GuardFrame {
    sigjmp_buf jump;
    volatile sig_atomic_t signal = 0;
    GuardFrame* outer = nullptr;
};

// The innermost guarded call running on this thread. Initial-exec TLS keeps the handler's
// access free of any call.
__attribute__((tls_model("initial-exec"))) thread_local GuardFrame* ActiveFrame = nullptr;

// ---- The C library's signal calls ---------------------------------------------------------
// The program's own signal calls (at the end of this file: sigaction, signal and its other
// names, sigaltstack, sigprocmask, pthread_sigmask and the older System V and BSD calls) stand
// in front of the C library's for every caller, plug-ins included; the guard itself calls the
// C library's directly.

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using SetHandlerCall = sighandler_t (*)(int, sighandler_t);
// sigignore, sighold, sigrelse: one signal; sigblock, sigsetmask: a mask of the first 31.
using OneSignalCall = int (*)(int);

struct CLibrary {
    decltype(&::sigaction) Sigaction = Next<decltype(&::sigaction)>("sigaction");
    decltype(&::sigaltstack) Sigaltstack = Next<decltype(&::sigaltstack)>("sigaltstack");
    decltype(&::sigprocmask) Sigprocmask = Next<decltype(&::sigprocmask)>("sigprocmask");
    decltype(&::pthread_sigmask) PthreadSigmask = Next<decltype(&::pthread_sigmask)>("pthread_sigmask");
    SetHandlerCall Signal = Next<SetHandlerCall>("signal");
    SetHandlerCall SysvSignal = Next<SetHandlerCall>("sysv_signal");
    SetHandlerCall SysvSignalInternal = Next<SetHandlerCall>("__sysv_signal");
    SetHandlerCall BsdSignal = Next<SetHandlerCall>("bsd_signal");
    SetHandlerCall Ssignal = Next<SetHandlerCall>("ssignal");
    SetHandlerCall Sigset = Next<SetHandlerCall>("sigset");
    OneSignalCall Sigignore = Next<OneSignalCall>("sigignore");
    OneSignalCall Sighold = Next<OneSignalCall>("sighold");
    OneSignalCall Sigrelse = Next<OneSignalCall>("sigrelse");
    OneSignalCall Sigblock = Next<OneSignalCall>("sigblock");
    OneSignalCall Sigsetmask = Next<OneSignalCall>("sigsetmask");
};

const CLibrary& C()
{
    static const CLibrary library;
    return library;
}

// Looked up before main, so that a signal handler calling one of them never does the lookup.
[[maybe_unused]] const CLibrary& LookedUpAtStart = C();

// Handlers are process-wide: installed by the first scope or guarded call to start on any
// thread and put back when the last one ends.
std::mutex InstallMutex;
std::atomic<int> ActiveGuards{0};
struct sigaction PreviousActions[GuardedSignalCount];

// Set when a call changed the handler of a guarded signal while the guard's were installed,
// the alternate stack or the signal mask of a thread inside a scope: the guard puts its own
// back after the guarded call (a plug-in that does so would otherwise take the guard out for
// the rest of the operation).
std::atomic<bool> HandlersChanged{false};
thread_local bool StackChanged = false;
thread_local bool MaskChanged = false;

thread_local stack_t PreviousAltStack;
thread_local int ThreadDepth = 0;

// Address space below the alternate stack that cannot be touched, rounded up to whole pages:
// a handler frame of up to 1 MiB (a large local array; frames are not probed page by page
// unless built with -fstack-clash-protection) that steps below the stack lands in it and
// faults instead of writing over whatever is mapped below. A larger frame can step over it.
// Reserved, never backed, so it costs address space only.
constexpr size_t AltStackGuardSize = 1024 * 1024;

// The thread's alternate stack: mapped when the thread's first scope starts, the no-access
// region below it reserved in the same mapping (one mmap, one mprotect per thread); unmapped
// when the thread ends.
class AltStackMapping {
public:
    AltStackMapping() = default;
    AltStackMapping(const AltStackMapping&) = delete;
    AltStackMapping& operator=(const AltStackMapping&) = delete;
    ~AltStackMapping()
    {
        if (Base == nullptr) return;
        // A thread that ends inside a scope (exit() in a plug-in call) must not leave the
        // kernel a stack that is no longer mapped.
        if (ThreadDepth > 0) C().Sigaltstack(&PreviousAltStack, nullptr);
        munmap(Base, Guard + AltStackSize);
    }

    // The stack's lowest address, or null when it cannot be mapped.
    char* Stack()
    {
        if (Base == nullptr) {
            const size_t page = size_t(sysconf(_SC_PAGESIZE));
            const size_t guard = (AltStackGuardSize + page - 1) / page * page;
            void* base = mmap(nullptr, guard + AltStackSize, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
            if (base == MAP_FAILED) return nullptr;
            if (mprotect(base, guard, PROT_NONE) != 0) {
                munmap(base, guard + AltStackSize);
                return nullptr;
            }
            Base = static_cast<char*>(base);
            Guard = guard;
        }
        return Base + Guard;
    }

private:
    char* Base = nullptr;
    size_t Guard = 0;
};

thread_local AltStackMapping AltStack;
// The thread's signal mask while its outermost scope lasts: the mask the scope found, with the
// guarded signals unblocked. A fault, and any repair after a call, puts it back, whatever the
// call had blocked.
thread_local sigset_t ScopeMask;

const sigset_t& GuardedSignalSet()
{
    static const sigset_t set = [] {
        sigset_t s;
        sigemptyset(&s);
        for (int sig : GuardedSignals) sigaddset(&s, sig);
        return s;
    }();
    return set;
}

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
    // A signal sent (raise, kill) rather than caused by an instruction can be ignored.
    if (previous.sa_handler == SIG_IGN && info != nullptr && info->si_code <= 0) return;
    // Default action (a fault an instruction caused cannot be ignored): restore it and let
    // the signal happen again, from the faulting instruction or from the raise once this
    // handler returns and the signal is unblocked.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    C().Sigaction(sig, &fallback, nullptr);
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

struct sigaction GuardAction()
{
    struct sigaction action = {};
    action.sa_sigaction = OnFaultSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    return action;
}

void InstallHandlers()
{
    std::lock_guard<std::mutex> lock(InstallMutex);
    if (ActiveGuards.fetch_add(1) > 0) return;
    const struct sigaction action = GuardAction();
    for (int i = 0; i < GuardedSignalCount; ++i) C().Sigaction(GuardedSignals[i], &action, &PreviousActions[i]);
    HandlersChanged = false;
}

void RestoreHandlers()
{
    std::lock_guard<std::mutex> lock(InstallMutex);
    if (ActiveGuards.fetch_sub(1) > 1) return;
    for (int i = 0; i < GuardedSignalCount; ++i) C().Sigaction(GuardedSignals[i], &PreviousActions[i], nullptr);
    HandlersChanged = false;
}

// Installs this thread's alternate stack; previous receives the one in place before. Without
// memory for it the thread keeps the stack it has.
void InstallAltStack(stack_t* previous)
{
    char* memory = AltStack.Stack();
    if (memory == nullptr) {
        C().Sigaltstack(nullptr, previous);
        return;
    }
    stack_t stack = {};
    stack.ss_sp = memory;
    stack.ss_size = AltStackSize;
    stack.ss_flags = 0;
    C().Sigaltstack(&stack, previous);
}

void RestoreAltStack()
{
    // A thread that had none gets none back: SS_DISABLE is restored as it was read.
    C().Sigaltstack(&PreviousAltStack, nullptr);
}

// After a guarded call: puts back what the call changed of the guard (see HandlersChanged).
// Without a change this reads three flags and makes no system call. Any repair puts the
// scope's mask back too: a plug-in's own fault handler left with longjmp leaves its signal
// blocked, as the kernel blocked it for the handler, and the call only shows as a handler
// change.
void RepairAfterCall()
{
    bool repaired = false;
    if (HandlersChanged.load(std::memory_order_relaxed)) {
        repaired = true;
        std::lock_guard<std::mutex> lock(InstallMutex);
        if (ActiveGuards > 0 && HandlersChanged.exchange(false)) {
            const struct sigaction action = GuardAction();
            for (int sig : GuardedSignals) C().Sigaction(sig, &action, nullptr);
        }
    }
    if (StackChanged) {
        StackChanged = false;
        repaired = true;
        InstallAltStack(nullptr);
    }
    if (MaskChanged || repaired) {
        MaskChanged = false;
        C().PthreadSigmask(SIG_SETMASK, &ScopeMask, nullptr);
    }
}

// Scopes and guarded calls: the outermost on the thread installs, its end restores. Every
// operation starts with the guarded signals unblocked, in the one system call that reads the
// mask: a block that nothing here saw (a plug-in's library constructor or destructor, a
// context switch, a raw system call, a jump to a buffer saved with a blocked mask) would
// otherwise outlive the plug-in call that made it and let the next fault kill the viewer.
void EnterScope()
{
    if (ThreadDepth++ == 0) {
        C().PthreadSigmask(SIG_UNBLOCK, &GuardedSignalSet(), &ScopeMask);
        for (int sig : GuardedSignals) sigdelset(&ScopeMask, sig);
        InstallAltStack(&PreviousAltStack);
        InstallHandlers();
        StackChanged = MaskChanged = false;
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
        C().PthreadSigmask(SIG_SETMASK, &ScopeMask, nullptr);
        report.outcome = GuardOutcome::Signal;
        report.signal = frame.signal;
    }
    RepairAfterCall();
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
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return "signal";
    }
}

// ---- The program's own signal calls ---------------------------------------------------------
// Exported from the program (see the platform library's link options), so that a plug-in's
// calls resolve to them. Each forwards to the C library and notes a change that touches the
// guard while it is in place.

namespace {

void NoteHandlerChange(int sig, bool changes)
{
    if (changes && SignalIndex(sig) >= 0 && ActiveGuards.load(std::memory_order_relaxed) > 0) HandlersChanged = true;
}

// signal() under one of its names.
template <SetHandlerCall CLibrary::*Name>
sighandler_t SetHandler(int sig, sighandler_t handler)
{
    const sighandler_t previous = (C().*Name)(sig, handler);
    NoteHandlerChange(sig, true);
    return previous;
}

void NoteMaskChange(bool changes)
{
    if (changes && ThreadDepth > 0) MaskChanged = true;
}

}  // namespace

extern "C" {

// A handler's mask never holds a guarded signal: the kernel would keep that signal blocked
// while the handler runs (and after it, when the handler is left with longjmp), so a fault
// there would end the program instead of reaching the guard. The common sigfillset mask would
// otherwise do just that.
int sigaction(int sig, const struct sigaction* action, struct sigaction* previous) noexcept
{
    if (action == nullptr) return C().Sigaction(sig, nullptr, previous);
    struct sigaction passed = *action;
    for (int guarded : GuardedSignals) sigdelset(&passed.sa_mask, guarded);
    const int result = C().Sigaction(sig, &passed, previous);
    NoteHandlerChange(sig, true);
    return result;
}

sighandler_t signal(int sig, sighandler_t handler) noexcept { return SetHandler<&CLibrary::Signal>(sig, handler); }

sighandler_t sysv_signal(int sig, sighandler_t handler) noexcept
{
    return SetHandler<&CLibrary::SysvSignal>(sig, handler);
}

// What signal() compiles to in a strict C plug-in.
sighandler_t __sysv_signal(int sig, sighandler_t handler) noexcept
{
    return SetHandler<&CLibrary::SysvSignalInternal>(sig, handler);
}

sighandler_t bsd_signal(int sig, sighandler_t handler) noexcept
{
    return SetHandler<&CLibrary::BsdSignal>(sig, handler);
}

int sigaltstack(const stack_t* stack, stack_t* previous) noexcept
{
    const int result = C().Sigaltstack(stack, previous);
    if (stack != nullptr && ThreadDepth > 0) StackChanged = true;
    return result;
}

int sigprocmask(int how, const sigset_t* set, sigset_t* previous) noexcept
{
    const int result = C().Sigprocmask(how, set, previous);
    NoteMaskChange(set != nullptr);
    return result;
}

int pthread_sigmask(int how, const sigset_t* set, sigset_t* previous) noexcept
{
    const int result = C().PthreadSigmask(how, set, previous);
    NoteMaskChange(set != nullptr);
    return result;
}

// The System V and BSD calls. Each reaches the C library's sigaction or sigprocmask inside
// the C library, past the calls above, so each notes its change itself.
sighandler_t ssignal(int sig, sighandler_t handler) noexcept { return SetHandler<&CLibrary::Ssignal>(sig, handler); }

// sigset(sig, SIG_HOLD) blocks sig; any other disposition also unblocks it.
sighandler_t sigset(int sig, sighandler_t disposition) noexcept
{
    const sighandler_t previous = SetHandler<&CLibrary::Sigset>(sig, disposition);
    NoteMaskChange(true);
    return previous;
}

int sigignore(int sig) noexcept
{
    const int result = C().Sigignore(sig);
    NoteHandlerChange(sig, true);
    return result;
}

int sighold(int sig) noexcept
{
    const int result = C().Sighold(sig);
    NoteMaskChange(true);
    return result;
}

int sigrelse(int sig) noexcept
{
    const int result = C().Sigrelse(sig);
    NoteMaskChange(true);
    return result;
}

int sigblock(int mask) noexcept
{
    const int result = C().Sigblock(mask);
    NoteMaskChange(true);
    return result;
}

int sigsetmask(int mask) noexcept
{
    const int result = C().Sigsetmask(mask);
    NoteMaskChange(true);
    return result;
}

}  // extern "C"
