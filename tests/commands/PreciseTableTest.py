#!/usr/bin/env python3
"""A precise table against the same times asked one by one: a table takes its frames from nodes
it interpolates between, a single time (--at) computes them in full, and every shown angle of a
row must stay within 1e-7 degree of the single answer, the other fields the same. Read through
Python's csv module, at both ends of a year's table, at random rows in between, and across a leap
second that starts a table.

    PreciseTableTest.py VELDANPC
"""
import csv
import io
import random
import subprocess
import sys
import tempfile
import unittest

VELDANPC = None
ANGLES = {"lst", "ra", "dec"}  # what changes with the time in the precise model
ALLOWED = 1e-7  # degrees
PLACE = ["--site-at", "139.7,35", "--satellite-at", "140", "--satellite-at", "-30,2",
         "--precise", "--utc", "--format", "csv"]


def degrees_apart(a, b):
    return abs((float(a) - float(b) + 180) % 360 - 180)


class PreciseTableTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()  # no data file is needed, nor written
        self.addCleanup(self.directory.cleanup)

    def rows(self, *arguments):
        result = subprocess.run([VELDANPC, "position", *arguments, *PLACE],
                                cwd=self.directory.name, capture_output=True)
        self.assertEqual(0, result.returncode, result.stderr)
        return list(csv.DictReader(io.StringIO(result.stdout.decode(), newline="")))

    def assert_rows_agree_with_single_times(self, table):
        by_time = {}
        for row in table:
            by_time.setdefault(row["time"], []).append(row)
        for time, rows in by_time.items():
            single = self.rows("--at", time)
            self.assertEqual(len(rows), len(single))
            for row, answer in zip(rows, single):
                for field, value in row.items():
                    with self.subTest(time=time, satellite=row["satellite_longitude"],
                                      field=field):
                        if field in ANGLES:
                            self.assertLess(degrees_apart(value, answer[field]), ALLOWED)
                        else:
                            self.assertEqual(answer[field], value)

    def test_a_years_table_agrees_at_its_ends_and_at_random_rows(self):
        table = self.rows("--from", "2025-01-01T00:00Z", "--to", "2026-01-01T00:00Z",
                          "--step", "73m")
        self.assertEqual("2025-01-01T00:00:00Z", table[0]["time"])
        self.assertEqual("2026-01-01T00:00:00Z", table[-1]["time"])  # 525600 = 7200 x 73
        self.assertEqual(2 * 7201, len(table))
        times = list(dict.fromkeys(row["time"] for row in table))
        picked = set(times[:2] + times[-2:] + random.Random(16).sample(times, 12))
        self.assert_rows_agree_with_single_times([row for row in table if row["time"] in picked])

    def test_a_table_that_starts_on_a_leap_second_agrees_row_by_row(self):
        table = self.rows("--from", "2016-12-31T23:59:60Z", "--to", "2017-01-01T00:00:02.5Z",
                          "--step", "0.5s")
        self.assertEqual("2016-12-31T23:59:60Z", table[0]["time"])
        self.assertEqual("2017-01-01T00:00:02.5Z", table[-1]["time"])
        self.assert_rows_agree_with_single_times(table)


if __name__ == "__main__":
    VELDANPC = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=1)
