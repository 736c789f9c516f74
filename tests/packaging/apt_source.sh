#!/usr/bin/env bash
# Prints the Debian source apt uses for bookworm's main: the URI of the first enabled
# `deb` entry whose suite is bookworm and whose components hold main, in the order apt
# reads its configuration (sources.list, then sources.list.d in name order, one-line
# `.list` files and deb822 `.sources` files alike; other names are ignored, as apt
# ignores them). Exits 77, saying why, where there is none.
# Argument: the apt configuration folder (default /etc/apt).
set -Eeuo pipefail
trap 'echo "apt_source.sh: line $LINENO: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
dir=${1:-/etc/apt}

# One-line form: `deb [options] URI SUITE COMPONENT...`, with `#` starting a comment.
# The options may hold spaces (`[ arch=amd64 signed-by=/k.gpg ]`).
one_line() {
  awk '{
         sub(/#.*/, "")
         if (match($0, /\[[^]]*\]/)) $0 = substr($0, 1, RSTART - 1) " " substr($0, RSTART + RLENGTH)
         if ($1 != "deb" || $3 != "bookworm") next
         for (i = 4; i <= NF; i++) if ($i == "main") { print $2; exit }
       }' "$1"
}

# deb822 form: stanzas apart by blank lines, fields case-insensitive, a value going on
# over lines that start with white space, `#` lines comments, `Enabled: no` switching
# a stanza off, several types, URIs and suites in a field.
deb822() {
  awk 'function trim(v) { gsub(/^[ \t]+|[ \t]+$/, "", v); return v }
       function has(list, word,   w, n, i) {
         n = split(trim(list), w, /[ \t]+/)
         for (i = 1; i <= n; i++) if (w[i] == word) return 1
         return 0
       }
       function flush(   u) {
         if (stanza && trim(f["enabled"]) !~ /^([Nn][Oo]|[Ff]alse|[Oo]ff|0)$/ &&
             has(f["types"], "deb") && has(f["suites"], "bookworm") && has(f["components"], "main")) {
           split(trim(f["uris"]), u, /[ \t]+/)
           if (u[1] != "") { print u[1]; found = 1 }
         }
         stanza = 0; field = ""
         for (key in f) delete f[key]
       }
       found { exit }
       /^#/ { next }
       /^[ \t]*$/ { flush(); next }
       /^[ \t]/ { if (field != "") f[field] = f[field] " " $0; next }
       {
         stanza = 1
         field = tolower(substr($0, 1, index($0, ":") - 1))
         f[field] = substr($0, index($0, ":") + 1)
       }
       END { if (!found) flush() }' "$1"
}

files=()
[ -f "$dir/sources.list" ] && files+=("$dir/sources.list")
if [ -d "$dir/sources.list.d" ]; then
  while IFS= read -r -d '' file; do files+=("$file"); done < <(
    find "$dir/sources.list.d" -mindepth 1 -maxdepth 1 -type f \( -name '*.list' -o -name '*.sources' \) \
      -print0 | LC_ALL=C sort -z)
fi
for file in "${files[@]}"; do
  case $file in
    *.sources) uri=$(deb822 "$file") ;;
    *) uri=$(one_line "$file") ;;
  esac
  if [ -n "$uri" ]; then
    echo "${uri%/}"
    exit 0
  fi
done
echo "no enabled deb source for bookworm main in $dir (sources.list, sources.list.d/*.list, *.sources)"
exit 77
