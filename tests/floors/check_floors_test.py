#!/usr/bin/env python3
"""The floor checker run over small trees with planted includes: it fails, naming
file and line, on each fault, and passes a tree that keeps the floors."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_floors.py")

# A tree that keeps the floors; each case below adds or rewrites files of it.
SOUND = {
    "core/record.h": '#pragma once\n#include <QString>\n',
    "core/record.cpp": '#include "core/record.h"\n',
    "core/view/twips.h": '#pragma once\n#include "core/record.h"\n',
    "main_window/main_window.h": '#pragma once\n#include "core/record.h"\n',
    "clock/tick.h": '#pragma once\n#include "main_window/main_window.h"\n',
    "slots/slots.h": '#pragma once\n#include "clock/tick.h"\n',
    "app/program.h": '#pragma once\n#include "clock/tick.h"\n#include "slots/slots.h"\n',
    "entry/view/entry_view.h": '#pragma once\n#include "app/program.h"\n',
    "platform/desktop/beeper.h": '#pragma once\n#include "core/record.h"\n',
    "app/view/main.cpp": '#include "app/program.h"\n#include "entry/view/entry_view.h"\n',
    # Outside the code: anything may be included.
    "fuzz/fuzz.cpp": '#include "app/program.h"\n',
    # The tests: their folder's floor or lower, the support folder, their own folder's
    # files by a relative name, and code the build generates.
    "tests/app/view/program_test.cpp": '#include "app/view/main.cpp"\n',
    "tests/app/fixture.h": '#pragma once\n#include "app/program.h"\n',
    "tests/entry/view/entry_view_test.cpp": '#include "tests/app/fixture.h"\n',
    "tests/clock/tick_test.cpp": ('#include "clock/tick.h"\n#include "tests/support/fakes.h"\n'
                                  '#include "tick_cases.h"\n#include "tick_test.moc"\n'),
    "tests/clock/tick_cases.h": '#pragma once\n',
    "tests/platform/desktop/beeper_test.cpp": '#include "platform/desktop/beeper.h"\n',
    "tests/support/fakes.h": '#pragma once\n#include "app/view/main.cpp"\n',
    # Whole-program tests may include anything.
    "tests/hardening/kill_test.cpp": '#include "app/view/main.cpp"\n',
    "tests/hardening/driver.h": '#pragma once\n#include "app/program.h"\n',
    # A build tree's generated code is not read.
    "build/release/CMakeCache.txt": "",
    "build/release/moc_x.cpp": '#include "app/view/main.cpp"\n',
}

CASES = [
    ("sound", {}, []),
    ("upward", {"core/record.cpp": '#include "core/record.h"\n\n#include "app/program.h"\n'},
     ['core/record.cpp:3: "app/program.h" runs up from floor 1 (core/) to floor 4 (app/)']),
    ("upward by the longest prefix",
     {"core/record.cpp": '#include "core/view/twips.h"\n'},
     ['core/record.cpp:1: "core/view/twips.h" runs up from floor 1 (core/) to floor 2 '
      '(core/view/)']),
    ("same-floor cycle", {"clock/tick.h": '#pragma once\n#include "slots/slots.h"\n'},
     ["clock/tick.h:2: clock/ includes slots/, closing a cycle between folders of floor 3: "
      "clock/, slots/",
      "slots/slots.h:2: slots/ includes clock/, closing a cycle between folders of floor 3: "
      "clock/, slots/"]),
    ("three-folder cycle",
     {"clock/tick.h": '#pragma once\n#include "store/store.h"\n',
      "store/store.h": '#pragma once\n#include "slots/slots.h"\n'},
     ["clock/tick.h:2: clock/ includes store/, closing a cycle between folders of floor 3: "
      "clock/, slots/, store/",
      "slots/slots.h:2: slots/ includes clock/, closing a cycle between folders of floor 3: "
      "clock/, slots/, store/",
      "store/store.h:2: store/ includes slots/, closing a cycle between folders of floor 3: "
      "clock/, slots/, store/"]),
    ("into the tests", {"app/program.cpp": '#include "tests/app/fixture.h"\n'},
     ['app/program.cpp:1: "tests/app/fixture.h" lies in no floor\'s folder']),
    ("a missing file", {"slots/slots.cpp": '#include "slots/gone.h"\n'},
     ['slots/slots.cpp:1: "slots/gone.h" is not a file of the tree']),
    ("a test up a floor", {"tests/clock/tick_test.cpp": '#include "clock/tick.h"\n'
                                                           '#include "app/program.h"\n'},
     ['tests/clock/tick_test.cpp:2: "app/program.h" runs up from floor 3 (tests/clock/) to '
      'floor 4 (app/)']),
    ("a test including a higher folder's helper",
     {"tests/core/record_test.cpp": '#include "tests/app/fixture.h"\n'},
     ['tests/core/record_test.cpp:1: "tests/app/fixture.h" runs up from floor 1 (tests/core/) '
      'to floor 4 (app/)']),
    ("a test by the longest prefix",
     {"tests/core/view/twips_test.cpp": '#include "main_window/main_window.h"\n',
      "tests/core/record_test.cpp": '#include "core/view/twips.h"\n'},
     ['tests/core/record_test.cpp:1: "core/view/twips.h" runs up from floor 1 (tests/core/) '
      'to floor 2 (core/view/)']),
    ("a test up a floor by a name beside it",
     {"tests/clock/tick_test.cpp": '#include "../app/fixture.h"\n'},
     ['tests/clock/tick_test.cpp:1: "tests/app/fixture.h" runs up from floor 3 (tests/clock/) '
      'to floor 4 (app/)']),
    ("a desktop test among the platform's",
     {"tests/platform/beeper_test.cpp": '#include "platform/desktop/beeper.h"\n'},
     ['tests/platform/beeper_test.cpp:1: "platform/desktop/beeper.h" runs up from floor 2 '
      '(tests/platform/) to floor 3 (platform/desktop/)']),
    ("a test including a whole-program test's file",
     {"tests/store/store_test.cpp": '#include "tests/hardening/driver.h"\n'},
     ['tests/store/store_test.cpp:1: "tests/hardening/driver.h" lies in no floor\'s folder']),
    ("a test of no floor's folder", {"tests/widgets/button_test.cpp": '#include "core/record.h"\n'},
     ["tests/widgets/button_test.cpp: lies in no floor's folder"]),
    ("a folder of no floor", {"widgets/button.cpp": '#include "core/record.h"\n'},
     ["widgets/button.cpp: lies in no floor's folder"]),
]


def build(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckFloors(unittest.TestCase):
    def test_cases(self):
        for name, planted, faults in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                build(root, {**SOUND, **planted})
                run = subprocess.run([sys.executable, CHECKER, "--tests", root], capture_output=True,
                                     text=True, check=False)
                lines = run.stdout.splitlines()
                self.assertEqual(lines[:-1], faults, run.stdout + run.stderr)
                self.assertEqual(run.returncode, 1 if faults else 0, run.stdout + run.stderr)

    def test_counts_cycles_between_directories(self):
        with tempfile.TemporaryDirectory() as root:
            build(root, {**SOUND, "clock/tick.h": '#include "slots/slots.h"\n'})
            run = subprocess.run([sys.executable, CHECKER, "--by-directory", root],
                                 capture_output=True, text=True, check=True)
            self.assertEqual(run.stdout.splitlines(), [
                "clock/ -> slots/ -> clock/",
                "10 files read; 1 cycles between directories, 1 of them two directories "
                "that include each other"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
