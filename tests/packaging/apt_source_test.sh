#!/usr/bin/env bash
# The Debian source the package test installs from, found in apt configuration folders
# made here, one per layout: sources.list only, deb822 .sources only, both, neither,
# and the details that decide which entry counts. Then the install test itself on two
# of them: it skips, saying why, where there is no source or it cannot be reached.
# Arguments: the folder of the packaging scripts.
set -Eeuo pipefail
trap 'echo "apt_source_test.sh: line $LINENO: \"$BASH_COMMAND\" failed (exit $?)"' ERR
scripts=${1:-$(dirname "$0")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes the apt configuration of a layout into a folder.
layout() {  # name, folder
  local d=$2
  mkdir -p "$d/sources.list.d"
  case $1 in
    list_only)
      cat >"$d/sources.list" <<'EOF'
# deb http://commented.test/debian bookworm main
deb-src http://src.test/debian bookworm main
deb http://trixie.test/debian trixie main
deb http://updates.test/debian bookworm-updates main
deb http://contrib.test/debian bookworm contrib
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://list.test/debian/ bookworm main contrib
deb http://later.test/debian bookworm main
EOF
      ;;
    list_options_spaced)
      echo 'deb [ arch=amd64,i386 trusted=no ] http://spaced.test/debian bookworm non-free main' \
        >"$d/sources.list"
      ;;
    list_trailing_comment)
      printf '%s\n' 'deb http://contrib.test/debian bookworm contrib # no main here' \
        'deb http://comment.test/debian bookworm main # the local mirror' >"$d/sources.list"
      ;;
    list_in_parts)
      echo 'deb http://parts.test/debian bookworm main' >"$d/sources.list.d/mirror.list"
      ;;
    sources_only)
      cat >"$d/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://disabled.test/debian
Suites: bookworm
Components: main
Enabled: no

# A comment between stanzas.
Types: deb-src
URIs: http://src.test/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://trixie.test/debian
Suites: trixie
Components: main

types: deb deb-src
# A comment inside a stanza.
uris: http://first.test/debian/
 http://second.test/debian
suites: bookworm-updates
  bookworm
components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
      ;;
    sources_disabled_only)
      printf 'Types: deb\nURIs: http://off.test/debian\nSuites: bookworm\nComponents: main\nEnabled: No\n' \
        >"$d/sources.list.d/debian.sources"
      ;;
    both)
      echo 'deb http://list.test/debian bookworm main' >"$d/sources.list"
      printf 'Types: deb\nURIs: http://sources.test/debian\nSuites: bookworm\nComponents: main\n' \
        >"$d/sources.list.d/debian.sources"
      ;;
    parts_in_name_order)
      # apt reads sources.list.d in name order, whatever the form; other names not at all.
      echo 'deb http://b.test/debian bookworm main' >"$d/sources.list.d/b.list"
      printf 'Types: deb\nURIs: http://a.test/debian\nSuites: bookworm\nComponents: main\n' \
        >"$d/sources.list.d/a.sources"
      echo 'deb http://ignored.test/debian bookworm main' >"$d/sources.list.d/0.list.disabled"
      ;;
    neither) ;;
    only_comments_and_other_suites)
      printf '# deb http://commented.test/debian bookworm main\n\ndeb http://sid.test/debian sid main\n' \
        >"$d/sources.list"
      echo 'deb http://ignored.test/debian bookworm main' >"$d/sources.list.d/google.list.disabled-by-farm"
      ;;
    no_folder) rm -rf "$d" ;;
    *) echo "no layout $1"; exit 1 ;;
  esac
}

# name, the source it must find (or "skip")
cases=(
  "list_only http://list.test/debian"
  "list_options_spaced http://spaced.test/debian"
  "list_trailing_comment http://comment.test/debian"
  "list_in_parts http://parts.test/debian"
  "sources_only http://first.test/debian"
  "sources_disabled_only skip"
  "both http://list.test/debian"
  "parts_in_name_order http://a.test/debian"
  "neither skip"
  "only_comments_and_other_suites skip"
  "no_folder skip"
)
failed=0
for row in "${cases[@]}"; do
  read -r name expected <<<"$row"
  dir=$work/$name
  layout "$name" "$dir"
  status=0
  got=$(bash "$scripts/apt_source.sh" "$dir" 2>&1) || status=$?
  if [ "$expected" = skip ]; then
    if [ "$status" -eq 77 ] && [[ $got == "no enabled deb source for bookworm main in $dir"* ]]; then
      echo "ok: $name: skips ($got)"
    else
      echo "FAILED: $name: expected the skip, got exit $status: $got"; failed=1
    fi
  elif [ "$status" -eq 0 ] && [ "$got" = "$expected" ]; then
    echo "ok: $name: $got"
  else
    echo "FAILED: $name: expected $expected, got exit $status: $got"; failed=1
  fi
done

# The install test on its own, up to where it would make the root: it must skip with its
# reason, never end silently. Where it cannot make a root at all (not root, no
# debootstrap) it skips before looking at apt, for that reason.
build=$work/build
mkdir -p "$build/package"
: >"$build/package/vemra_0_amd64.deb"
# Both forms, naming a source that is not there ($work/neither is the layout above).
mkdir -p "$work/unreachable/sources.list.d"
echo "deb file://$work/no-mirror bookworm main" >"$work/unreachable/sources.list"
printf 'Types: deb\nURIs: file://%s/no-mirror\nSuites: bookworm\nComponents: main\n' "$work" \
  >"$work/unreachable/sources.list.d/debian.sources"
if [ "$(id -u)" -eq 0 ] && command -v debootstrap >/dev/null; then
  reason_neither="skipped: no enabled deb source for bookworm main in $work/neither"
  reason_unreachable="skipped: the Debian source file://$work/no-mirror cannot be reached"
else
  reason_neither="skipped: "
  reason_unreachable="skipped: "
fi
for row in "neither|$reason_neither" "unreachable|$reason_unreachable"; do
  name=${row%%|*}
  reason=${row#*|}
  status=0
  got=$(VEMRA_APT_DIR=$work/$name bash "$scripts/package_install_test.sh" "$build" 0 vemra.test 2>&1) ||
    status=$?
  if [ "$status" -eq 77 ] && [[ $got == "$reason"* ]]; then
    echo "ok: the install test with $name: $got"
  else
    echo "FAILED: the install test with $name: expected exit 77 and \"$reason…\", got exit $status: $got"
    failed=1
  fi
done
exit "$failed"
