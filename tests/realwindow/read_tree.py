#!/usr/bin/env python3
"""Prints the accessibility tree of the application named on the command line, one
object a line: depth, role, name, states (focusable, showing), description, through
AT-SPI."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_application(name, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name and app.get_child_count() > 0:
                return app
        time.sleep(0.1)
    return None


def walk(node, depth, out):
    try:
        role = node.get_role_name()
        name = node.get_name() or ""
        states = node.get_state_set()
        flags = []
        if states.contains(Atspi.StateType.FOCUSABLE):
            flags.append("focusable")
        if states.contains(Atspi.StateType.SHOWING):
            flags.append("showing")
        description = node.get_description() or ""
        out.append("%d\t%s\t%s\t%s\t%s" % (depth, role, name.replace("\n", " "), ",".join(flags),
                                           description.replace("\n", " ")))
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                walk(child, depth + 1, out)
    except Exception as error:  # an object gone while it was read
        out.append("%d\terror\t%s\t" % (depth, error))


def main():
    app = find_application(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 20)
    if app is None:
        print("no application %r on the accessibility bus" % sys.argv[1], file=sys.stderr)
        return 1
    out = []
    walk(app, 0, out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
