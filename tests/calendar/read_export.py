#!/usr/bin/env python3
"""Reads a day exported by Vemra with python3-icalendar, another program's reader,
and checks that it finds the same events: the sample program's 2024-03-05 in
Asia/Tokyo. Exits 77 (skipped) when the module is not installed."""
import subprocess
import sys

try:
    import icalendar
except ImportError:
    print("python3-icalendar is not installed: skipped")
    sys.exit(77)

sample = sys.argv[1]
data = subprocess.run([sample, "Asia/Tokyo"], check=True, capture_output=True).stdout

lines = data.split(b"\r\n")
assert lines[-1] == b"", "the file ends with CRLF"
for line in lines:
    assert b"\n" not in line and b"\r" not in line, "only CRLF line ends"
    assert len(line) <= 75, f"line longer than 75 octets: {line!r}"

calendar = icalendar.Calendar.from_ical(data)
assert str(calendar["VERSION"]) == "2.0"
assert "Vemra" in str(calendar["PRODID"])
zones = [c for c in calendar.walk("VTIMEZONE")]
assert [str(z["TZID"]) for z in zones] == ["Asia/Tokyo"], zones

found = []
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    end = event.decoded("DTEND")
    assert event["DTSTART"].params["TZID"] == "Asia/Tokyo"
    offset = start.utcoffset().total_seconds()
    assert offset == 9 * 3600, f"offset {offset}"
    found.append((str(event["UID"]), str(event["SUMMARY"]),
                  start.strftime("%Y-%m-%d %H:%M"), end.strftime("%Y-%m-%d %H:%M")))
    assert event.decoded("DTSTAMP").strftime("%Y%m%dT%H%M%SZ") == "20240304T080000Z"

expected = [
    ("20240305-1@vemra", "朝会", "2024-03-05 09:00", "2024-03-05 09:15"),
    ("20240305-2@vemra", "Design review", "2024-03-05 10:30", "2024-03-05 12:00"),
    ("20240305-3@vemra", "リリース作業", "2024-03-05 22:00", "2024-03-06 00:00"),
]
if found != expected:
    print("found:   ", found)
    print("expected:", expected)
    sys.exit(1)
print("python3-icalendar reads the same three events")
