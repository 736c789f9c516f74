#!/usr/bin/env python3
"""Writes the benchmark's calendar to stdout: 10 000 events in Asia/Tokyo over 2023
and 2024, as a calendar program exports a busy person's years. 500 weekly series,
each with one instance cancelled by EXDATE and two moved by RECURRENCE-ID overrides;
the rest single meetings with a description and a location. About 5 MB. The seed is
fixed, so every run writes the same bytes. With --events N, N events of the same
shape (N / 20 series), about 530 bytes each: 39 000 come near the 20 MiB cap."""
import datetime
import random
import sys

events = 10000
if len(sys.argv) == 3 and sys.argv[1] == "--events":
    events = int(sys.argv[2])
random.seed(20240305)
out = []
w = out.append
w("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vemra//Benchmark calendar//EN\r\n"
  "CALSCALE:GREGORIAN\r\nX-WR-CALNAME:Work\r\nX-WR-TIMEZONE:Asia/Tokyo\r\n"
  "BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0900\r\n"
  "TZOFFSETTO:+0900\r\nTZNAME:JST\r\nDTSTART:19700101T000000\r\nEND:STANDARD\r\n"
  "END:VTIMEZONE\r\n")

first = datetime.datetime(2023, 1, 2)
words = ("予算 設計 レビュー 定例 顧客 打ち合わせ 採用 面接 研修 報告 計画 品質 "
         "release design sync planning review budget hiring ops").split()


def stamp(t):
    return t.strftime("%Y%m%dT%H%M%S")


def text(n):
    return " ".join(random.choice(words) for _ in range(n))


def event(uid, start, minutes, extra=""):
    end = start + datetime.timedelta(minutes=minutes)
    w(f"BEGIN:VEVENT\r\nUID:{uid}\r\nDTSTAMP:20221201T000000Z\r\n"
      f"DTSTART;TZID=Asia/Tokyo:{stamp(start)}\r\nDTEND;TZID=Asia/Tokyo:{stamp(end)}\r\n"
      f"{extra}SUMMARY:{text(3)}\r\nDESCRIPTION:{text(32)}\r\nLOCATION:{text(2)}\r\n"
      "STATUS:CONFIRMED\r\nTRANSP:OPAQUE\r\nSEQUENCE:0\r\nEND:VEVENT\r\n")


count = 0
for s in range(events // 20):
    start = first + datetime.timedelta(days=random.randrange(28), hours=random.randrange(8, 19),
                                       minutes=random.choice((0, 30)))
    uid = f"series-{s}@example.com"
    weeks = [random.randrange(1, 90) for _ in range(3)]
    ex = start + datetime.timedelta(weeks=weeks[0])
    event(uid, start, 60, f"RRULE:FREQ=WEEKLY;UNTIL=20241231T150000Z\r\n"
                          f"EXDATE;TZID=Asia/Tokyo:{stamp(ex)}\r\n")
    count += 1
    for k in weeks[1:]:
        original = start + datetime.timedelta(weeks=k)
        moved = original + datetime.timedelta(days=random.choice((-1, 1)), hours=random.choice((-2, 2)))
        event(uid, moved, 60, f"RECURRENCE-ID;TZID=Asia/Tokyo:{stamp(original)}\r\n")
        count += 1
while count < events:
    start = first + datetime.timedelta(days=random.randrange(730), hours=random.randrange(8, 20),
                                       minutes=random.choice((0, 15, 30, 45)))
    event(f"single-{count}@example.com", start, random.choice((15, 30, 60, 90)))
    count += 1
w("END:VCALENDAR\r\n")
sys.stdout.buffer.write("".join(out).encode("utf-8"))
