#!/usr/bin/env bash
# Makes the Debian package from the build (cpack -G DEB) into <build>/package and checks
# it: its name, lintian (no error and no warning), the dependencies dpkg-shlibdeps
# found, the changelog's version, and that it holds exactly the files `cmake --install`
# puts under /usr. The package is left there for the test that installs it.
# Arguments: the build folder, the source folder, the version.
set -Eeuo pipefail
trap 'echo "package_build_test.sh: line $LINENO: \"$BASH_COMMAND\" failed (exit $?)"' ERR
build=$1
source=$2
version=$3
out=$build/package
for tool in cpack lintian dpkg-deb dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

# Only what this test makes is removed: the install test's root is its own to clean.
mkdir -p "$out"
rm -rf --one-file-system "$out/_CPack_Packages" "$out/staged" "$out"/vemra_*.deb
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$out/vemra_${version}_amd64.deb
[ -f "$deb" ] || { echo "no $deb:"; ls "$out"; exit 1; }
rm -rf --one-file-system "$out/_CPack_Packages"

echo "== lintian"
status=0
lintian --fail-on error,warning --display-info "$deb" >"$out/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$out/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian: errors or warnings (exit $status)"; exit 1; }

echo "== control"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends
depends=$(dpkg-deb -f "$deb" Depends)
# From dpkg-shlibdeps: the libraries the program and its sound module link; and what
# no linked library names: libcurl, loaded at the first address read, and the
# certificates it checks https against.
for library in libc6 libqt6core6 libqt6widgets6 libqt6dbus6 libqt6multimedia6 libfontconfig1 \
  libcurl4 ca-certificates; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || { echo "Depends lacks $library"; exit 1; }
done
changelog_version=$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
  { echo "the changelog's newest entry is $changelog_version, the build is $version"; exit 1; }

# The same files as `cmake --install` under /usr.
staged=$out/staged
DESTDIR=$staged cmake --install "$build" --prefix /usr >/dev/null
(cd "$staged" && find . -type f | sed 's|^\./|/|' | sort) >"$out/installed.txt"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort >"$out/packaged.txt"
rm -rf --one-file-system "$staged"
diff -u "$out/installed.txt" "$out/packaged.txt" ||
  { echo "the package and cmake --install differ (- install only, + package only)"; exit 1; }
echo "$(wc -l <"$out/packaged.txt") files, as cmake --install puts them"
