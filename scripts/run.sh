#!/usr/bin/env bash
# Installs what is missing, builds Vemra and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMRA_BUILD_TESTS=OFF \
  -DVEMRA_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target vemra
exec build/release/vemra "$@"
