#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer; then builds every fuzz target (clang,
# libFuzzer) in build-fuzz and runs each a few seconds on its corpus.
set -euo pipefail
cd "$(dirname "$0")"
scripts/pakete.sh build-essential cmake ninja-build libgtest-dev libbenchmark-dev \
  qt6-base-dev qt6-translations-l10n libgl-dev fonts-liberation fonts-dejavu-core libcli11-dev \
  desktop-file-utils appstream file man-db strace

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j2

# Run as root, a test of file permissions cannot fail (root writes anything): the tests named
# "Rechte" run once more as the unprivileged user nobody, as on a player's machine.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  heim=$(mktemp -d)
  chown nobody "$heim"
  for programm in build/velm_core_tests build/velm_gui_tests; do
    (cd "$heim" && setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
      env -i PATH="$PATH" HOME="$heim" TMPDIR="$heim" XDG_RUNTIME_DIR="$heim" \
      QT_QPA_PLATFORM=offscreen "$OLDPWD/$programm" --gtest_filter='*Rechte*' --gtest_brief=1)
  done
  rm -rf "$heim"
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELM_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j2

# The fuzz targets must keep building and must not crash on their corpus (fuzz/laufen.sh
# installs clang and libFuzzer and fails when a target finds something).
fuzz/laufen.sh 5
