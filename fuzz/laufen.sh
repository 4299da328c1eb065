#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz and runs each one for
# SECONDS seconds (default 60) on its seed corpus in fuzz/korpus/<target>, one after the other.
# Crashes, hangs (> 10 s for one input), leaks and memory blow-ups (> 512 MB) are kept in
# build-fuzz/funde/<target>/ and the end of the target's log is shown; the exit status is 1 when
# any target found something. ./test.sh runs it for a few seconds a target.
# SECONDS 0 runs each target once over its corpus (libFuzzer's -max_total_time=0 would not end).
# Usage: fuzz/laufen.sh [SECONDS] [TARGET...]
#
# The long run: with FUZZ_ARBEITER=N (parallel workers, libFuzzer's -fork=N) or FUZZ_LAEUFE=N (stop
# a target after about N executions; 1000000 when only FUZZ_ARBEITER is set) each target runs
# until SECONDS have passed or its executions are done, whichever comes first; in fork mode
# timeouts and memory blow-ups do not stop the run but are counted and kept. At the end a table
# gives per target its executions, executions per second, coverage (cov: of the log), and the
# crashes, timeouts and memory blow-ups found. One hour or a million executions, two workers:
#   FUZZ_ARBEITER=2 FUZZ_LAEUFE=1000000 fuzz/laufen.sh 3600
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
wurzel=$(dirname "$hier")
sekunden=${1:-60}
[ $# -gt 0 ] && shift
bau="$wurzel/build-fuzz"
if [ "$sekunden" = 0 ]; then frist=(-runs=0); else frist=(-max_total_time="$sekunden"); fi
lang=0
if [ -n "${FUZZ_ARBEITER:-}${FUZZ_LAEUFE:-}" ]; then
    lang=1
    arbeiter=${FUZZ_ARBEITER:-1}
    laeufeSoll=${FUZZ_LAEUFE:-1000000}
    [[ "$arbeiter" =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_ARBEITER: eine Zahl ab 1" >&2; exit 2; }
    [[ "$laeufeSoll" =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_LAEUFE: eine Zahl ab 1" >&2; exit 2; }
    [ "$sekunden" = 0 ] && { echo "Der lange Lauf braucht SEKUNDEN > 0" >&2; exit 2; }
    frist+=(-runs="$laeufeSoll")
    # One worker runs in the process itself; more run as forked jobs that share the corpus.
    [ "$arbeiter" -gt 1 ] && frist+=(-fork="$arbeiter")
fi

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
tabelle=()
printf '%-16s %8s %12s  %s\n' Ziel Sekunden Laeufe Ergebnis
for ziel in "${ziele[@]}"; do
    korpus="$bau/korpus/$ziel"
    funde="$bau/funde/$ziel"
    log="$bau/logs/$ziel.log"
    mkdir -p "$korpus" "$funde" "$(dirname "$log")"
    seeds=()
    [ -d "$hier/korpus/$ziel" ] && seeds=("$hier/korpus/$ziel")
    beginn=$(date +%s)
    marke="$bau/logs/$ziel.beginn"
    touch "$marke"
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
    if [ "$lang" = 1 ]; then
        # The last status line: "#RUNS: cov: C ..." in fork mode, "#RUNS ... cov: C ..." else.
        status=$(grep -E '^#[0-9]+:?[[:space:]].*cov: ' "$log" | tail -1 || true)
        if [ "$arbeiter" -gt 1 ] && [ -n "$status" ]; then
            laeufe=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$status")
        fi
        cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$status")
        # Crashes, timeouts and memory blow-ups: the fork mode counts them, and each leaves a
        # file in the findings folder (crash-, timeout-, oom-, leak-); files of earlier runs are
        # not counted.
        zaehler=$(sed -nE 's/.*oom\/timeout\/crash: ([0-9]+)\/([0-9]+)\/([0-9]+).*/\3 \2 \1/p' <<<"$status")
        read -r nCrash nTimeout nOom <<<"${zaehler:-0 0 0}"
        for art in crash leak; do
            n=$(find "$funde" -maxdepth 1 -newer "$marke" -name "$art-*" | wc -l)
            [ "$n" -gt "$nCrash" ] && nCrash=$n
        done
        n=$(find "$funde" -maxdepth 1 -newer "$marke" -name 'timeout-*' | wc -l)
        [ "$n" -gt "$nTimeout" ] && nTimeout=$n
        n=$(find "$funde" -maxdepth 1 -newer "$marke" -name 'oom-*' | wc -l)
        [ "$n" -gt "$nOom" ] && nOom=$n
        if [ $((nCrash + nTimeout + nOom)) -gt 0 ] && [ "$rc" -eq 0 ]; then
            gefunden=1
            ergebnis="FUNDE: $(find "$funde" -maxdepth 1 -newer "$marke" -type f | tr '\n' ' ')"
        fi
        proSek="?"
        [ -n "${laeufe:-}" ] && [ "$dauer" -gt 0 ] && proSek=$((laeufe / dauer))
        tabelle+=("$(printf '%-16s %8s %10s %8s %6s %6s %6s %6s' "$ziel" "$dauer" "${laeufe:-?}" \
            "$proSek" "${cov:-?}" "$nCrash" "$nTimeout" "$nOom")")
    fi
    printf '%-16s %8s %12s  %s\n' "$ziel" "$dauer" "${laeufe:-?}" "$ergebnis"
    if [ "$rc" -ne 0 ]; then
        echo "--- Ende von $log:" >&2
        tail -n 40 "$log" >&2
    fi
done
if [ "$lang" = 1 ]; then
    echo
    echo "Langer Lauf: $arbeiter Arbeiter, bis $sekunden s oder $laeufeSoll Laeufe je Ziel"
    printf '%-16s %8s %10s %8s %6s %6s %6s %6s\n' Ziel Sekunden Laeufe Laeufe/s cov \
        Absturz Zeit Speich
    for zeile in "${tabelle[@]}"; do echo "$zeile"; done
fi
exit "$gefunden"
