#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Vemra need.
# Asks apt only when something is missing; uses sudo only when not root.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config clang-14
  # clang's libFuzzer and sanitizer runtimes (fuzz targets)
  libclang-rt-14-dev
  # Qt 6.4
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n
  qt6-multimedia-dev
  # fontconfig's header: the program starts fontconfig itself at start-up
  libfontconfig-dev
  # calendars read from addresses (platform/network/): libcurl's headers, and the
  # library itself, which the program loads at the first address rather than links;
  # the certificates it trusts; the openssl command makes the certificate of the tests'
  # https server
  libcurl4-openssl-dev libcurl4 ca-certificates openssl
  # iCalendar: parsing, time zones and recurrences (calendar/), the system's zone
  # database it reads, and a second reader that checks what the program writes
  libical-dev tzdata python3-icalendar
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the start-up benchmark reads the map and the first drawing from the X server
  # (bench/map_watch.cpp)
  libxcb1-dev libxcb-damage0-dev
  xvfb xauth x11-utils xdotool openbox faketime
  imagemagick
  # the accessibility test: the bus launcher and registry, and a reader in Python
  at-spi2-core dbus-bin python3 python3-gi gir1.2-atspi-2.0
  # native on Wayland: Qt's Wayland platform plugin, and the compositor its test runs
  # (headless)
  qt6-wayland weston
  # desktop integration: validating the launcher and metainfo, a private session bus
  # for the notifications, a private sound server with a null sink for the alert
  desktop-file-utils appstream dbus-daemon pulseaudio-utils sox
  # the Debian package: CPack's dependency list (dpkg-shlibdeps, which reads the
  # binaries with file and readelf), lintian, and a throw-away Debian 12 root to
  # install it into (debootstrap, checked against Debian's archive keys)
  dpkg-dev file binutils lintian debootstrap debian-archive-keyring
  # remaking the committed icon sizes and alert (data/make-assets.sh)
  librsvg2-bin
  # fontconfig, and a common Japanese font beside the ones the layouts are mapped to
  # (scripts/font-packages.txt, added below): one test draws on the machine's whole
  # font set with it, as on a real desktop
  fontconfig fonts-ipafont-mincho
)
while read -r font; do
  [[ $font =~ ^[a-z0-9] ]] && packages+=("$font")
done <"$(dirname "$0")/font-packages.txt"

# The alert's test runs a PulseAudio of its own; where PipeWire already serves the
# desktop's sound, a second sound server is not installed beside it and that test skips.
if [ "$(dpkg-query -W -f='${db:Status-Status}' pipewire-pulse 2>/dev/null || true)" != installed ]; then
  packages+=(pulseaudio)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
