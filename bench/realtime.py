#!/usr/bin/env python3
"""How light the real-time display is on the machine.

Starts the English edition in a pseudo-terminal of 80 x 25 in a temporary directory that holds
the sample data file, enters the real-time screen (menu key "2") and reports, over a window of
ten seconds, the share of one core the program used, the bytes per second it wrote to the
terminal and how often it woke; then the poll calls a second as strace counts them (where
strace is installed), and the delay from a key to the main menu being drawn again, over a few
tries. With --baseline, a second executable (say, one built from an earlier commit) runs beside
it over the same windows, and the figures stand side by side; the verdict is the first one's.

    bench/realtime.py [path/to/VELDANPC] [--baseline path/to/other/VELDANPC]
                      [--seconds N] [--tries N] [--strace-seconds N]

Run on demand; the test command does not run it. Python 3 standard library only.
"""

import argparse
import fcntl
import os
import pty
import random
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ROWS, COLUMNS = 25, 80

TARGET_CPU_PERCENT = 0.05
TARGET_BYTES_PER_SECOND = 300.0
TARGET_DELAY_MS = 10.0
TARGET_WAKES_PER_SECOND = 1.5  # one a second, two only across midnight
IDLE_SECONDS = 5.0  # the idle main menu is watched this long

MENU_TITLE = "Geostationary Satellite Position Calculate Program"
REALTIME_PROMPT = "Quit (Press any key)"


class Screen:
    """Just enough of a terminal to know what the program's screen shows: the program sends
    only the cells that changed, so a text can arrive in pieces and be found only on a screen."""

    CSI = re.compile(rb"\x1b\[([0-9;?]*)([ -/]*)([@-~])")

    def __init__(self):
        self.cells = [[" "] * COLUMNS for _ in range(ROWS)]
        self.row = self.column = 0
        self.pending = b""

    def feed(self, data):
        data = self.pending + data
        self.pending = b""
        i = 0
        while i < len(data):
            byte = data[i]
            if byte == 0x1B:
                match = self.CSI.match(data, i)
                if match:
                    self.control(match.group(1).decode(), match.group(3).decode())
                    i = match.end()
                    continue
                if len(data) - i < 16 and not re.match(rb"\x1b[^\[]", data[i:]):
                    self.pending = data[i:]  # a sequence cut by the read
                    return
                i += 2  # a two-byte escape (character set, keypad mode): nothing to show
                continue
            if byte == 0x0D:
                self.column = 0
            elif byte == 0x0A:
                self.row = min(self.row + 1, ROWS - 1)
            elif byte == 0x08:
                self.column = max(self.column - 1, 0)
            elif byte >= 0x20:
                length = 1
                if byte >= 0xC0:  # a UTF-8 sequence is one glyph
                    length = 2 if byte < 0xE0 else 3 if byte < 0xF0 else 4
                    if len(data) - i < length:
                        self.pending = data[i:]
                        return
                self.put(data[i:i + length].decode("utf-8", "replace"))
                i += length
                continue
            i += 1

    def put(self, glyph):
        if self.column >= COLUMNS:
            self.column = 0
            self.row = min(self.row + 1, ROWS - 1)
        self.cells[self.row][self.column] = glyph
        self.column += 1

    def control(self, parameters, final):
        numbers = [int(p) if p.isdigit() else 0 for p in parameters.lstrip("?").split(";")]
        first = numbers[0] if numbers else 0
        if final in "Hf":
            row = numbers[0] if numbers and numbers[0] else 1
            column = numbers[1] if len(numbers) > 1 and numbers[1] else 1
            self.row, self.column = min(row, ROWS) - 1, min(column, COLUMNS) - 1
        elif final == "G":
            self.column = min(max(first, 1), COLUMNS) - 1
        elif final == "d":
            self.row = min(max(first, 1), ROWS) - 1
        elif final == "C":
            self.column = min(self.column + max(first, 1), COLUMNS - 1)
        elif final == "D":
            self.column = max(self.column - max(first, 1), 0)
        elif final == "A":
            self.row = max(self.row - max(first, 1), 0)
        elif final == "B":
            self.row = min(self.row + max(first, 1), ROWS - 1)
        elif final == "J" and first == 2:
            self.cells = [[" "] * COLUMNS for _ in range(ROWS)]
        elif final == "K":
            line = self.cells[self.row]
            start, end = {0: (self.column, COLUMNS), 1: (0, self.column + 1)}.get(first, (0, COLUMNS))
            for column in range(start, end):
                line[column] = " "

    def text(self, row):
        return "".join(self.cells[row - 1])


