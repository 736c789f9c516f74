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
