#!/usr/bin/env python3
"""How long the arc command takes, from start to exit, with its SVG picture written.

Runs `VELDANPC arc --mask 10 --svg belt.svg` (the sample data file's site and its ten
satellites) again and again in a temporary directory, in the classic and the precise model,
with the text chart on standard output (to /dev/null) and with CSV and JSON, and reports the
median and the slowest tenth of the wall-clock times of the whole process, and its CPU time.
Target: under 20 ms for the whole command, SVG included.

    bench/arc.py [path/to/VELDANPC] [--runs N]

Run on demand; the test command does not run it. Python 3 standard library only.
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TARGET_MS = 20.0

CASES = [
    ("classic, text and SVG", ["arc", "--mask", "10", "--svg", "belt.svg"]),
    ("precise, text and SVG", ["arc", "--precise", "--mask", "10", "--svg", "belt.svg"]),
    ("classic, CSV", ["arc", "--mask", "10", "--format", "csv"]),
    ("precise, JSON", ["arc", "--precise", "--mask", "10", "--format", "json"]),
]


def default_program():
    for build in ("build-run", "build", "build-test"):
        candidate = ROOT / build / "VELDANPC"
        if candidate.exists():
            return candidate
    return ROOT / "build-run" / "VELDANPC"


def measure(program, arguments, directory, runs):
    """Wall and CPU milliseconds of each run of the whole process."""
    walls, cpus = [], []
    with open(os.devnull, "wb") as null:
        for _ in range(runs):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            status = subprocess.call([str(program), *arguments], cwd=directory, stdout=null)
            walls.append((time.perf_counter() - start) * 1000)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpus.append((after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) *
                        1000)
            if status != 0:
                sys.exit(f"{program} {' '.join(arguments)}: exit status {status}")
    return walls, cpus


def slowest_tenth(values):
    return sorted(values)[int(len(values) * 0.9)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", type=Path, default=default_program())
    parser.add_argument("--runs", type=int, default=200)
    options = parser.parse_args()
    options.program = options.program.resolve()
    if not options.program.exists():
        sys.exit(f"{options.program}: no such program; build it first (tools/run.sh builds one)")

    directory = tempfile.mkdtemp(prefix="veldan-arc-bench-")
    try:
        shutil.copy(ROOT / "data" / "VELDANPC.DAT", directory)
        measure(options.program, CASES[0][1], directory, 5)  # the page cache warm
        within = True
        print(f"{options.program}, {options.runs} runs each")
        print(f"{'case':<24} {'median':>9} {'90 %':>9} {'CPU median':>11}")
        for name, arguments in CASES:
            walls, cpus = measure(options.program, arguments, directory, options.runs)
            median = statistics.median(walls)
            print(f"{name:<24} {median:7.2f}ms {slowest_tenth(walls):7.2f}ms "
                  f"{statistics.median(cpus):9.2f}ms")
            within = within and median < TARGET_MS
        print(f"target: the whole command under {TARGET_MS:.0f} ms: "
              f"{'met' if within else 'NOT met'}")
        return 0 if within else 1
    finally:
        shutil.rmtree(directory)


if __name__ == "__main__":
    sys.exit(main())
