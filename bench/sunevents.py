#!/usr/bin/env python3
"""How fast the sun-outages and eclipses commands search a year, and how little memory they take.

Runs the English edition in a temporary directory holding a copy of data/VELDANPC.DAT (ten
satellites) and reports, for each workload, the median and the best wall time of a few runs
with the output going to /dev/null, and for the long ranges the peak resident memory:

- a whole year for one satellite, each command (target under 0.1 s);
- a whole year for --all-satellites, ten satellites, each command (target under 0.5 s);
- two hundred years (1900 to 2099) for one satellite, each command: the memory stays flat.

    bench/sunevents.py [path/to/VELDANPC] [--runs N]

Run on demand; the test command does not run it. Python 3 standard library only.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from longline import peak_memory_kib  # VmHWM from /proc, -1 once the process is gone

ROOT = Path(__file__).resolve().parent.parent

YEAR = ["--year", "2026"]
CENTURIES = ["--from", "1900-01-01", "--to", "2099-12-31"]
OUTAGE_SITE = ["--site-at", "0,51.5", "--dish", "0.8", "--frequency", "11.95"]

# name, arguments, target seconds (None: no target, the memory is the point)
WORKLOADS = [
    ("sun-outages, a year, one satellite",
     ["sun-outages", *YEAR, *OUTAGE_SITE, "--satellite-at", "28.2"], 0.1),
    ("eclipses, a year, one satellite", ["eclipses", *YEAR, "--satellite-at", "28.2"], 0.1),
    ("sun-outages, a year, ten satellites",
     ["sun-outages", *YEAR, "--site", "0", "--all-satellites"], 0.5),
    ("eclipses, a year, ten satellites", ["eclipses", *YEAR, "--all-satellites"], 0.5),
    ("sun-outages, 1900 to 2099, one satellite",
     ["sun-outages", *CENTURIES, *OUTAGE_SITE, "--satellite-at", "28.2"], None),
    ("eclipses, 1900 to 2099, one satellite",
     ["eclipses", *CENTURIES, "--satellite-at", "28.2"], None),
]


def run_once(program, arguments, directory, watch_memory):
    """Wall time in seconds of one run, output to /dev/null, and, when watched, its peak
    resident memory in kB: read from /proc while it runs (the rusage of a child started by
    Python counts the memory of the Python process it was forked from)."""
    with open(os.devnull, "wb") as sink:
        began = time.perf_counter()
        process = subprocess.Popen([program, *arguments, "--format", "csv"], cwd=directory,
                                   stdout=sink, stderr=subprocess.PIPE)
        peak = 0
        while watch_memory and process.poll() is None:
            peak = max(peak, peak_memory_kib(process.pid))
            time.sleep(0.01)
        _, stderr = process.communicate()
        elapsed = time.perf_counter() - began
    if process.returncode != 0:
        sys.exit(f"{' '.join(arguments)}: exit {process.returncode}: "
                 f"{stderr.decode(errors='replace').strip()}")
    return elapsed, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=str(ROOT / "build" / "VELDANPC"))
    parser.add_argument("--runs", type=int, default=7)
    options = parser.parse_args()
    program = str(Path(options.program).resolve())

    within = True
    with tempfile.TemporaryDirectory() as directory:
        shutil.copy(ROOT / "data" / "VELDANPC.DAT", directory)
        print(f"{'workload':44} {'median':>9} {'best':>9} {'peak RSS':>10}  target")
        for name, arguments, target in WORKLOADS:
            runs = options.runs if target is not None else 1
            times, memory = [], 0
            for _ in range(runs):
                elapsed, peak = run_once(program, arguments, directory, target is None)
                times.append(elapsed)
                memory = max(memory, peak)
            median = statistics.median(times)
            shown = f"{memory / 1024:8.1f}MB" if memory else f"{'':10}"
            verdict = ""
            if target is not None:
                verdict = f"under {target} s: {'yes' if median < target else 'NO'}"
                within = within and median < target
            print(f"{name:44} {median:8.3f}s {min(times):8.3f}s {shown}  {verdict}")
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
