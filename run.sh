#!/usr/bin/env bash
# Installs what is missing, builds, and shows the sample world: on a copy, never on the tracked
# files in beispiel/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/pakete.sh build-essential cmake ninja-build libgtest-dev libbenchmark-dev \
  qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)"

welt=$(mktemp -d "${TMPDIR:-/tmp}/velmhelp-welt.XXXXXX")
cp -r beispiel/. "$welt"/
echo "Beispielwelt (Kopie): $welt"
echo
echo "== Armeen =="
build/velmhelp-cli -C "$welt" armeen
echo
echo "== Bauwerke (eigene und fremde) =="
build/velmhelp-cli -C "$welt" bauwerke --fremde
echo
echo "== Feld 0/0 =="
build/velmhelp-cli -C "$welt" feld 0/0
echo
echo "== Syntaxcheck des Spielzugs =="
build/velmhelp-cli -C "$welt" pruefen || true
