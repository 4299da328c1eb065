#!/usr/bin/env bash
# Builds the benchmarks in release mode (build-bench) and prints, for every figure, the measured
# times, the ratio against its floor measured in the same run, and whether it is within its
# bound. CPU times of the benchmark thread are compared (the machine is shared; wall times are
# shown too). The start of the real program on the large world is timed under the offscreen
# platform: from the process start to the map window painted, median of several runs.
# The repetitions of a program's benchmarks are interleaved in random order: a figure and its
# floor are then measured in the same phases of a machine whose speed drifts over seconds (a
# shared virtual machine), instead of one after the other.
# Usage: bench/laufen.sh [REPETITIONS]   (default 3: each benchmark is repeated, the median counts)
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
wurzel=$(dirname "$hier")
wiederholungen=${1:-3}
bau="$wurzel/build-bench"

"$wurzel/scripts/pakete.sh" build-essential cmake ninja-build libbenchmark-dev qt6-base-dev \
    libgl-dev fonts-liberation fonts-dejavu-core jq
jobs=$(nproc 2>/dev/null || echo 2)
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$wurzel" -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELM_TESTS=OFF \
    "${launcher[@]}" >/dev/null
cmake --build "$bau" -j"$jobs" --target ergebnis_bench karte_bench listen_bench spielzug_bench \
    start_bench leeres_fenster velmhelp velmhelp-cli >/dev/null

export QT_QPA_PLATFORM=offscreen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for b in ergebnis_bench karte_bench listen_bench spielzug_bench start_bench; do
    echo "== $b" >&2
    (cd "$tmp" && VELM_CLI="$bau/velmhelp-cli" "$bau/$b" --benchmark_repetitions="$wiederholungen" \
        --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only="$([ "$wiederholungen" -gt 1 ] && echo true || echo false)" \
        --benchmark_format=json >"$tmp/$b.json" 2>"$tmp/$b.err") ||
        { cat "$tmp/$b.err" >&2; exit 1; }
done
# One entry per benchmark: the median of the repetitions (or the single run), keyed by its name.
jq -s '[.[].benchmarks[] | select(.aggregate_name == "median" or .run_type == "iteration")]
       | map({key: .run_name, value: .}) | from_entries' "$tmp"/*.json >"$tmp/alle.json"

# cpu NAME / wand NAME: a benchmark's CPU / wall time in ms; zaehler NAME KEY: one of its counters.
cpu() { jq -r --arg n "$1" '.[$n].cpu_time // empty' "$tmp/alle.json"; }
wand() { jq -r --arg n "$1" '.[$n].real_time // empty' "$tmp/alle.json"; }
zaehler() { jq -r --arg n "$1" --arg k "$2" '.[$n][$k] // empty' "$tmp/alle.json"; }

schlecht=0
# zeile TEXT MESS BODEN GRENZE: one figure; MESS and BODEN in ms, the ratio MESS/BODEN <= GRENZE.
zeile() {
    if [ -z "$2" ] || [ -z "$3" ]; then
        schlecht=1
        printf '%-52s %10s %10s %7s %6s  %s\n' "$1" "${2:--}" "${3:--}" - "<= $4" "FEHLT"
        return
    fi
    local v
    v=$(awk -v m="$2" -v b="$3" 'BEGIN { printf "%.2f", m / b }')
    local ok
    ok=$(awk -v v="$v" -v g="$4" 'BEGIN { print (v <= g) ? "ok" : "ZU LANGSAM" }')
    [ "$ok" = ok ] || schlecht=1
    printf '%-52s %10.3f %10.3f %7s %6s  %s\n' "$1" "$2" "$3" "$v" "<= $4" "$ok"
}

# auskunft TEXT MESS BODEN: a ratio shown for information; it has no bound.
auskunft() {
    [ -n "$2" ] && [ -n "$3" ] || return 0
    printf '%-52s %10.3f %10.3f %7s\n' "$1" "$2" "$3" \
        "$(awk -v m="$2" -v b="$3" 'BEGIN { printf "%.2f", m / b }')"
}

