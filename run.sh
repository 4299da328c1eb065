#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the sample world: on a copy, never
# on the tracked files in beispiel/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/pakete.sh build-essential cmake ninja-build libgtest-dev libbenchmark-dev \
  qt6-base-dev qt6-translations-l10n libgl-dev fonts-liberation fonts-dejavu-core libcli11-dev \
  desktop-file-utils appstream file

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)"

welt=$(mktemp -d "${TMPDIR:-/tmp}/velmhelp-welt.XXXXXX")
cp -r beispiel/. "$welt"/
echo "Beispielwelt (Kopie): $welt"

# Without a display the program says so in one line and ends; the command-line program needs none.
status=0
build/velmhelp "$welt" || status=$?
if [ "$status" -ne 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "Ohne Anzeige: build/velmhelp-cli -C $welt armeen (siehe build/velmhelp-cli --help)" >&2
fi
exit "$status"
