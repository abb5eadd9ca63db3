#!/usr/bin/env python3
"""How fast a year's table comes out of the position command, and in how little memory.

The workload: one site (35.0 N 139.7 E), one satellite (140.0 E), one year of UTC minutes from
2025-01-01T00:00Z to 2026-01-01T00:00Z, both ends (525 601 rows), to /dev/null. Measured side by
side in one run:

- the command, classic and precise, CSV and JSON: the time (best of --tries) and the peak
  resident memory, and the memory again for a table --long-years long, which must be the same;
- the same precise table through the full IAU 2006/2000A series at every row (bench/
  position_full, the command with its frames computed in full), over the first --full-rows
  rows, in rows per second;
- astropy (Debian's python3-astropy, run by /usr/bin/python3) turning the same topocentric
  vector, satellite less site, from the Earth-fixed frame into J2000 right ascension and
  declination at every --astropy-every-th minute of the year, in rows per second;
- the engine's loop alone (bench/precise_table), interpolated and full, for the frames' own
  share.

The full path and astropy also say how far their right ascension and declination lie from the
command's (the full path must stay within 1e-7 degree; astropy differs by what it adds, the
polar motion of its IERS table).

    bench/table.py [--build build] [--tries 3] [--full-rows 525601] [--astropy-every 50]
                   [--long-years 10]

Times are shown as the wall clock's and as the processor time (user and system) that the
programs took; the rates, the ratios and the targets go by the processor time, which the waits
of a loaded machine leave out (on an idle one the two agree). astropy's time is its own, from
inside the Python process, without the start-up.

Run on demand; the test command does not run it. The exit status is 0 when the targets hold:
classic under 0.5 s, precise under 1.5 s, peak memory under 16 MB, the precise table at least
30 times the full path's rate.
"""

import argparse
import csv
import json
import shutil
import subprocess
import sys
import tempfile
import time
from datetime import datetime, timedelta, timezone
from collections import namedtuple
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SITE = (139.7, 35.0)
SATELLITE = 140.0
FROM, TO = "2025-01-01T00:00Z", "2026-01-01T00:00Z"
YEAR_ROWS = 365 * 1440 + 1

TARGET_CLASSIC_SECONDS = 0.5
TARGET_PRECISE_SECONDS = 1.5
TARGET_PEAK_MB = 16.0
TARGET_RATIO = 30.0
ALLOWED_DEGREES = 1e-7
PEAK_MEMORY = None  # the launcher that measures, in the build's bench/
Measure = namedtuple("Measure", "wall cpu peak")  # seconds, seconds, MB

ASTROPY = r"""
import sys, time, warnings, json
import numpy as np
from astropy.utils import iers
iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "ignore"
from astropy.time import Time
from astropy.coordinates import ITRS, GCRS, CartesianRepresentation, EarthLocation
import astropy.units as u
warnings.simplefilter("ignore")
job = json.load(sys.stdin)
site = EarthLocation.from_geodetic(job["site"][0] * u.deg, job["site"][1] * u.deg, 0 * u.m,
                                   ellipsoid="WGS84")
r = 42164.17e3
l = np.radians(job["satellite"])
vector = np.array([r * np.cos(l), r * np.sin(l), 0.0]) - np.array(
    [site.x.to_value(u.m), site.y.to_value(u.m), site.z.to_value(u.m)])
mjd = np.array(job["mjd"])
n = len(mjd)
best = None
for attempt in range(job["tries"]):
    began = time.perf_counter()
    t = Time(mjd, format="mjd", scale="utc")
    t.delta_ut1_utc = 0.0  # UT1 taken equal to UTC, as the program does
    itrs = ITRS(CartesianRepresentation(np.full(n, vector[0]) * u.m, np.full(n, vector[1]) * u.m,
                                        np.full(n, vector[2]) * u.m), obstime=t)
    gcrs = itrs.transform_to(GCRS(obstime=t))
    ra, dec = gcrs.spherical.lon.deg, gcrs.spherical.lat.deg
    seconds = time.perf_counter() - began
    best = seconds if best is None else min(best, seconds)
json.dump({"seconds": best, "ra": list(ra), "dec": list(dec)}, sys.stdout)
"""


