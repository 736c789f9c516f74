# Private buses for reading and driving the program through AT-SPI, sourced by the
# accessibility tests after session.sh (or x_session.sh): a session bus of the test's
# own and the accessibility bus launcher on it.
atspi_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Debian's Python, where python3-gi and the Atspi typelib are installed.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  fail "python3-gi and gir1.2-atspi-2.0 are needed"

# A session bus of our own without a service directory, so that nothing is activated
# behind our back (no notification daemon), and the accessibility bus launcher started
# on it by us: it runs the accessibility bus and its registry, and ends them when it
# is ended. (Qt 6.4's bridge finds the accessibility bus only through the launcher's
# org.a11y.Bus on the session bus.)
source "$atspi_dir/session_bus.sh"
# The machine's system bus is not the test's: the program listens there for the resume.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || fail "at-spi-bus-launcher not found (Debian package at-spi2-core)"
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
has_a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1
}
poll 10 has_a11y_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1


# The tree as lines of depth, role, name, states.
tree() { "$python" "$atspi_dir/read_tree.py" Vemra 20 >"$work/tree.txt" || fail "no tree"; }
# Objects of `role` whose name matches the regular expression and that are showing.
showing() { awk -F'\t' -v role="$1" -v name="$2" \
  '$2 == role && $3 ~ name && $4 ~ /showing/' "$work/tree.txt"; }
# Acts on the showing object of a role and exact name through AT-SPI alone
# (atspi_do.py's commands: action, set-text, insert-text, text, size, checked).
atspi() { "$python" "$atspi_dir/atspi_do.py" Vemra "$@"; }
