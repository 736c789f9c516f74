#!/usr/bin/env python3
"""Keeps the code in floors: a file includes files of its own floor or of lower
ones, and the folders of one floor include one another in no cycle.

Reads every #include "..." of the code (every C++ file outside tests/, bench/,
fuzz/, tools/ and build trees), each path taken from the source root as the code
writes them, and prints one line naming the file and line of each include that
runs up a floor, closes a cycle between folders of one floor, or leaves the
floors. Exits 1 when it printed any, else 0.

With --tests the tests are held to the floors as well: a test file's own #include
lines are held to its folder's floor (tests/<folder>/ is of <folder>'s floor),
whether they name the code or another test folder's file. tests/support/ holds the
fakes and the fixtures that build the whole program, which every test may include;
it and the tests of the whole program or of the tree (tests/hardening/, soak/,
realwindow/, packaging/, floors/) are of no floor, and their own includes are not
read. An include is found as the compiler finds it, beside the file first, then from
the source root; one found in neither (code the build generates) is passed over.

  check_floors.py [ROOT]               check the tree (default: this script's tree)
  check_floors.py --tests [ROOT]       check the tests' floors as well
  check_floors.py --by-directory ROOT  count the cycles between directories alone,
                                       for a tree laid out before the floors
"""

import argparse
import os
import re
import sys

# The floors, lowest first. A file's folder is the longest of these its path starts
# with, so core/view/ is not core/.
FLOORS = (
    ("core/",),
    ("platform/", "main_window/", "core/view/"),
    ("clock/", "slots/", "store/", "entry/", "calendar/", "main_window/view/",
     "platform/widgets/", "platform/desktop/", "platform/network/"),
    ("app/", "entry/view/"),
    ("app/view/",),
)

# Not the program's code: anything may be included from these.
OUTSIDE = ("tests/", "bench/", "fuzz/", "tools/")

# The tests mirror the code's folders: a test under tests/<folder>/ is of <folder>'s
# floor and includes that floor or lower ones, of the code and of the tests. The
# support folder holds the fakes and the whole-program fixtures: of no floor, and
# every test may include it. The tests of the whole program (hardening, soak, real
# windows, packaging) or of the tree (floors) are of no floor either and may include
# anything, but no test of a floor includes them.
TESTS = "tests/"
SUPPORT = "tests/support/"
CROSS_CUTTING = (SUPPORT, "tests/hardening/", "tests/soak/", "tests/realwindow/",
                 "tests/packaging/", "tests/floors/")