def run(argv, cwd, output=subprocess.DEVNULL):
    """Runs a program through the peak_memory launcher, its output to /dev/null (or a file):
    its wall time, its processor time (user and system) and its peak resident memory in MB."""
    began = time.perf_counter()
    process = subprocess.run([str(PEAK_MEMORY)] + [str(a) for a in argv], cwd=cwd,
                             stdout=output, stderr=subprocess.PIPE)
    wall = time.perf_counter() - began
    lines = process.stderr.decode(errors="replace").splitlines()
    words = lines[-1].split() if lines else []
    if process.returncode != 0 or len(words) != 4 or words[0] != "peak_memory_kib":
        raise SystemExit(f"{' '.join(map(str, argv))}: exit {process.returncode}: "
                         f"{' '.join(lines).strip()}")
    return Measure(wall, float(words[3]), int(words[1]) / 1024)


def best_of(tries, argv, cwd):
    runs = [run(argv, cwd) for _ in range(tries)]
    return Measure(min(m.wall for m in runs), min(m.cpu for m in runs),
                   max(m.peak for m in runs))


def show(label, measure, rows, note=""):
    print(f"{label:<28} {measure.wall:8.3f}s {measure.cpu:8.3f}s {rows / measure.cpu:11.0f} "
          f"{measure.peak:7.1f}MB{note}")


def position_argv(program, model, fmt, to=TO, step="1m"):
    argv = [str(program), "position", "--from", FROM, "--to", to, "--step", step,
            "--site-at", f"{SITE[0]},{SITE[1]}", "--satellite-at", str(SATELLITE),
            "--utc", "--format", fmt]
    if model == "precise":
        argv.append("--precise")
    return argv


def read_csv(path, limit=None):
    with open(path, newline="") as f:
        rows = []
        for row in csv.DictReader(f):
            rows.append(row)
            if limit is not None and len(rows) >= limit:
                break
        return rows


def degrees_apart(a, b):
    return abs((a - b + 180) % 360 - 180)


