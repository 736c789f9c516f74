#!/usr/bin/env python3
"""Prints the hostile calendars' figures from the lines of vemra_bench_hostile (its
--header first), one row per calendar and way: the answer and the message the person
sees, and of each measured figure the median and, in brackets, the range of the runs.
Usage: hostile_figures.py LINES.tsv"""
import statistics
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
header, lines = rows[0], rows[1:]
figures = ["time ms", "parent peak MB", "child peak MB", "longest pause ms"]
at = {name: header.index(name) for name in header}

groups = {}
for line in lines:
    key = (line[at["calendar"]].rsplit("/", 1)[-1], line[at["way"]])
    groups.setdefault(key, []).append(line)


def spread(values):
    if not values:
        return "-"
    med = statistics.median(values)
    if len(values) == 1:
        return f"{med:.0f}" if med >= 100 else f"{med:.1f}"
    fmt = "{:.0f}" if med >= 100 else "{:.1f}"
    return f"{fmt.format(med)} [{fmt.format(min(values))}-{fmt.format(max(values))}]"


print("| calendar | way | size KB | runs | answer | message | " + " | ".join(figures) + " |")
print("|" + "---|" * (6 + len(figures)))
for (name, way), group in groups.items():
    answers = sorted({g[at["answer"]] for g in group})
    messages = sorted({g[at["message"]] for g in group})
    cells = [name, way, group[0][at["size KB"]], str(len(group)), " / ".join(answers),
             " / ".join(messages)]
    for fig in figures:
        values = [float(g[at[fig]]) for g in group if g[at[fig]] not in ("", "-")]
        cells.append(spread(values))
    print("| " + " | ".join(cells) + " |")
