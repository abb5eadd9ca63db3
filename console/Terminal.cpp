// The real terminal under the console: raw keyboard mode, the signals that reshape or end the
// program, and the bytes in from standard input and out to standard output.
//
// Sequences the console sends (the screen's flush forms the first six):
//   ESC [ r ; c H           cursor to row r, column c
//   ESC [ 0 ; f ; 40 m      attributes reset, foreground f (ANSI 30-37, 90-97), black background
//   ESC [ 0 ; 5 ; f ; 40 m  the same, blinking
//   ESC [ 2 J               clear the terminal
//   ESC [ H                 cursor to the top left
//   BEL                     the bell
//   ESC [ 0 m               the terminal's own colours again (on the way out)
//   ESC [ ? 25 h            cursor shown (on the way out)
// Nothing switches to the alternate screen: the last screen stays visible after the end.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>

#include "Port.h"

namespace {

// ---- Records --------------------------------------------------------------------------------

constexpr int CaughtSignals[] = {SIGWINCH, SIGTERM, SIGHUP, SIGINT, SIGCONT, SIGPIPE};
constexpr int CaughtSignalCount = sizeof CaughtSignals / sizeof CaughtSignals[0];

struct PortState {
    bool entered = false;           // PortEnter has run
    bool left = false;              // PortLeave has run; it runs once
    bool raw = false;               // standard input is a terminal switched to raw mode
    termios original{};             // its settings as found
    struct sigaction savedActions[CaughtSignalCount]{};  // dispositions as found
    int wakeRead = -1;              // self-pipe: a signal handler writes, PortRead's poll wakes
    bool inputEnded = false;        // standard input gave its end (or failed): nothing more
    bool outputDead = false;        // standard output failed (hung-up terminal): write no more
    bool wroteAnything = false;     // PortWrite has sent bytes
    int terminationSignal = 0;      // the signal behind the last PortEvent::Terminated
    std::terminate_handler previousTerminate = nullptr;
};
PortState Port;

// Set by the signal handlers, read by PortRead.
std::atomic<int> WakeWrite{-1};
std::atomic<bool> ResizeCaught{false};
std::atomic<bool> ContinueCaught{false};
std::atomic<int> InterruptsCaught{0};
std::atomic<int> TerminationCaught{0};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "signal handlers need lock-free flags");

// ---- Signals --------------------------------------------------------------------------------

void OnSignal(int signal) {
    const int savedErrno = errno;
    switch (signal) {
    case SIGWINCH: ResizeCaught = true; break;
    case SIGCONT: ContinueCaught = true; break;
    case SIGINT: ++InterruptsCaught; break;
    default: TerminationCaught = signal; break;  // SIGTERM, SIGHUP
    }
    const int wake = WakeWrite;
    if (wake >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = write(wake, &byte, 1);
    }
    errno = savedErrno;
}