def largest_difference(rows, others, fields):
    return max((degrees_apart(float(a[f]), float(b[f])) for a, b in zip(rows, others)
                for f in fields), default=0.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=None, help="the build folder (build, build-run)")
    parser.add_argument("--tries", type=int, default=3)
    parser.add_argument("--full-rows", type=int, default=YEAR_ROWS,
                        help="rows of the table through the full series")
    parser.add_argument("--astropy-every", type=int, default=50,
                        help="astropy takes every n-th minute of the year")
    parser.add_argument("--long-years", type=int, default=10)
    args = parser.parse_args()

    builds = [ROOT / args.build] if args.build else [ROOT / "build", ROOT / "build-run"]
    build = next((b for b in builds if (b / "VELDANPC").exists()), None)
    if build is None:
        raise SystemExit("VELDANPC: not built (cmake --build build)")
    program = build / "VELDANPC"
    full_program = build / "bench" / "position_full"
    engine_program = build / "bench" / "precise_table"
    global PEAK_MEMORY
    PEAK_MEMORY = build / "bench" / "peak_memory"
    for needed in (full_program, engine_program, PEAK_MEMORY):
        if not needed.exists():
            raise SystemExit(f"{needed}: not built (cmake --build {build} --target "
                             f"{needed.name})")

    met = True
    with tempfile.TemporaryDirectory() as work:
        print(f"{program}: one satellite, {FROM} to {TO} at 1 m ({YEAR_ROWS} rows), "
              f"best of {args.tries}")
        print(f"{'table':<28} {'wall':>9} {'cpu':>9} {'rows/s cpu':>11} {'peak RSS':>9}")
        rates = {}
        for model, fmt in (("classic", "csv"), ("precise", "csv"), ("classic", "json"),
                           ("precise", "json")):
            measure = best_of(args.tries, position_argv(program, model, fmt), work)
            rates[model, fmt] = YEAR_ROWS / measure.cpu
            target = TARGET_CLASSIC_SECONDS if model == "classic" else TARGET_PRECISE_SECONDS
            ok = measure.peak < TARGET_PEAK_MB and (fmt != "csv" or measure.cpu < target)
            met &= ok
            show(f"{model} {fmt}", measure, YEAR_ROWS, "" if ok else "  (target missed)")

        long_to = f"{2025 + args.long_years}-01-01T00:00Z"
        long_rows = minutes_until(2025 + args.long_years)
        span = f"{args.long_years} year{'s' if args.long_years != 1 else ''}"
        for model, fmt in (("precise", "csv"), ("precise", "json")):
            measure = run(position_argv(program, model, fmt, to=long_to), work)
            ok = measure.peak < TARGET_PEAK_MB
            met &= ok
            show(f"{model} {fmt}, {span}", measure, long_rows, "" if ok else "  (target missed)")

        # The same table through the full series, over its first rows, and the rows compared.
        full_rows = min(args.full_rows, YEAR_ROWS)
        full_to = time_after(full_rows - 1)
        precise_csv = Path(work) / "precise.csv"
        full_csv = Path(work) / "full.csv"
        with open(precise_csv, "wb") as f:
            run(position_argv(program, "precise", "csv", to=full_to), work, f)
        with open(full_csv, "wb") as f:
            full = run(position_argv(full_program, "precise", "csv", to=full_to), work, f)
        full_rate = full_rows / full.cpu
        ratio = rates["precise", "csv"] / full_rate
        ours, theirs = read_csv(precise_csv), read_csv(full_csv)
        if len(ours) != full_rows or len(theirs) != full_rows:
            raise SystemExit(f"expected {full_rows} rows, got {len(ours)} and {len(theirs)}")
        apart = largest_difference(ours, theirs, ("lst", "ra", "dec", "hour_angle"))
        ok = ratio >= TARGET_RATIO and apart < ALLOWED_DEGREES
        met &= ok
        show("precise csv, full series", full, full_rows, f"  ({full_rows} rows)")
        print(f"  interpolated / full: {ratio:.1f} times the rate; largest difference "
              f"{apart:.1e} degree{'' if ok else '  (target missed)'}")

        # astropy on a sample of the same instants, every n-th minute of the year: the command's
        # rows at those instants (the same values as in the year's table, whose frames come from
        # the same nodes) against astropy's.
        sample_csv = Path(work) / "sample.csv"
        with open(sample_csv, "wb") as f:
            run(position_argv(program, "precise", "csv", step=f"{args.astropy_every}m"), work, f)
        sample = read_csv(sample_csv)
        job = {"site": SITE, "satellite": SATELLITE, "tries": args.tries,
               "mjd": [float(row["mjd"]) for row in sample]}
        python = shutil.which("python3", path="/usr/bin") or "python3"
        answer = subprocess.run([python, "-c", ASTROPY], input=json.dumps(job), text=True,
                                capture_output=True)
        if answer.returncode != 0:
            print(f"astropy: failed ({answer.stderr.strip().splitlines()[-1:]})")
        else:
            result = json.loads(answer.stdout)
            astropy_rate = len(sample) / result["seconds"]
            ra_apart = max(degrees_apart(float(row["ra"]), ra)
                           for row, ra in zip(sample, result["ra"]))
            dec_apart = max(abs(float(row["dec"]) - dec)
                            for row, dec in zip(sample, result["dec"]))
            print(f"{'astropy, ITRS to GCRS':<28} {result['seconds']:8.3f}s {'':>9} "
                  f"{astropy_rate:11.0f} {'':>9}  ({len(sample)} rows, its own clock)")
            print(f"  interpolated / astropy: {rates['precise', 'csv'] / astropy_rate:.1f} "
                  f"times the rate; full / astropy: {full_rate / astropy_rate:.2f}; astropy lies "
                  f"{ra_apart:.1e} degree away in RA, {dec_apart:.1e} in Dec")

        # The engine's loop alone: the frames, the sidereal time and the J2000 direction.
        fast = best_of(args.tries, [engine_program, "fast"], work)
        slow = run([engine_program, "full", full_rows], work)
        show("engine loop, interpolated", fast, YEAR_ROWS)
        show("engine loop, full series", slow, full_rows, f"  ({full_rows} rows)")
        print(f"  interpolated / full: "
              f"{(YEAR_ROWS / fast.cpu) / (full_rows / slow.cpu):.1f} times the rate")

    print("targets met" if met else "a target was missed")
    return 0 if met else 1


START = datetime(2025, 1, 1, tzinfo=timezone.utc)


def time_after(minutes):
    """The time text of FROM plus whole minutes (no leap second falls in these years)."""
    return (START + timedelta(minutes=minutes)).strftime("%Y-%m-%dT%H:%MZ")


def minutes_until(year):
    """The rows of a table from FROM to the start of the year, both ends."""
    return int((datetime(year, 1, 1, tzinfo=timezone.utc) - START).total_seconds()) // 60 + 1


if __name__ == "__main__":
    sys.exit(main())