printf '%-52s %10s %10s %7s %6s\n' "Figur (CPU-Zeit, ms, Median)" "Messung" "Boden" "Faktor" "Grenze"
for n in 500 1000; do
    zeile "Auswertung /$n vs Zeilenscan" "$(cpu BM_Auswertung/$n)" "$(cpu BM_Zeilenscan/$n)" 5
done
zeile "Auswertung /1000 vs /500 (doppelte Eingabe)" "$(cpu BM_Auswertung/1000)" \
    "$(cpu BM_Auswertung/500)" 2.2
for n in 500 1000; do
    zeile "  Schreiben der Dateien /$n vs dieselben Bytes roh" "$(cpu BM_Schreiben/$n)" \
        "$(cpu BM_NurSchreiben/$n)" 5
    zeile "  dasselbe, Wandzeit (mit fsync)" "$(wand BM_Schreiben/$n)" "$(wand BM_NurSchreiben/$n)" 5
done
for s in 5 15 50; do
    zeile "Karte neu zeichnen, Groesse $s, vs Sechsecke" "$(cpu BM_DrawMap/$s)" \
        "$(cpu BM_NurSechsecke/$s)" 1.5
done
for s in 5 15 50; do
    zeile "Ein Feld schieben (Armeen), Groesse $s, vs neu" "$(cpu BM_MoveMap/$s)" \
        "$(cpu BM_DrawMap/$s)" 0.10
done
# The same on a walk round a square: the picture's origin runs out of its buffer now and then, so
# this is the cost of a scroll with the copies spread over the steps.
for s in 5 15 50; do
    zeile "  dasselbe auf einem Rundgang, Groesse $s, vs neu" "$(cpu BM_MoveMapRunde/$s)" \
        "$(cpu BM_DrawMap/$s)" 0.10
done
zeile "Start: Welt 400x200 laden vs Bytes lesen" "$(cpu BM_Start)" "$(cpu BM_NurLesen)" 5
zeile "Armeeliste 5000 fuellen vs Zeilen bauen" "$(cpu BM_ArmeeListeFuellen)" \
    "$(cpu BM_ArmeeZeilen)" 3
zeile "Bauwerkliste 2000 fuellen vs Zeilen bauen" "$(cpu BM_BauwerkListeFuellen)" \
    "$(cpu BM_BauwerkZeilen)" 3
zeile "Spielzugeditor 5000 Zeilen vs velmhelp-cli pruefen" "$(zaehler BM_Editor/5000/manual_time editorMs)" \
    "$(zaehler BM_Editor/5000/manual_time cliMs)" 3
auskunft "  (zum Vergleich: nur die Pruefung im Prozess)" "$(zaehler BM_Editor/5000/manual_time editorMs)" \
    "$(zaehler BM_Editor/5000/manual_time pruefMs)"

# The real program on the large world: process start to the map window painted; and, as its
# floor, a Qt program that only shows one window (same libraries, same platform).
welt="$tmp/welt"
"$bau/start_bench" --welt "$welt"
# startzeiten PROGRAMM [ARG]: 7 starts, ms from the process start to its "KARTE_GEZEIGT" line.
startzeiten() {
    local i beginn gezeigt
    for i in $(seq 1 7); do
        rm -f "$welt/VelmHelp.lck" "$welt/VelmHelp.cfg"
        beginn=$(date +%s%N)
        gezeigt=$(VELMHELP_STARTMESSUNG=1 "$@" 2>/dev/null | sed -n 's/^KARTE_GEZEIGT //p')
        [ -n "$gezeigt" ] || { echo "$1 meldete kein Fenster" >&2; exit 1; }
        echo "$(((gezeigt - beginn) / 1000000))"
    done
}
median() { printf '%s\n' "$@" | sort -n | sed -n 4p; }
programm=($(startzeiten "$bau/velmhelp" "$welt"))
leer=($(startzeiten "$bau/leeres_fenster"))
echo
echo "Programmstart bis Kartenfenster gezeigt (offscreen, 7 Laeufe, ms): ${programm[*]}  Median $(median "${programm[@]}") (Ziel etwa 100)"
echo "  leeres Qt-Fenster zum Vergleich (ms): ${leer[*]}  Median $(median "${leer[@]}")"
exit "$schlecht"
