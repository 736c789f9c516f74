#!/usr/bin/env python3
"""Writes the committed seed corpora of the fuzz targets (run by hand, from fuzz/).

Each seed is named for what it holds: real records as the program writes them and the
edge cases of the unit tests, in the input form each target reads (see fuzz_input.h).
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def field(text=b""):
    if isinstance(text, str):
        text = text.encode("cp932")
    return (text + b" " * 15)[:15]


def record(cells):
    assert len(cells) == 44
    data = b"".join(field(c) for c in cells)
    assert len(data) == 660
    return data


def schedule(slots, names, starts, ends, date, flags=None):
    """A record as the entry dialog writes it: `starts`/`ends` are (hour, minutes) texts."""
    counts = ["True" if i + 1 == slots else "False" for i in range(5)]
    flags = flags or ["1"] * 10
    hours, minutes = [], []
    for i in range(5):
        s = starts[i] if i < len(starts) else ("", "")
        e = ends[i] if i < len(ends) else ("", "")
        hours += [s[0], e[0]]
        minutes += [s[1], e[1]]
    names = (names + [""] * 5)[:5]
    year, month, day = date
    return record(counts + flags + hours + names + minutes + [year, month, day, year + month + day])


# --- record_codec: the first 660 bytes are a record as a file holds it -------------
codec = "record_codec"
write(codec, "start_up_window", record(["FALSE"] * 5 + ["1"] * 10 + [""] * 29))
write(codec, "three_slots", schedule(3, ["朝会", "ﾌｧｲﾙ整理", "会議 第2会議室"],
                                      [("9", "00"), ("10", "30"), ("13", "05")],
                                      [("9", "15"), ("12", "00"), ("15", "45")],
                                      ("2024", "03", "05")))
write(codec, "five_slots_reached", schedule(
    5, ["打合せ", "\u3000予定", "9〜10 休憩", "報告書", "帰宅"],
    [("8", "00"), ("9", "30"), ("10", "00"), ("14", "00"), ("18", "55")],
    [("9", "00"), ("10", "00"), ("10", "10"), ("17", "30"), ("19", "00")],
    ("2026", "12", "22"), flags=["0", "0", "0", "1", "0", "1", "1", "1", "1", "1"]))
write(codec, "across_midnight", schedule(1, ["夜勤"], [("23", "30")], [("0", "15")], ("1998", "04", "18")))
long_name = "会議会議会議会議".encode("cp932")[:14] + b" "  # the straddling character left out
write(codec, "long_names", record(["False"] * 4 + ["True"] + ["1"] * 10 + ["9.5"] * 10
                                  + [long_name, "AB会議会議会議", "ABCDEFGHIJKLMNO", "ﾌｧｲﾙ", "－３"]
                                  + ["05"] * 10 + ["2024", "3", "5", "2024035"]))
write(codec, "marks_of_the_code_page", record(["\\100", "~", b"\x81\x60", b"\x81\x7c", b"\x81\x5f"]
                                              + [b"\x87\x40\x87\x54", b"\xed\x40\xed\x41", b"\xfa\x40\xfa\x5c"]
                                              + [""] * 36))
write(codec, "lone_lead_byte_at_field_end", record([b"ABCDEFGHIJKLMN\x89", b"\x81"] + [""] * 42))
write(codec, "undecodable_bytes", record([b"a\x80z", b"\xa0\xfd\xfe\xff", b"\x81\x20\x82\x7f",
                                          b"\xef\x40", b"\xf0\x40\xf9\xfc"] + [""] * 39))
write(codec, "control_bytes", record([b"\x00" * 15, b"\t\r\n\x1b", b"\x7f"] + [""] * 41))
write(codec, "short_buffer", b"True")
write(codec, "one_byte_short", record(["True"] + [""] * 43)[:659])
write(codec, "all_spaces", b" " * 660)

# --- numeric_text: 8 bytes of a double, then a text (0 = UTF-8, 2 length bytes) -----
def numeric_seed(value, text, way=0):
    body = text.encode("utf-8") if way == 0 else text
    return struct.pack("<d", value) + bytes([way]) + struct.pack(">H", len(body)) + body


numeric = "numeric_text"
for i, (value, text) in enumerate([
        (0.0, " 12"), (9.5, "2 5"), (-3.0, "-3"), (-3.0, "- 3"), (7.0, "+7"), (0.5, "9.5"),
        (0.1, ".5"), (1.2, "1.2.3"), (5.0, "05"), (12.0, "12abc"), (0.0, "abc"), (0.0, ""),
        (0.0, "   "), (0.0, "-"), (0.0, "--3"), (1.0, "1e3"), (9.0, "９"), (12.0, "１２"),
        (-3.0, "－３"), (12.0, "1\u30002"), (-0.0, "-0"), (1e20, "99999999999999999999"),
        (1.7976931348623157e308, "9" * 400), (-1.7976931348623157e308, "-" + "9" * 400),
        (5e-324, "0.25"), (2.5e-308, "−7"), (905.0, "9\t0\r\n5"), (1e-7, "+."),
        (0.0, "0." + "0" * 400 + "1"), (0.0, "-0." + "0" * 400 + "1"), (0.0, "0." + "0" * 320 + "1")]):
    write(numeric, "%02d_%s" % (i, "".join(c if c.isascii() and c.isalnum() else "_" for c in text)[:20] or "empty"),
          numeric_seed(value, text))

# --- cp932_field: width (1 byte), a text (way, 1 length byte), then bytes to read ----
def field_seed(width, text, rest=b""):
    body = text.encode("utf-8")
    return bytes([width, 0, len(body)]) + body + rest


cp = "cp932_field"
for name, width, text, rest in [
        ("empty", 15, "", b""), ("spaces_at_the_ends", 15, "  9 ", b"  9            "),
        ("full_width_space", 15, "\u3000予定", b"\x81\x40\x97\x5c\x92\xe8"),
        ("sixteen", 15, "ABCDEFGHIJKLMNOP", b"ABCDEFGHIJKLMNO"),
        ("eight_double_byte", 15, "会議会議会議会議", b"\x89\xef\x8b\x63\x89\xef\x8b\x63\x89\xef\x8b\x63\x89\xef"),
        ("straddling", 15, "AB会議会議会議会議", b"AB\x89\xef\x8b\x63"),
        ("half_width_kana", 15, "ﾌｧｲﾙ", b"\xcc\xa7\xb2\xd9"),
        ("wave_dash", 15, "9\u301c10", b"9\x81\x6010"), ("minus_sign", 15, "\u22123", b"\x81\x7c3"),
        ("yen", 15, "\u00a5100", b"\x5c100"), ("unrepresentable", 15, "a\U0001F600b한", b"a?b?"),
        ("width_one_double_byte", 1, "会", b"\x89"), ("width_zero", 0, "abc", b""),
        ("width_two", 2, "A会", b"\x81\x20\x80\xa0\xfd\xff"), ("wide_field", 40, "日程の名前がとても長いときに切られる", b"\xed\x40\xfa\x5c")]:
    write(cp, name, field_seed(width, text, rest))

# Shared by the targets that read texts: way 0 (UTF-8), one length byte.
def utf8_text(text):
    body = text.encode("utf-8")
    assert len(body) < 40
    return bytes([0, len(body)]) + body


three_slots = schedule(3, ["朝会", "ﾌｧｲﾙ整理", "会議 第2会議室"],
                       [("9", "00"), ("10", "30"), ("13", "05")],
                       [("9", "15"), ("12", "00"), ("15", "45")], ("2024", "03", "05"))
five_slots = schedule(5, ["打合せ", "\u3000予定", "9〜10 休憩", "報告書", "帰宅"],
                      [("8", "00"), ("9", "30"), ("10", "00"), ("14", "00"), ("18", "55")],
                      [("9", "00"), ("10", "00"), ("10", "10"), ("17", "30"), ("19", "00")],
                      ("2026", "12", "22"))
night = schedule(1, ["夜勤"], [("23", "30")], [("0", "15")], ("1998", "04", "18"))
marks = record(["\\100", "~", b"\x81\x60", b"\x81\x7c", b"\x81\x5f"]
               + [b"\x87\x40\x87\x54", b"\xed\x40\xed\x41", b"\xfa\x40\xfa\x5c"] + [""] * 36)
undecodable = record([b"a\x80z", b"\xa0\xfd\xfe\xff", b"\x81\x20\x82\x7f", b"\xef\x40",
                      b"\xf0\x40\xf9\xfc", b"  9  ", b"ABCDEFGHIJKLMN\x89"] + [""] * 37)

# --- store_walk: the file's length (2 bytes), its bytes, then steps ----------------
# Steps: 0 next, 1 previous, 2 delete (+ a byte: 0 cancels), 3 append, 4 edit
# (+ position, text), 5 store and open again.
NEXT, PREVIOUS, DELETE, APPEND, EDIT, REOPEN = range(6)


def walk_seed(file, steps):
    return struct.pack(">H", len(file)) + file + bytes(steps)


def edit(pos, text):
    return [EDIT, pos] + list(utf8_text(text))


walk = "store_walk"
write(walk, "empty_file", walk_seed(b"", [NEXT, APPEND, NEXT, PREVIOUS] + edit(26, "会議") +
                                     [PREVIOUS, DELETE, 1, NEXT]))
write(walk, "one_byte_short", walk_seed(three_slots[:659], [NEXT, APPEND, PREVIOUS, DELETE, 1, REOPEN]))
write(walk, "three_records", walk_seed(three_slots + five_slots + night,
                                       [NEXT, NEXT, NEXT, APPEND, PREVIOUS, DELETE, 1, REOPEN,
                                        NEXT, DELETE, 0, NEXT, DELETE, 1]))
write(walk, "records_and_a_tail", walk_seed(five_slots + night + b"True  partial",
                                            [NEXT] + edit(40, " 2025 ") + [PREVIOUS, NEXT, DELETE, 1, NEXT,
                                                                           NEXT, APPEND]))
write(walk, "only_record_deleted", walk_seed(night, [DELETE, 1, NEXT, PREVIOUS, PREVIOUS, NEXT, DELETE, 1,
                                                     APPEND, REOPEN, DELETE, 1, REOPEN]))
write(walk, "written_back_as_read", walk_seed(marks + undecodable,
                                              edit(43, "x") + [PREVIOUS, NEXT] + edit(0, "y") +
                                              [PREVIOUS, REOPEN, NEXT] + edit(10, "  ") + [REOPEN]))
write(walk, "five_records", walk_seed(three_slots + marks + five_slots + undecodable + night,
                                      [NEXT, NEXT, DELETE, 1, NEXT, NEXT, DELETE, 1, PREVIOUS,
                                       PREVIOUS, PREVIOUS, DELETE, 1, REOPEN]))
write(walk, "random_bytes", walk_seed(bytes((i * 151 + 7) % 256 for i in range(1500)),
                                      [NEXT, NEXT, PREVIOUS, DELETE, 1, APPEND, REOPEN]))

# --- tick: a record (660 bytes), the day from 1000-01-01 and the millisecond of the
# day (4 bytes each), then clock steps: 0 +10 ms, 1 +1 s, 2 to just before midnight,
# 3 a jump (+ 4 bytes), 4 minimise or restore, 5 up to 3 s (+ 2 bytes).
import datetime

FIRST_DAY = datetime.date(1000, 1, 1)


def tick_seed(rec, day, hour, minute, second, ms, steps):
    days = (day - FIRST_DAY).days
    at = ((hour * 60 + minute) * 60 + second) * 1000 + ms
    return rec + struct.pack(">II", days, at) + bytes(steps)


tick = "tick"
write(tick, "start_up_window", tick_seed(record(["FALSE"] * 5 + ["1"] * 10 + [""] * 29),
                                         datetime.date(2024, 3, 5), 9, 0, 0, 0, [0, 1, 1]))
write(tick, "start_reached", tick_seed(three_slots, datetime.date(2024, 3, 5), 9, 4, 59, 980,
                                       [0, 0, 0, 0, 1, 1]))
write(tick, "five_slots_end_of_day", tick_seed(five_slots, datetime.date(2026, 12, 22), 18, 59, 59, 990,
                                               [0, 0, 4, 1, 0, 5, 0x0b, 0xb8]))
write(tick, "across_midnight", tick_seed(night, datetime.date(1998, 4, 18), 23, 59, 59, 980,
                                         [0, 0, 0, 0, 2, 0, 0, 0]))
write(tick, "unset_times_at_midnight", tick_seed(record(["True"] + ["False"] * 4 + ["1"] * 10 + [""] * 29),
                                                 datetime.date(2024, 12, 31), 23, 59, 59, 995,
                                                 [0, 0, 0, 1]))
write(tick, "odd_cells", tick_seed(record(["true", "maybe", "", "", ""]
                                          + ["2", "-1", "abc", "1.5", "", " ", "0", "1", "01", "1e3"]
                                          + ["99999999999999", "9.5", "２５", "-3", "24", "0", "1e3", "9 5",
                                             "99999999999999999999", "-99999999999999"]
                                          + [""] * 5
                                          + ["-5", "75", "05", "5", "０５", "9.99", "abc", "00", "600000000",
                                             "-600000000"]
                                          + ["2024", "3", "5", "2024035"]),
                                   datetime.date(2024, 3, 5), 9, 5, 0, 0, [0, 1, 3, 0, 0, 0, 1, 4, 0]))
write(tick, "last_day", tick_seed(three_slots, datetime.date(9998, 12, 31), 23, 59, 59, 0,
                                  [1, 1, 2, 0, 0]))

# --- entry_rules: the day from 1000-01-01 (3 bytes), a count of main window cells and
# each cell (position, text), then steps: 0/1 type into a box (+ box 0..38, text),
# 2 click a clear label (+ 0..14), 3 click (+ 0 年, 1 月, 2 日, 3 OK, 4 日付設定,
# 5 キャンセル, 6 C1), 4 toggle a 記載 box or choose a slot count (+ 0..14).
YY, MM, DD, MEM = range(4)


def slot_box(slot, role):  # role: 0 name, 1 start caption, 2 start hour, 3 start minute, 4-6 end
    return 4 + 7 * (slot - 1) + role


def entry_seed(day, cells, steps):
    days = (day - FIRST_DAY).days
    data = bytes([days >> 16, (days >> 8) & 0xFF, days & 0xFF, len(cells)])
    for pos, text in cells:
        data += bytes([pos]) + utf8_text(text)
    return data + bytes(steps)


def type_into(box, text):
    return [0, box] + list(utf8_text(text))


entry = "entry_rules"
typed = []
for hour, minute in [("25", "60"), ("24", "59"), ("9.5", "05"), ("２５", "６０"), ("-3", " 7"), ("2 5", "5 9")]:
    typed += type_into(slot_box(1, 2), hour) + type_into(slot_box(1, 3), minute)
write(entry, "typed_times", entry_seed(datetime.date(2024, 3, 5), [], typed + [3, 6]))
dates = []
for year, month, day in [("10000", "13", "32"), ("2024", "0", "0.5"), ("0", "7", "9"), ("99", "-3", "31"),
                         (" 2024", "１２", "３２"), ("", "", "")]:
    dates += type_into(YY, year) + type_into(MM, month) + type_into(DD, day)
write(entry, "typed_dates", entry_seed(datetime.date(2026, 12, 22), [], dates + [3, 6]))
write(entry, "clear_labels_and_today", entry_seed(datetime.date(2024, 2, 29), [],
                                                  type_into(slot_box(2, 2), "10") + [2, 4, 2, 3, 2, 5]
                                                  + [3, 0, 3, 1, 3, 2, 4, 12, 3, 4, 3, 3, 4, 0, 4, 1, 3, 6]))
write(entry, "opened_from_cells", entry_seed(datetime.date(2024, 3, 5),
                                             [(15, "30"), (30, "75"), (16, "9.5"), (31, "5"), (40, "12345"),
                                              (41, "13"), (42, "0"), (26, "会議")],
                                             [3, 6, 3, 6] + type_into(slot_box(5, 6), "120") + [3, 5, 3, 6]))
write(entry, "names_and_memo", entry_seed(datetime.date(1999, 12, 31), [],
                                          type_into(slot_box(1, 0), "朝会") + type_into(slot_box(3, 1), "開始")
                                          + type_into(MEM, "メモ\u3000") + [4, 14, 3, 6]))
# A minute cell "050" makes the time number 9050, above the time 950 while the
# countdown is at zero: the flag must still drop.
write(tick, "time_number_above_the_time_at_zero",
      tick_seed(schedule(1, ["三桁の分"], [("9", "050")], [("10", "5")], ("2024", "03", "05")),
                datetime.date(2024, 3, 5), 9, 49, 59, 990, [0, 0, 0, 1]))

# The timer came 3 s late, after 19:00:00 had passed unseen: the late alert beeps
# once for it (the steps of an input the fuzzer found, minimising the window first).
write(tick, "late_alert_after_a_delayed_tick",
      tick_seed(five_slots, datetime.date(2026, 12, 22), 18, 59, 59, 904,
                [4, 0, 0, 0, 0, 4, 5, 0x0b, 0xb8]))
# A 20-minute jump past 18:55 and 19:00: the first is more than 15 minutes late and
# gets no sound, so the one late sound is for the second.
write(tick, "late_beyond_fifteen_minutes",
      tick_seed(five_slots, datetime.date(2026, 12, 22), 18, 54, 0, 0,
                [3] + list(struct.pack(">I", 20 * 60 * 1000))))
# A 10-minute jump past 18:55 and 19:00: one sound, for the first.
write(tick, "two_late_times_one_sound",
      tick_seed(five_slots, datetime.date(2026, 12, 22), 18, 54, 0, 0,
                [3] + list(struct.pack(">I", 10 * 60 * 1000))))
# A one-digit minute makes 9:5's time number 95, below the time 904, so its flag is
# down and the 9:05 that passed during a 2 s delay gets no late alert.
write(tick, "no_late_alert_for_a_flag_down",
      tick_seed(schedule(1, ["一桁の分"], [("9", "5")], [("10", "00")], ("2024", "03", "05")),
                datetime.date(2024, 3, 5), 9, 4, 59, 500, [5, 0x07, 0xd0]))
# The last day lived again: 9:00 beeps, the clock passes midnight and is set back to
# the start of the same day, then jumps past 9:00, which was told today already.
write(tick, "day_lived_again",
      tick_seed(schedule(3, ["朝会", "ﾌｧｲﾙ整理", "会議 第2会議室"],
                         [("9", "00"), ("10", "30"), ("13", "05")],
                         [("9", "15"), ("12", "00"), ("15", "45")], ("9998", "12", "31")),
                datetime.date(9998, 12, 31), 8, 59, 59, 990,
                [0, 2, 0, 3] + list(struct.pack(">I", (9 * 3600 + 30) * 1000))))

# calendar_day: a zone byte, the day as signed days from 2024-03-05 (two bytes, high
# first), then the calendar: each test calendar on its own day, and two more.
calendars = os.path.join(HERE, "..", "tests", "calendar", "calendars")
for ics in sorted(os.listdir(calendars)):
    with open(os.path.join(calendars, ics), "rb") as f:
        write("calendar_day", ics[:-len(".ics")], b"\0\0\0" + f.read())
with open(os.path.join(calendars, "weekly_exceptions.ics"), "rb") as f:
    write("calendar_day", "weekly_exdate_berlin", b"\x02" + struct.pack(">h", 7) + f.read())
write("calendar_day", "endless_rule",
      b"\x01\0\0BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART:19700101T000000Z\r\n"
      b"RRULE:FREQ=MINUTELY;INTERVAL=15\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
# The rule shapes that make libical work long or for ever (tests/calendar/hostile_shapes.h),
# small enough that each runs in well under a second in the fuzz build: those refused
# before expansion return at once.
def hostile_calendar(body):
    return (b"\x01\0\0BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Seed//Shapes//EN\r\n" + body
            + b"END:VCALENDAR\r\n")

def hostile_event(uid, lines):
    return (b"BEGIN:VEVENT\r\nUID:%d@seed\r\nDTSTAMP:20240301T000000Z\r\n" % uid + lines
            + b"END:VEVENT\r\n")

good_event = hostile_event(0, b"DTSTART:20240305T100000Z\r\nDTEND:20240305T110000Z\r\nSUMMARY:Good\r\n")
write("calendar_day", "lunar_bysetpos", hostile_calendar(
    hostile_event(1, b"DTSTART:20240101T090000Z\r\nRRULE:RSCALE=CHINESE;FREQ=MONTHLY;BYSETPOS=2\r\n"
                     b"SUMMARY:Lunar\r\n") + good_event))
write("calendar_day", "every_second_times_80", hostile_calendar(b"".join(
    hostile_event(i, b"DTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY\r\nSUMMARY:S%d\r\n" % i)
    for i in range(1, 81))))
exdates = b"".join(b"EXDATE:20240305T%02d%02d00Z\r\n" % (m // 60, m % 60) for m in range(1000))
write("calendar_day", "thousand_exdates_every_minute", hostile_calendar(
    hostile_event(1, b"DTSTART:19700101T000000Z\r\nRRULE:FREQ=MINUTELY\r\n" + exdates
                  + b"SUMMARY:Excepted\r\n") + good_event))
write("calendar_day", "february_30_each_frequency", hostile_calendar(b"".join(
    hostile_event(i, b"DTSTART:19700101T000000Z\r\nRRULE:FREQ=%s;BYMONTH=2;BYMONTHDAY=30\r\n"
                     b"SUMMARY:Never\r\n" % f)
    for i, f in enumerate([b"YEARLY", b"WEEKLY", b"DAILY", b"HOURLY", b"MINUTELY", b"SECONDLY"], 1))
    + good_event))
rdates = [b"%04d%02d%02dT080000Z" % (1990 + i // 336, 1 + i // 28 % 12, 1 + i % 28) for i in range(2000)]
write("calendar_day", "deep_rdates", hostile_calendar(
    hostile_event(1, b"DTSTART:20240305T080000Z\r\n" + b"".join(b"RDATE:" + d + b"\r\n" for d in rdates)
                  + b"RDATE:" + b",".join(rdates) + b"\r\nSUMMARY:Dates\r\n")))
