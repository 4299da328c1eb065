#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz and runs each one for
# SECONDS seconds (default 60) on its seed corpus in fuzz/korpus/<target>, one after the other.
# Crashes, hangs (> 10 s for one input), leaks and memory blow-ups (> 512 MB) are kept in
# build-fuzz/funde/<target>/ and the end of the target's log is shown; the exit status is 1 when
# any target found something. ./test.sh runs it for a few seconds a target.
# SECONDS 0 runs each target once over its corpus (libFuzzer's -max_total_time=0 would not end).
# Usage: fuzz/laufen.sh [SECONDS] [TARGET...]
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
wurzel=$(dirname "$hier")
sekunden=${1:-60}
[ $# -gt 0 ] && shift
bau="$wurzel/build-fuzz"
if [ "$sekunden" = 0 ]; then frist=(-runs=0); else frist=(-max_total_time="$sekunden"); fi

# clang with libFuzzer and the sanitizers; the build also needs Qt and CLI11 (the project's CMake
# file asks for them) and GoogleTest (the shared test session the targets bind).
"$wurzel/scripts/pakete.sh" clang libclang-rt-14-dev cmake ninja-build libgtest-dev \
    qt6-base-dev libgl-dev libcli11-dev
jobs=$(nproc 2>/dev/null || echo 2)
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$wurzel" -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVELM_FUZZ=ON -DVELM_TESTS=OFF "${launcher[@]}" >/dev/null

if [ $# -gt 0 ]; then
    ziele=("$@")
else
    ziele=()
    for q in "$hier"/*.cpp; do ziele+=("$(basename "$q" .cpp)"); done
fi
cmake --build "$bau" -j"$jobs" --target "${ziele[@]}"

# The targets work in fresh temporary directories; a file system in memory keeps that cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

gefunden=0
printf '%-16s %8s %12s  %s\n' Ziel Sekunden Laeufe Ergebnis
for ziel in "${ziele[@]}"; do
    korpus="$bau/korpus/$ziel"
    funde="$bau/funde/$ziel"
    log="$bau/logs/$ziel.log"
    mkdir -p "$korpus" "$funde" "$(dirname "$log")"
    seeds=()
    [ -d "$hier/korpus/$ziel" ] && seeds=("$hier/korpus/$ziel")
    beginn=$(date +%s)
    rc=0
    # New inputs go to the corpus in the build directory; the seeds in the tree stay untouched.
    "$bau/$ziel" "${frist[@]}" -timeout=10 -rss_limit_mb=512 -malloc_limit_mb=512 \
        -print_final_stats=1 -artifact_prefix="$funde/" "$korpus" "${seeds[@]}" \
        >"$log" 2>&1 || rc=$?
    dauer=$(($(date +%s) - beginn))
    laeufe=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ -z "$laeufe" ]; then
        laeufe=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    fi
    if [ "$rc" -eq 0 ]; then
        ergebnis="ok"
    else
        gefunden=1
        ergebnis="FEHLER (rc $rc): $(grep -m1 -E 'ERROR:|runtime error|Fuzz-Pruefung|Timeout|leak' "$log" || true)"
        for f in "$funde"/*; do [ -e "$f" ] && ergebnis+=$'\n'"    $f"; done
    fi
    printf '%-16s %8s %12s  %s\n' "$ziel" "$dauer" "${laeufe:-?}" "$ergebnis"
    if [ "$rc" -ne 0 ]; then
        echo "--- Ende von $log:" >&2
        tail -n 40 "$log" >&2
    fi
done
exit "$gefunden"
