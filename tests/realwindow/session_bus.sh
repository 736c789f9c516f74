# A session bus of the test's own, without a service directory, so that nothing is
# activated behind the test's back; sourced after session.sh (or x_session.sh), it
# leaves the bus's address in DBUS_SESSION_BUS_ADDRESS and its daemon among the pids.
cat >"$work/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/session-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/session.conf" --nofork --print-address=4 4>"$work/session" \
  >"$work/session-bus.log" 2>&1 &
pids+=($!)
poll 10 test -s "$work/session"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session")
