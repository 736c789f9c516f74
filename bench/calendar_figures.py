#!/usr/bin/env python3
"""Prints the calendar benchmark's figures: the medians of Google Benchmark's run
(calendar_bench.cpp) and of python3-icalendar parsing the same file, each against
libical's bare parse. Usage: calendar_figures.py CALENDAR BENCH_JSON"""
import json
import statistics
import sys
import time

calendar_path, bench_path = sys.argv[1], sys.argv[2]
with open(calendar_path, "rb") as f:
    data = f.read()
with open(bench_path) as f:
    report = json.load(f)

medians = {}
for b in report["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
        medians[b["run_name"]] = b["real_time"] * scale

rows = [("libical, bare parse", medians["BM_BareLibicalParse"]),
        ("Vemra, the day's events (parse + day)", medians["BM_DayEvents"])]
try:
    import icalendar
    times = []
    for _ in range(3):
        start = time.perf_counter()
        icalendar.Calendar.from_ical(data)
        times.append((time.perf_counter() - start) * 1000)
    rows.append(("python3-icalendar %s, parse" % icalendar.__version__, statistics.median(times)))
except ImportError:
    rows.append(("python3-icalendar, parse (not installed)", float("nan")))

bare = rows[0][1]
print(f"calendar: {len(data) / 1e6:.1f} MB, {data.count(b'BEGIN:VEVENT')} events; "
      f"day 2024-03-05 in Asia/Tokyo")
print(f"{'':42} {'median ms':>10} {'x bare parse':>13}")
for name, ms in rows:
    print(f"{name:42} {ms:10.1f} {ms / bare:13.2f}")
ratio = rows[1][1] / bare
print(f"target: the day's events within 1.5 x the bare parse: {ratio:.2f} "
      f"({'met' if ratio <= 1.5 else 'NOT met'})")
