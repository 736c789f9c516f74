#!/usr/bin/env python3
"""Drives the application named on the command line through AT-SPI alone, as
assistive software does: finds one showing object by its role and exact name and
acts on it.

  atspi_do.py APP action ROLE NAME ACTION   runs the named action (Press, Toggle...)
  atspi_do.py APP set-text ROLE NAME TEXT   replaces a box's text (SetTextContents)
  atspi_do.py APP insert-text ROLE NAME OFFSET TEXT
                                            inserts into a box's text (InsertText)
  atspi_do.py APP text ROLE NAME            prints the box's text and caret offset
                                            (a label's name and -1)
  atspi_do.py APP size ROLE NAME            prints the object's size as WxH
  atspi_do.py APP checked ROLE NAME         prints 1 when it is checked, else 0

NAME is a regular expression the whole name must match; ROLE as read_tree.py
prints it ("push button", "text"). A NAME with a tab matches the name, a tab and
the description ("記載\t日程１ 開始時刻"). A menu item is found in a closed menu too, as a
screen reader's list of the menus' commands finds it.
Exits 2 when no such object is showing, 1 when the action is refused, 3 when the
object went while it was read (the caller polls again)."""
import re
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The action's name, not its localized one, is what is asked for: its deprecation is
# no matter here.
warnings.simplefilter("ignore", DeprecationWarning)


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def find(node, role, name):
    try:
        states = node.get_state_set()
        label = node.get_name() or ""
        if "\t" in name:
            label += "\t" + (node.get_description() or "")
        if (node.get_role_name() == role and re.fullmatch(name, label)
                and (role == "menu item" or states.contains(Atspi.StateType.SHOWING))):
            return node
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                found = find(child, role, name)
                if found is not None:
                    return found
    except gi.repository.GLib.Error:  # an object gone while it was read
        pass
    return None


def run_action(node, wanted):
    """Runs the action; a reply not given within a second is taken as a modal box
    opened by the action (Qt's bridge replies once the action's handler returns)."""
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i).lower() == wanted.lower():
            Atspi.set_timeout(1000, 1000)
            try:
                return Atspi.Action.do_action(node, i)
            except gi.repository.GLib.Error as error:
                if "did not receive a reply" not in str(error).lower():
                    raise
                return True
    return False


def main(argv):
    app_name, command, role, name = argv[1:5]
    rest = argv[5:]
    app = application(app_name)
    if app is None:
        print("no application %r on the accessibility bus" % app_name, file=sys.stderr)
        return 2
    node = find(app, role, name)
    if node is None:
        print("no showing %s %r" % (role, name), file=sys.stderr)
        return 2
    if command == "action":
        return 0 if run_action(node, rest[0]) else 1
    if command == "set-text":
        return 0 if Atspi.EditableText.set_text_contents(node, rest[0]) else 1
    if command == "insert-text":
        text = rest[1]
        return 0 if Atspi.EditableText.insert_text(node, int(rest[0]), text, len(text)) else 1
    if command == "text":
        if "Text" not in node.get_interfaces():  # a label: its text is its name
            print("%s\t-1" % node.get_name())
            return 0
        print("%s\t%d" % (Atspi.Text.get_text(node, 0, -1), Atspi.Text.get_caret_offset(node)))
        return 0
    if command == "size":
        size = Atspi.Component.get_size(node)
        print("%dx%d" % (size.x, size.y))
        return 0
    if command == "checked":
        print(1 if node.get_state_set().contains(Atspi.StateType.CHECKED) else 0)
        return 0
    print("unknown command %r" % command, file=sys.stderr)
    return 1


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except gi.repository.GLib.Error as error:  # an object gone while it was read
        print(error, file=sys.stderr)
        sys.exit(3)
