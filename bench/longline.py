#!/usr/bin/env python3
"""Start-up with a data file that holds one very long line.

For each size, writes the sample data file with location entry 0's line made that long (the
record's 70 characters, then letters up to the size) into a temporary directory, starts the
English edition there in a pseudo-terminal and measures the time until the main menu is drawn
and the program's peak resident memory. A plain 1 MiB read loop over the same file runs before
(the first read of a new file, which fills the page cache) and after (from the cache, as the
program read it): the floor for the time. The start-up time should grow with the size as the
plain read does, and the memory should stay flat.

    bench/longline.py [path/to/VELDANPC] [--sizes 256,512,1024] [--holes]

Sizes are in MiB. --holes makes the long line a sparse hole of NUL bytes instead, which costs
no disk. Run on demand; the test command does not run it. Python 3 standard library only.
"""

import argparse
import os
import pty
import select
import signal
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MENU_PROMPT = b"Select No.(0-5)"
TIMEOUT_SECONDS = 120.0
WRITE_BLOCK = 1 << 20


def write_data_file(path, size, holes):
    """The sample file with line 6 (location entry 0) long enough for the whole file to take
    size bytes."""
    lines = (ROOT / "data" / "VELDANPC.DAT").read_bytes().split(b"\r\n")
    head = b"\r\n".join(lines[:5]) + b"\r\n" + lines[5]
    tail = b"\r\n" + b"\r\n".join(lines[6:])
    fill = max(0, size - len(head) - len(tail))
    with open(path, "wb") as out:
        out.write(head)
        if holes:
            out.seek(fill, os.SEEK_CUR)
        else:
            block = b"x" * WRITE_BLOCK
            left = fill
            while left > 0:
                out.write(block[: min(left, WRITE_BLOCK)])
                left -= WRITE_BLOCK
        out.write(tail)


def plain_read_seconds(path):
    start = time.monotonic()
    with open(path, "rb", buffering=0) as data:
        while data.read(WRITE_BLOCK):
            pass
    return time.monotonic() - start


def peak_memory_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return -1


def start_up(executable, directory):
    """Seconds until the menu is drawn, and the program's peak resident memory (KiB) then. The
    peak is the kernel's high-water mark of the executable since its exec (wait4's figure would
    also count the Python child before its exec)."""
    start = time.monotonic()
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(directory)
        os.execv(executable, [executable])
    output = b""
    seconds = None
    try:
        while seconds is None:
            left = TIMEOUT_SECONDS - (time.monotonic() - start)
            if left <= 0:
                raise RuntimeError("no menu within %.0f s" % TIMEOUT_SECONDS)
            ready, _, _ = select.select([master], [], [], left)
            if not ready:
                continue
            try:
                output += os.read(master, 65536)
            except OSError:
                shown = output.decode(errors="replace")
                raise RuntimeError("the program ended without a menu:\n" + shown)
            if MENU_PROMPT in output:
                seconds = time.monotonic() - start
        at_menu = peak_memory_kib(pid)
        os.write(master, b"0")
        while True:
            ready, _, _ = select.select([master], [], [], 5)
            try:
                if not ready or not os.read(master, 65536):
                    break
            except OSError:
                break
        os.waitpid(pid, 0)
        return seconds, at_menu
    except BaseException:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        raise
    finally:
        os.close(master)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    built = [ROOT / folder / "VELDANPC" for folder in ("build", "build-run")]
    parser.add_argument("executable", nargs="?",
                        default=str(next((p for p in built if p.exists()), built[0])))
    parser.add_argument("--sizes", default="256,512,1024", help="MiB, comma-separated")
    parser.add_argument("--holes", action="store_true", help="a sparse line of NUL bytes")
    args = parser.parse_args()
    executable = os.path.abspath(args.executable)
    if not os.access(executable, os.X_OK):
        sys.exit(f"no executable at {executable}: build it first")

    print(f"{'size MiB':>8} {'first read s':>13} {'start-up s':>11} {'plain read s':>13} "
          f"{'MB/s':>7} {'peak RSS KiB':>13}")
    for size in (int(part) for part in args.sizes.split(",")):
        with tempfile.TemporaryDirectory(prefix="veldan-longline-") as directory:
            path = os.path.join(directory, "VELDANPC.DAT")
            write_data_file(path, size << 20, args.holes)
            first = plain_read_seconds(path)
            seconds, at_menu = start_up(executable, directory)
            plain = plain_read_seconds(path)
            rate = size * 1.048576 / seconds
            print(f"{size:>8} {first:>13.3f} {seconds:>11.3f} {plain:>13.3f} {rate:>7.0f} "
                  f"{at_menu:>13}")


if __name__ == "__main__":
    main()
