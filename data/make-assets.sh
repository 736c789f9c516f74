#!/usr/bin/env bash
# Remakes the committed assets from their sources: the alert sound (two short chime
# tones, made with sox) and the PNG sizes of the icon (rendered from vemra.svg with
# rsvg-convert). Run it after changing either; commit what it writes.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# 0.48 s, 44.1 kHz, 16-bit mono, peaks at -3 dBFS; -D: no dither, so the file is the
# same on every run.
sox -D -n -r 44100 -b 16 -c 1 "$tmp/a1.wav" synth 0.16 sine 880 sine 1760 remix - \
  fade q 0.004 0.16 0.08 gain -6
sox -D -n -r 44100 -b 16 -c 1 "$tmp/a2.wav" synth 0.32 sine 1318.5 sine 2637 remix - \
  fade q 0.004 0.32 0.24 gain -6
sox -D "$tmp/a1.wav" "$tmp/a2.wav" alert.wav gain -n -3

for size in 16 24 32 48 64 128 256; do
  mkdir -p "icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" vemra.svg -o "icons/${size}x${size}/vemra.png"
done