void OpenWakePipe() {
    int ends[2];
    if (pipe(ends) != 0) return;  // without it a signal still ends the poll with EINTR
    for (const int end : ends) {
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    Port.wakeRead = ends[0];
    WakeWrite = ends[1];
}

void DrainWakePipe() {
    char bytes[64];
    while (Port.wakeRead >= 0 && read(Port.wakeRead, bytes, sizeof bytes) > 0) {
    }
}

// SA_RESTART: a resize in the middle of a file write must not fail the write.
void InstallHandlers() {
    for (int i = 0; i < CaughtSignalCount; ++i) {
        struct sigaction action{};
        action.sa_handler = CaughtSignals[i] == SIGPIPE ? SIG_IGN : OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(CaughtSignals[i], &action, &Port.savedActions[i]);
    }
}

void RestoreHandlers() {
    for (int i = 0; i < CaughtSignalCount; ++i)
        sigaction(CaughtSignals[i], &Port.savedActions[i], nullptr);
}

// ---- Terminal modes -------------------------------------------------------------------------

// Keys arrive one byte at a time as typed, unechoed; Ctrl+C, Ctrl+S, Ctrl+V and CR reach the
// program as the bytes they are.
void ApplyRawMode() {
    termios raw = Port.original;
    raw.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

[[noreturn]] void OnTerminate() {
    PortLeave();
    if (Port.previousTerminate) Port.previousTerminate();
    std::abort();
}

// ---- Reading --------------------------------------------------------------------------------

// A signal's event, if one was caught; interrupts become the break key's byte.
bool TakeSignalEvent(std::string& into, PortEvent& event) {
    if (const int signal = TerminationCaught.exchange(0)) {
        Port.terminationSignal = signal;
        event = PortEvent::Terminated;
        return true;
    }
    if (ContinueCaught.exchange(false)) {
        // Back from a stop: the shell may have reset the terminal, and the screen is stale.
        if (Port.raw && !Port.left) ApplyRawMode();
        ResizeCaught = false;
        event = PortEvent::Resized;
        return true;
    }
    if (ResizeCaught.exchange(false)) {
        event = PortEvent::Resized;
        return true;
    }
    if (const int interrupts = InterruptsCaught.exchange(0)) {
        into.append(static_cast<std::size_t>(interrupts), '\x03');
        event = PortEvent::Input;
        return true;
    }
    return false;
}

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, rounded up; -1 without a limit.
int MillisecondsLeft(int timeoutMs, Clock::time_point deadline) {
    if (timeoutMs < 0) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

// ---- Port -----------------------------------------------------------------------------------

void PortEnter() {
    if (Port.entered) return;
    Port.entered = true;
    std::atexit(PortLeave);
    Port.previousTerminate = std::set_terminate(OnTerminate);
    OpenWakePipe();
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &Port.original) == 0) {
        Port.raw = true;
        ApplyRawMode();
    }
    InstallHandlers();
}

void PortLeave() {
    if (!Port.entered || Port.left) return;
    Port.left = true;
    if (Port.wroteAnything || isatty(STDOUT_FILENO)) PortWrite("\x1b[0m\x1b[?25h");
    if (Port.raw) tcsetattr(STDIN_FILENO, TCSADRAIN, &Port.original);
    RestoreHandlers();
}

// Blocks in poll on standard input and the self-pipe, so a wait never spins and a signal ends
// it at once. At the end of input the ending is reported on every later call too; a timed call
// then still sleeps its time, so a caller's timed loop does not turn into a busy one.
PortEvent PortRead(std::string& into, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        PortEvent event{};
        if (TakeSignalEvent(into, event)) return event;
        const int wait = MillisecondsLeft(timeoutMs, deadline);
        if (Port.inputEnded) {
            if (wait <= 0 || Port.wakeRead < 0) return PortEvent::Ended;
            pollfd wake{Port.wakeRead, POLLIN, 0};
            const int ready = poll(&wake, 1, wait);
            if (ready == 0) return PortEvent::Ended;
            DrainWakePipe();
            continue;
        }
        pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0}, {Port.wakeRead, POLLIN, 0}};
        const int ready = poll(sources, Port.wakeRead >= 0 ? 2 : 1, wait);
        if (ready < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            Port.inputEnded = true;
            continue;
        }
        if (ready == 0) return PortEvent::Timeout;
        if (Port.wakeRead >= 0 && sources[1].revents != 0) DrainWakePipe();
        if (sources[0].revents == 0) continue;
        char bytes[4096];
        const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
        if (got > 0) {
            into.append(bytes, static_cast<std::size_t>(got));
            return PortEvent::Input;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        Port.inputEnded = true;  // end of file, or a terminal that is gone
        return PortEvent::Ended;
    }
}

// Retries partial writes and interruptions; a terminal that is gone (EIO, EPIPE) is written no
// more, rather than retried for ever.
void PortWrite(std::string_view bytes) {
    while (!bytes.empty() && !Port.outputDead) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            Port.wroteAnything = true;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd output{STDOUT_FILENO, POLLOUT, 0};
            if (poll(&output, 1, -1) < 0 && errno != EINTR) Port.outputDead = true;
        } else {
            Port.outputDead = true;
        }
    }
}

bool PortIsConsole() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

bool PortWindowSize(int& rows, int& columns) {
    for (const int descriptor : {STDOUT_FILENO, STDIN_FILENO}) {
        winsize size{};
        if (ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            rows = size.ws_row;
            columns = size.ws_col;
            return true;
        }
    }
    return false;
}

int PortTerminationSignal() { return Port.terminationSignal; }