class Session:
    """The program on the far side of a pseudo-terminal, and what it has written so far."""

    def __init__(self, program, directory, options=()):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
            os.chdir(directory)
            os.execv(program, [program, *options])
        self.screen = Screen()
        self.written = 0

    def read(self, timeout):
        """Takes what the program wrote within timeout seconds; returns the byte count."""
        ready, _, _ = select.select([self.fd], [], [], max(timeout, 0))
        if not ready:
            return 0
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return 0
        self.written += len(data)
        self.screen.feed(data)
        return len(data)

    def wait_for(self, found, timeout=5.0):
        """Reads until found(screen) holds; returns the moment it did."""
        deadline = time.monotonic() + timeout
        while not found(self.screen):
            if time.monotonic() > deadline:
                raise SystemExit("the program did not show the expected screen in time")
            self.read(deadline - time.monotonic())
        return time.monotonic()

    def type(self, keys):
        os.write(self.fd, keys.encode())

    def cpu_seconds(self):
        """User and system time the program has used: the scheduler's count in nanoseconds
        where the system keeps one, else the clock ticks of /proc/<pid>/stat."""
        try:
            with open(f"/proc/{self.pid}/schedstat") as schedstat:
                return int(schedstat.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            with open(f"/proc/{self.pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def wakes(self):
        """The times the program has gone to sleep and been woken: its voluntary context
        switches, one for each wait that blocked."""
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
        return 0

    def end(self):
        try:
            self.type("0")
            deadline = time.monotonic() + 2
            while time.monotonic() < deadline:
                finished, _ = os.waitpid(self.pid, os.WNOHANG)
                if finished:
                    return
                self.read(0.05)
            os.kill(self.pid, signal.SIGTERM)
            os.waitpid(self.pid, 0)
        except (OSError, ChildProcessError):
            pass


def menu_shown(screen):
    return MENU_TITLE in screen.text(5)


def realtime_shown(screen):
    return REALTIME_PROMPT in screen.text(22)


def read_all(sessions, seconds):
    """Takes the output of every session for the given time, so that none of them blocks."""
    deadline = time.monotonic() + seconds
    descriptors = {session.fd: session for session in sessions}
    while (left := deadline - time.monotonic()) > 0:
        ready, _, _ = select.select(list(descriptors), [], [], left)
        for fd in ready:
            descriptors[fd].read(0)


# The waits; restart_syscall is a wait the attaching strace interrupted, taken up again.
POLL_CALLS = {"poll", "ppoll", "select", "pselect6", "epoll_wait", "epoll_pwait",
              "restart_syscall"}


def strace_counts(sessions, seconds):
    """strace -c -f on every session at once for the window: (poll calls, all system calls) a
    second each, or None where strace is missing or may not attach."""
    if shutil.which("strace") is None:
        return [None] * len(sessions)
    tracers = []
    for session in sessions:
        summary = tempfile.NamedTemporaryFile(prefix="veldan-strace-", delete=False)
        summary.close()
        command = ["strace", "-c", "-f", "-o", summary.name, "-p", str(session.pid)]
        tracer = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        tracers.append((tracer, summary.name))
    start = time.monotonic()  # strace attaches within a few milliseconds
    read_all(sessions, seconds)
    elapsed = time.monotonic() - start
    counts = []
    for tracer, path in tracers:
        tracer.send_signal(signal.SIGINT)  # detaches and writes the summary
        try:
            tracer.wait(timeout=5)
        except subprocess.TimeoutExpired:
            tracer.kill()
            tracer.wait()
        polls = calls = 0
        with open(path) as summary:
            for line in summary:
                fields = line.split()
                if len(fields) >= 5 and fields[0][0].isdigit() and fields[3].isdigit() \
                        and fields[-1] != "total":
                    calls += int(fields[3])
                    if fields[-1] in POLL_CALLS:
                        polls += int(fields[3])
        os.unlink(path)
        counts.append((polls / elapsed, calls / elapsed) if calls else None)
    read_all(sessions, 0.2)
    return counts


def key_delays(session, tries):
    """The delay from a key to the main menu, at moments spread over the clock's second."""
    delays = []
    for _ in range(tries):
        deadline = time.monotonic() + random.uniform(0.2, 1.2)
        while time.monotonic() < deadline:
            session.read(deadline - time.monotonic())
        pressed = time.monotonic()
        session.type(" ")
        delays.append((session.wait_for(menu_shown) - pressed) * 1000)
        session.type("2")
        session.wait_for(realtime_shown)
    return delays


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    built = [ROOT / folder / "VELDANPC" for folder in ("build", "build-run")]
    parser.add_argument("program", nargs="?",
                        default=str(next((p for p in built if p.exists()), built[0])))
    parser.add_argument("--precise", action="store_true",
                        help="measure the precise mode (passed to every program measured)")
    parser.add_argument("--baseline", help="another executable, measured beside the first")
    parser.add_argument("--data", default=str(ROOT / "data" / "VELDANPC.DAT"))
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--strace-seconds", type=float, default=5.0)
    parser.add_argument("--tries", type=int, default=5)
    arguments = parser.parse_args()
    programs = [os.path.abspath(arguments.program)]
    if arguments.baseline:
        programs.append(os.path.abspath(arguments.baseline))
    for program in programs:
        if not os.access(program, os.X_OK):
            raise SystemExit(f"{program}: not built (cmake --build build --target VELDANPC)")

    directories, sessions = [], []
    try:
        for program in programs:
            directory = tempfile.mkdtemp(prefix="veldan-bench-")
            directories.append(directory)
            shutil.copy(arguments.data, os.path.join(directory, "VELDANPC.DAT"))
            sessions.append(Session(program, directory,
                                    ["--precise"] if arguments.precise else []))
        for session in sessions:
            session.wait_for(menu_shown)
            session.type("2")
            session.wait_for(realtime_shown)

        # The window: CPU time, bytes and wakes between its two ends, the displays left alone.
        starts = [(s.cpu_seconds(), s.written, s.wakes()) for s in sessions]
        start = time.monotonic()
        read_all(sessions, arguments.seconds)
        elapsed = time.monotonic() - start
        windows = [(s.cpu_seconds() - cpu, s.written - written, s.wakes() - wakes)
                   for s, (cpu, written, wakes) in zip(sessions, starts)]

        # System calls, counted apart: strace slows what it watches, so not in the window above.
        traced = strace_counts(sessions, arguments.strace_seconds)

        delays = [key_delays(session, arguments.tries) for session in sessions]

        # The main menu left alone: its key wait blocks, so it should cost nothing at all.
        for session in sessions:
            session.type(" ")
            session.wait_for(menu_shown)
        idle_starts = [s.cpu_seconds() for s in sessions]
        idle_start = time.monotonic()
        read_all(sessions, IDLE_SECONDS)
        idle_elapsed = time.monotonic() - idle_start
        idle = [(s.cpu_seconds() - cpu) / idle_elapsed * 100
                for s, cpu in zip(sessions, idle_starts)]
    finally:
        for session in sessions:
            session.end()
        for directory in directories:
            shutil.rmtree(directory, ignore_errors=True)

    cpu_percent = [cpu / elapsed * 100 for cpu, _, _ in windows]
    bytes_per_second = [written / elapsed for _, written, _ in windows]
    wakes_per_second = [wakes / elapsed for _, _, wakes in windows]
    delay = [statistics.median(d) for d in delays]

    names = ["this" if len(programs) == 1 else "measured", "baseline"][:len(programs)]
    print(f"real-time display over {elapsed:.1f} s")
    for name, program in zip(names, programs):
        print(f"  {name:<10}{program}")
    print(f"{'':<30}" + "".join(f"{name:>12}" for name in names) + "   target")

    def line(label, values, unit, target=None, digits=2):
        cells = "".join(f"{'n/a' if v is None else f'{v:.{digits}f}':>12}" for v in values)
        if target is None:
            note = unit
        else:
            note = f"under {target:g} {unit}  " + ("ok" if values[0] < target else "OVER")
        print(f"{label:<30}{cells}   {note}")

    line("CPU share of one core, %", cpu_percent, "%", TARGET_CPU_PERCENT, 3)
    line("bytes written per second", bytes_per_second, "bytes/s", TARGET_BYTES_PER_SECOND)
    line("wakes per second", wakes_per_second, "/s", TARGET_WAKES_PER_SECOND)
    line("poll calls per second", [t and t[0] for t in traced], "(strace -c -f)")
    line("system calls per second", [t and t[1] for t in traced], "(strace -c -f)")
    line("key to main menu (median), ms", delay, "ms", TARGET_DELAY_MS)
    for name, each in zip(names, delays):
        print(f"{'  each try, ' + name:<30}   " + " ".join(f"{d:.2f}" for d in each) + " ms")
    line("idle main menu, CPU share, %", idle, f"over {IDLE_SECONDS:g} s", None, 3)
    within = cpu_percent[0] < TARGET_CPU_PERCENT and bytes_per_second[0] < TARGET_BYTES_PER_SECOND \
        and wakes_per_second[0] < TARGET_WAKES_PER_SECOND and delay[0] < TARGET_DELAY_MS
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
