#!/bin/bash
# Builds the launcher and the benchmark's programs, then measures them under
# Wine (bench/bench.py). Arguments go to bench.py, e.g. --rounds 20 or
# --only startup options growth size. Prints the table and writes it to
# build/bench/results.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORGAL_BUILD_DIR:-$root/build}
"$root/tools/build.sh" NorgalSELauncher probe standin_game \
      floor_dialog floor_d3d floor_click floor_start benchtool bench_ini >/dev/null
"$root/tools/make-prefix.sh" "$build/wine/template"
NORGAL_BUILD=$build exec python3 "$root/bench/bench.py" "$@"
