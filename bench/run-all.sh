#!/usr/bin/env bash
# Builds nothing; runs every benchmark program found in the build folder and prints its figures.
# bench_startup starts the built editor (and Bluefish, where installed) on a virtual X display of
# its own; bench_hugefile opens, types in and saves a 50 MB one-line page and a 10 MB page;
# bench_save saves 10 MB and 50 MB pages in three encodings beside a plain write of their bytes.
set -u
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export QTWEBENGINE_DISABLE_SANDBOX=1
for exe in "$build"/bench/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe"
done
