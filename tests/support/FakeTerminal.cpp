// The scripted terminal: PortRead hands out the queued events one a call, PortWrite records.
#include "FakeTerminal.h"

#include <gtest/gtest.h>

#include <deque>

#include "Port.h"

namespace {

struct QueuedEvent {
    PortEvent event = PortEvent::Input;
    std::string bytes;  // Input
    int signal = 0;     // Terminated
};

struct FakeState {
    std::deque<QueuedEvent> queue;
    bool inputEnds = false;  // once the queue is empty, the input is at its end
    std::string written;
    int writeCount = 0;
    bool console = true;
    int rows = 25;
    int columns = 80;
    bool entered = false;
    bool left = false;
    bool cursorShapeChanged = false;
    int terminationSignal = 0;
};
FakeState Fake;

}  // namespace

namespace FakeTerminal {

void Reset() { Fake = FakeState{}; }

void Type(std::string_view bytes) {
    Fake.queue.push_back({PortEvent::Input, std::string(bytes), 0});
}

void EndInput() { Fake.inputEnds = true; }

void QueueResize() { Fake.queue.push_back({PortEvent::Resized, {}, 0}); }

void QueueTerminate(int signal) { Fake.queue.push_back({PortEvent::Terminated, {}, signal}); }

void SetConsole(bool console) { Fake.console = console; }

void SetWindow(int rows, int columns) {
    Fake.rows = rows;
    Fake.columns = columns;
}

std::string Written() { return Fake.written; }

int WriteCount() { return Fake.writeCount; }

void ClearWritten() {
    Fake.written.clear();
    Fake.writeCount = 0;
}

bool Entered() { return Fake.entered; }

bool Left() { return Fake.left; }

bool CursorShapeChanged() { return Fake.cursorShapeChanged; }

}  // namespace FakeTerminal

// ---- The port -------------------------------------------------------------------------------

void PortEnter() { Fake.entered = true; }

void PortLeave() { Fake.left = true; }

PortEvent PortRead(std::string& into, int timeoutMs) {
    if (Fake.queue.empty()) {
        if (Fake.inputEnds) return PortEvent::Ended;
        if (timeoutMs >= 0) return PortEvent::Timeout;
        ADD_FAILURE() << "the program waits for a key that the test never typed";
        return PortEvent::Ended;
    }
    QueuedEvent next = std::move(Fake.queue.front());
    Fake.queue.pop_front();
    if (next.event == PortEvent::Input) into += next.bytes;
    if (next.event == PortEvent::Terminated) Fake.terminationSignal = next.signal;
    return next.event;
}

void PortWrite(std::string_view bytes) {
    Fake.written += bytes;
    ++Fake.writeCount;
}

bool PortIsConsole() { return Fake.console; }

bool PortWindowSize(int& rows, int& columns) {
    if (Fake.rows <= 0 || Fake.columns <= 0) return false;
    rows = Fake.rows;
    columns = Fake.columns;
    return true;
}

int PortTerminationSignal() { return Fake.terminationSignal; }

void PortCursorShapeChanged() { Fake.cursorShapeChanged = true; }