SOURCE = re.compile(r"\.(h|hh|hpp|c|cc|cpp|cxx)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def floor_table():
    return {folder: n for n, folders in enumerate(FLOORS, start=1) for folder in folders}


def folder_of(path, table):
    best = None
    for folder in table:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def code_files(root):
    """The code's files, as paths from the root with '/' separators, sorted."""
    found = []
    for top, dirs, files in os.walk(root):
        rel = os.path.relpath(top, root).replace(os.sep, "/")
        rel = "" if rel == "." else rel + "/"
        if "CMakeCache.txt" in files:  # a build tree: generated code
            dirs[:] = []
            continue
        dirs[:] = sorted(d for d in dirs
                         if not d.startswith(".") and (rel + d + "/") not in OUTSIDE)
        found += [rel + f for f in files if SOURCE.search(f)]
    return sorted(found)


def test_files(root):
    """The tests' C++ files outside the cross-cutting folders, sorted."""
    found = []
    for top, dirs, files in os.walk(os.path.join(root, TESTS)):
        rel = os.path.relpath(top, root).replace(os.sep, "/") + "/"
        if "CMakeCache.txt" in files:
            dirs[:] = []
            continue
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        if rel.startswith(CROSS_CUTTING):
            continue
        found += [rel + f for f in files if SOURCE.search(f)]
    return sorted(found)


def check_tests(root, table):
    """The includes of the tests that run up from their folder's floor."""
    faults = []
    for path in test_files(root):
        source = folder_of(path[len(TESTS):], table)
        if source is None:
            faults.append(f"{path}: lies in no floor's folder")
            continue
        for line, written in includes(root, path):
            target_path = found_include(root, path, written)
            if target_path is None or target_path.startswith(SUPPORT):
                continue
            where = f"{path}:{line}: "
            code = target_path[len(TESTS):] if target_path.startswith(TESTS) else target_path
            target = folder_of(code, table)
            if target is None:
                faults.append(where + f'"{target_path}" lies in no floor\'s folder')
            elif table[target] > table[source]:
                faults.append(where + f'"{target_path}" runs up from floor {table[source]} '
                              f"(tests/{source}) to floor {table[target]} ({target})")
    return faults


def found_include(root, path, written):
    """The tree's path of an include, looked for as the compiler does: beside the
    including file first, then from the root; None for a file of neither (code the
    build generates)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(path), written)).replace(os.sep, "/")
    if not beside.startswith("../") and os.path.isfile(os.path.join(root, beside)):
        return beside
    if os.path.isfile(os.path.join(root, written)):
        return written
    return None


def includes(root, path):
    """(line number, included path) for each #include "..." of a file."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, start=1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def strongly_connected(nodes, edges):
    """Tarjan's components of the graph, each a set of nodes."""
    index, low, stack, on_stack, parts = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.add(w)
                if w == v:
                    break
            parts.append(part)

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return parts


def elementary_cycles(edges):
    """Every cycle that visits no folder twice, each once, from its least folder."""
    cycles = []

    def walk(start, v, path):
        for w in sorted(edges.get(v, ())):
            if w == start:
                cycles.append(path[:])
            elif w > start and w not in path:
                path.append(w)
                walk(start, w, path)
                path.pop()

    for start in sorted(edges):
        walk(start, start, [start])
    return cycles


def folder_graph(root, files, folder):
    """Edges between distinct folders, each with the includes that make it."""
    edges = {}
    for path in files:
        source = folder(path)
        for line, target_path in includes(root, path):
            target = folder(target_path)
            if source and target and target != source:
                edges.setdefault(source, {}).setdefault(target, []).append((path, line))
    return edges


def check(root, with_tests=False):
    """The faults found, one line each, the count of folder cycles, the files read."""
    table = floor_table()
    files = code_files(root)
    faults = []
    same_floor = {}
    for path in files:
        source = folder_of(path, table)
        if source is None:
            faults.append(f"{path}: lies in no floor's folder")
            continue
        for line, target_path in includes(root, path):
            where = f"{path}:{line}: "
            if not os.path.isfile(os.path.join(root, target_path)):
                faults.append(where + f'"{target_path}" is not a file of the tree')
                continue
            target = folder_of(target_path, table)
            if target is None:
                faults.append(where + f'"{target_path}" lies in no floor\'s folder')
            elif table[target] > table[source]:
                faults.append(where + f'"{target_path}" runs up from floor {table[source]} '
                              f"({source}) to floor {table[target]} ({target})")
            elif table[target] == table[source] and target != source:
                same_floor.setdefault(source, {}).setdefault(target, []).append((path, line))
    nodes = set(same_floor) | {t for ts in same_floor.values() for t in ts}
    for part in strongly_connected(nodes, same_floor):
        if len(part) < 2:
            continue
        ring = ", ".join(sorted(part))
        for source in sorted(part):
            for target in sorted(t for t in same_floor.get(source, {}) if t in part):
                for path, line in same_floor[source][target]:
                    faults.append(f"{path}:{line}: {source} includes {target}, closing a "
                                  f"cycle between folders of floor {table[source]}: {ring}")
    read = len(files)
    if with_tests:
        read += len(test_files(root))
        faults += check_tests(root, table)
    return faults, len(elementary_cycles(same_floor)), read


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument("--tests", action="store_true",
                        help="hold the tests under tests/<folder>/ to <folder>'s floor too")
    parser.add_argument("--by-directory", action="store_true",
                        help="count the cycles between directories, whatever their floor")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    if args.by_directory:
        files = code_files(root)
        edges = folder_graph(root, files, lambda p: p.rsplit("/", 1)[0] + "/" if "/" in p else "./")
        cycles = elementary_cycles(edges)
        for cycle in cycles:
            print(" -> ".join(cycle + [cycle[0]]))
        pairs = sum(1 for c in cycles if len(c) == 2)
        print(f"{len(files)} files read; {len(cycles)} cycles between directories, "
              f"{pairs} of them two directories that include each other")
        return 0

    faults, cycles, count = check(root, args.tests)
    for fault in faults:
        print(fault)
    print(f"{count} files read; {len(faults)} faults; {cycles} cycles between folders of one floor")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
