#!/usr/bin/env bash
# Kill test of the evaluation: "velmhelp-cli auswerten" on a large generated result is killed
# with SIGKILL at 20 moments spread over the length of one uninterrupted evaluation, and at three
# events (while the turn is archived, while the new files are written, while they are committed).
# After each kill a start of the program on the folder must find the world files wholly as before
# or wholly as after the evaluation, and the undo must still work.
#
# Then the undo is killed in the same way, and "Karte speichern unter" (a copy of the map, with
# VELM_KARTE_SICHERN): the copy's four files are there all new or not at all.
#
# Aufruf: kill_test.sh VELMHELP-CLI VELM_KILL_ERGEBNIS BEISPIELORDNER [VELM_KARTE_SICHERN]
# VELM_KILL_ARMEEN sets the number of own armies of the result (default 750).
set -uo pipefail

if (($# != 3 && $# != 4)); then
    echo "Aufruf: kill_test.sh VELMHELP-CLI VELM_KILL_ERGEBNIS BEISPIELORDNER [VELM_KARTE_SICHERN]" >&2
    exit 2
fi
cli=$1
generator=$2
beispiel=$3
sichern=${4:-}
armeen=${VELM_KILL_ARMEEN:-750}

# The copies go to memory where there is some: the test is about the order of the steps, not the
# speed of a disk.
if [[ -d /dev/shm && -w /dev/shm ]]; then wurzel=/dev/shm; else wurzel=${TMPDIR:-/tmp}; fi
basis=$(mktemp -d "$wurzel/velm-kill-XXXXXX") || exit 1
pid=
aufraeumen() {
    if [[ -n $pid ]]; then
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$basis"
}
trap aufraeumen EXIT

abbruch() {
    echo "FEHLER: $*" >&2
    exit 1
}

# The clock in microseconds, into $JETZT (without a subshell: the event loop polls with it).
jetzt() {
    local t=$EPOCHREALTIME
    JETZT=$((10#${t/[.,]/}))
}

sekunden() { # microseconds as seconds with three decimals
    printf '%d.%03d' $(($1 / 1000000)) $(($1 % 1000000 / 1000))
}

# Whether the process has ended (a zombie that was not waited for has ended, too).
laeuft() {
    local zeile
    [[ -r /proc/$1/stat ]] || return 1
    read -r zeile 2>/dev/null <"/proc/$1/stat" || return 1
    zeile=${zeile##*) }
    [[ ${zeile:0:1} != Z ]]
}

# The world files the evaluation writes, named by WELT.DAT of the sample.
weltname=
while read -r wort wert; do
    [[ $wort == WELT ]] && weltname=${wert%.map}
done < <(tr -d '\r' <"$beispiel/WELT.DAT")
[[ -n $weltname ]] || abbruch "$beispiel/WELT.DAT nennt keine Karte"
dateien=("$weltname.map" "$weltname.geb" "$weltname.rch" "$weltname.vtr" Armeen.arm ERGEBNIS.DAT
    NACHRICH.DAT)

# One line per world file: its name and its hash, or "fehlt".
fingerabdruck() {
    local f summe
    for f in "${dateien[@]}"; do
        if [[ -f $1/$f ]]; then
            summe=$(md5sum <"$1/$f") || return 1
            echo "$f ${summe%% *}"
        else
            echo "$f fehlt"
        fi
    done
}

# Which of the two worlds each file matches, for the message about a mixed state.
vergleich() { # fingerprint, before, after
    local -a neu vor nach
    local i teil ergebnis=
    mapfile -t neu <<<"$1"
    mapfile -t vor <<<"$2"
    mapfile -t nach <<<"$3"
    for i in "${!neu[@]}"; do
        if [[ ${neu[i]} == "${vor[i]}" && ${neu[i]} == "${nach[i]}" ]]; then
            continue
        elif [[ ${neu[i]} == "${vor[i]}" ]]; then
            teil=vorher
        elif [[ ${neu[i]} == "${nach[i]}" ]]; then
            teil=nachher
        else
            teil="weder noch (${neu[i]#* })"
        fi
        ergebnis+=" ${neu[i]%% *}=$teil"
    done
    echo "$ergebnis"
}

cli_in() { # folder, command...
    local ordner=$1
    shift
    "$cli" -C "$ordner" "$@"
}

# --- The worlds before and after -----------------------------------------------------------------
# The sample after its own turn 12, then a large turn 13: the world before. Turn 14 is killed.
zug12=$basis/zug12
cp -R "$beispiel" "$zug12" && chmod -R u+w "$zug12" || abbruch "Kopie von $beispiel"
cli_in "$zug12" auswerten Ergebnis.txt >/dev/null || abbruch "Auswertung des Beispiels"
"$generator" "$basis/zug13.txt" "$armeen" 13 || abbruch "Ergebnis 13 nicht erzeugt"
"$generator" "$basis/zug14.txt" "$armeen" 14 || abbruch "Ergebnis 14 nicht erzeugt"
ergebnis=$basis/zug14.txt
vorher=$basis/vorher
cp -a "$zug12" "$vorher" || abbruch "Kopie der Welt"
cli_in "$vorher" auswerten "$basis/zug13.txt" >/dev/null || abbruch "Auswertung von Zug 13"
fp_zug12=$(fingerabdruck "$zug12") || abbruch "Prüfsummen"
fp_vorher=$(fingerabdruck "$vorher") || abbruch "Prüfsummen"

# --- Running and watching the evaluation ---------------------------------------------------------
# The steps of an evaluation that show in its folder: the first file of the kept turn, the first
# new file of the world (or of the journal), the journal.
ereignisse=("Archiv/.velmhelp-zug-" ".velmhelp-" "VelmHelp.jrn")
ereignis_namen=("beim Archivieren" "beim Schreiben" "beim Festschreiben")

# Starts the evaluation of turn 14 in a fresh copy of the world before, in the folder $1.
starte() {
    lauf=$1
    rm -rf "$lauf"
    cp -a "$vorher" "$lauf" || abbruch "Kopie der Welt"
    jetzt
    start=$JETZT
    # The program itself in the background (not a shell function: $! must be its process).
    "$cli" -C "$lauf" auswerten "$ergebnis" >/dev/null 2>"$basis/auswerten.err" &
    pid=$!
}

# A read that never gets data: a pause of a fraction of a millisecond without starting a process.
exec {schlaf}<> <(:)

# Polls the folder while the program runs and notes in $zeit[k] when event k was first seen
# (microseconds after the start). Returns as soon as event $1 is seen (-1: when the program ends).
beobachte() { # event
    local k treffer
    zeit=()
    shopt -s nullglob dotglob
    while laeuft "$pid"; do
        jetzt
        for k in "${!ereignisse[@]}"; do
            [[ -n ${zeit[k]:-} ]] && continue
            treffer=("$lauf/${ereignisse[k]}"*)
            ((${#treffer[@]})) || continue
            zeit[k]=$((JETZT - start))
            ((k == $1)) && break 2
        done
        read -r -t 0.0005 -u "$schlaf" || :
    done
    shopt -u nullglob dotglob
}

# Kills the program and waits for its end. $wie says whether the kill hit it or it was done
# already; an end with any other status is a fault.
beende() {
    local rc
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rc=$?
    pid=
    if ((rc == 137)); then
        wie=getötet
    elif ((rc == 0)); then
        wie="war schon fertig"
    else
        wie="endete mit $rc: $(cat "$basis/auswerten.err")"
        return 1
    fi
}

# One uninterrupted evaluation: the world after, how long an evaluation takes here and when its
# steps show.
starte "$basis/nachher"
beobachte -1
beende || abbruch "Auswertung von Zug 14: $wie"
jetzt
dauer=$((JETZT - start))
fp_nachher=$(fingerabdruck "$lauf") || abbruch "Prüfsummen"
# A file that the evaluation leaves as it is could not show a mixed state.
mapfile -t zeilen_vorher <<<"$fp_vorher"
mapfile -t zeilen_nachher <<<"$fp_nachher"
for i in "${!zeilen_vorher[@]}"; do
    [[ ${zeilen_vorher[i]} == "${zeilen_nachher[i]}" ]] &&
        abbruch "${zeilen_vorher[i]%% *} ist vor und nach der Auswertung gleich"
done
# Where the new files are written: from the first one seen (or the last fifth) to the end.
schreiben=${zeit[1]:-$((dauer * 4 / 5))}
echo "Ergebnis $(($(wc -c <"$ergebnis") / 1024)) kB, $armeen eigene Armeen;" \
    "Auswertung $(sekunden "$dauer") s, Archiv ab $(sekunden "${zeit[0]:-0}") s," \
    "neue Dateien ab $(sekunden "$schreiben") s"

# The 20 moments: ten over the whole evaluation (microseconds after the start), from before the
# program runs to near its end; ten over the writing and the commit (microseconds after the first
# new file showed, up to nine tenths of the rest: the time before it varies more from run to run
# than the writing does).
momente=()
for p in 0 5 20 60 150 300 450 600 750 900; do momente+=($((dauer * p / 1000))); done
for j in 0 1 2 3 4 5 6 7 8 9; do momente+=($(((dauer - schreiben) * j / 10))); done

# --- The kills -----------------------------------------------------------------------------------
n_vorher=0 n_nachher=0 n_gemischt=0 fehler=0

# Checks the folder after a kill: the state a start finds, then (for $2 = ja) that the next
# evaluation goes through, then the undo, then that nothing was left behind. Prints the state
# first; returns 1 on a fault, said on stderr.
pruefe_lauf() { # name, evaluate again
    local name=$1 fp zustand archiv erwartet rest
    if ! archiv=$(cli_in "$lauf" archiv 2>"$basis/stderr"); then
        echo "$name: der Start nach dem Abbruch scheitert: $(cat "$basis/stderr")" >&2
        return 1
    fi
    if [[ -e $lauf/VelmHelp.jrn ]]; then
        echo "$name: das Journal ist nach dem Start noch da" >&2
        return 1
    fi
    fp=$(fingerabdruck "$lauf") || return 1
    if [[ $fp == "$fp_vorher" ]]; then
        zustand=vorher
    elif [[ $fp == "$fp_nachher" ]]; then
        zustand=nachher
    else
        echo gemischt
        echo "$name: gemischte Welt:$(vergleich "$fp" "$fp_vorher" "$fp_nachher")" >&2
        return 1
    fi
    echo "$zustand"
    if [[ $zustand == vorher && $2 == ja ]]; then
        if ! cli_in "$lauf" auswerten "$ergebnis" >/dev/null 2>"$basis/stderr"; then
            echo "$name: die nächste Auswertung scheitert: $(cat "$basis/stderr")" >&2
            return 1
        fi
        if [[ $(fingerabdruck "$lauf") != "$fp_nachher" ]]; then
            echo "$name: die nächste Auswertung gibt eine andere Welt" >&2
            return 1
        fi
        archiv=$(cli_in "$lauf" archiv 2>/dev/null)
    fi
    # The undo puts back the kept turn 13 where the evaluation got as far as keeping it, else
    # the turn before.
    if grep -qxF "Archiv/Zug 013" <<<"$archiv"; then
        erwartet=$fp_vorher
    elif [[ $zustand == nachher ]]; then
        echo "$name: die Welt ist ausgewertet, aber Zug 13 wurde nicht aufbewahrt" >&2
        return 1
    else
        erwartet=$fp_zug12
    fi
    if ! cli_in "$lauf" rueckgaengig >/dev/null 2>"$basis/stderr"; then
        echo "$name: rueckgaengig scheitert: $(cat "$basis/stderr")" >&2
        return 1
    fi
    fp=$(fingerabdruck "$lauf") || return 1
    if [[ $fp != "$erwartet" ]]; then
        echo "$name: rueckgaengig gibt nicht die aufbewahrte Welt:$(vergleich "$fp" \
            "$fp_vorher" "$fp_nachher")" >&2
        return 1
    fi
    # A program that writes has cleared what the killed one left behind.
    shopt -s nullglob dotglob
    rest=("$lauf"/.velmhelp-* "$lauf"/VelmHelp.jr[n] "$lauf"/Archiv/.velmhelp-*)
    shopt -u nullglob dotglob
    if ((${#rest[@]})); then
        echo "$name: nach rueckgaengig liegen noch Reste: ${rest[*]#"$lauf"/}" >&2
        return 1
    fi
}

# Runs the checks and counts the state; $1 is the line's beginning, $2 as for pruefe_lauf.
auswerten_lauf() {
    local zustand
    if zustand=$(pruefe_lauf "$1" "$2"); then
        echo "$1 $wie: $zustand"
    else
        fehler=$((fehler + 1))
        echo "$1 $wie: FEHLER (${zustand:-Start})"
    fi
    case $zustand in
    vorher) n_vorher=$((n_vorher + 1)) ;;
    nachher) n_nachher=$((n_nachher + 1)) ;;
    gemischt) n_gemischt=$((n_gemischt + 1)) ;;
    esac
}

for i in "${!momente[@]}"; do
    starte "$basis/lauf"
    ab=
    if ((i >= 10)); then
        beobachte 1
        ab=${zeit[1]:-}
    fi
    # sleep itself takes a moment to start: the earliest kills come without it.
    warten=$((momente[i] - 2000))
    ((warten > 0)) && sleep "$(sekunden "$warten")"
    jetzt
    bei=$((JETZT - start))
    if beende; then
        zeile=$(printf 'Lauf %02d: nach %s s' $((i + 1)) "$(sekunden "$bei")")
        [[ -n $ab ]] && zeile+=" ($(sekunden $((bei - ab))) s nach der ersten neuen Datei)"
        auswerten_lauf "$zeile" nein
    else
        fehler=$((fehler + 1))
        echo "Lauf $((i + 1)): auswerten $wie"
    fi
done


for k in "${!ereignisse[@]}"; do
    starte "$basis/lauf"
    beobachte "$k"
    if [[ -z ${zeit[k]:-} ]]; then
        ereignis="${ereignis_namen[k]} (nicht gesehen)"
    else
        ereignis="${ereignis_namen[k]}"
    fi
    if beende; then
        auswerten_lauf "Ereignis $((k + 1)): $ereignis" ja
    else
        fehler=$((fehler + 1))
        echo "Ereignis $((k + 1)): auswerten $wie"
    fi
done

# Starts a run with $1 once per moment (tenths of the duration $3, and when the journal shows),
# kills it, and checks the folder with $2, which prints the state; faults and states are counted.
toete_reihe() { # starter, checker, duration, name
    local p name zustand warten
    for p in 0 100 200 300 400 500 600 700 800 900 journal; do
        "$1"
        if [[ $p == journal ]]; then
            beobachte 2
            name="$4 beim Festschreiben"
        else
            warten=$(($3 * p / 1000 - 2000))
            ((warten > 0)) && sleep "$(sekunden "$warten")"
            name="$4 nach $p/1000"
        fi
        if ! beende; then
            fehler=$((fehler + 1))
            echo "$name: $wie"
            continue
        fi
        if zustand=$("$2" "$name"); then
            echo "$name $wie: $zustand"
        else
            fehler=$((fehler + 1))
            echo "$name $wie: FEHLER (${zustand:-Start})"
        fi
        case $zustand in
        vorher) n_vorher=$((n_vorher + 1)) ;;
        nachher) n_nachher=$((n_nachher + 1)) ;;
        gemischt) n_gemischt=$((n_gemischt + 1)) ;;
        esac
    done
}

# --- The undo killed --------------------------------------------------------------------------
# "rueckgaengig" on the world after turn 14 (which kept turn 13), killed at moments spread over one
# uninterrupted undo and while its journal is in place: the world is wholly after turn 14 (and the
# undo can still be done) or wholly turn 13's again, and the next start leaves nothing behind.
starte_rueckgaengig() {
    lauf=$basis/zurueck
    rm -rf "$lauf"
    cp -a "$basis/nachher" "$lauf" || abbruch "Kopie der Welt"
    jetzt
    start=$JETZT
    "$cli" -C "$lauf" rueckgaengig >/dev/null 2>"$basis/auswerten.err" &
    pid=$!
}
pruefe_rueckgaengig() { # name
    local fp rest
    if ! cli_in "$lauf" archiv >/dev/null 2>"$basis/stderr"; then
        echo "$1: der Start nach dem Abbruch scheitert: $(cat "$basis/stderr")" >&2
        return 1
    fi
    fp=$(fingerabdruck "$lauf") || return 1
    if [[ $fp == "$fp_nachher" ]]; then
        echo nachher
        if ! cli_in "$lauf" rueckgaengig >/dev/null 2>"$basis/stderr" ||
            [[ $(fingerabdruck "$lauf") != "$fp_vorher" ]]; then
            echo "$1: die Welt ist noch nach Zug 14, aber rueckgaengig gibt Zug 13 nicht" >&2
            return 1
        fi
    elif [[ $fp == "$fp_vorher" ]]; then
        echo vorher
        # The world goes on: turn 14 evaluated again (a program that writes, which clears what
        # the killed one left behind).
        if ! cli_in "$lauf" auswerten "$ergebnis" >/dev/null 2>"$basis/stderr" ||
            [[ $(fingerabdruck "$lauf") != "$fp_nachher" ]]; then
            echo "$1: nach dem Rückgängig lässt sich Zug 14 nicht wieder auswerten" >&2
            return 1
        fi
    else
        echo gemischt
        echo "$1: gemischte Welt:$(vergleich "$fp" "$fp_vorher" "$fp_nachher")" >&2
        return 1
    fi
    shopt -s nullglob dotglob
    rest=("$lauf"/.velmhelp-* "$lauf"/VelmHelp.jr[n] "$lauf"/Archiv/.velmhelp-*)
    shopt -u nullglob dotglob
    if ((${#rest[@]})); then
        echo "$1: danach liegen noch Reste: ${rest[*]#"$lauf"/}" >&2
        return 1
    fi
}
starte_rueckgaengig
beobachte -1
beende || abbruch "rueckgaengig: $wie"
jetzt
dauer_zurueck=$((JETZT - start))
[[ $(fingerabdruck "$lauf") == "$fp_vorher" ]] || abbruch "rueckgaengig gibt nicht Zug 13"
echo "Rückgängig $(sekunden "$dauer_zurueck") s"
toete_reihe starte_rueckgaengig pruefe_rueckgaengig "$dauer_zurueck" "Rückgängig"

# --- "Karte speichern unter" killed ------------------------------------------------------------
# A copy of the world's map under the name Kopie, killed at moments spread over one save and
# while its journal is in place: Kopie.map/.geb/.rch/.vtr are all the world's or none is there,
# the world's own files are as before, and the next start leaves nothing behind.
if [[ -n $sichern ]]; then
    kopie=(Kopie.map Kopie.geb Kopie.rch Kopie.vtr)
    soll=() # the copy's files as one uninterrupted save writes them
    starte_kopie() {
        lauf=$basis/kopie
        rm -rf "$lauf"
        cp -a "$vorher" "$lauf" || abbruch "Kopie der Welt"
        jetzt
        start=$JETZT
        "$sichern" "$lauf" Kopie >/dev/null 2>"$basis/auswerten.err" &
        pid=$!
    }
    pruefe_kopie() { # name
        local i da=0 rest
        if ! cli_in "$lauf" archiv >/dev/null 2>"$basis/stderr"; then
            echo "$1: der Start nach dem Abbruch scheitert: $(cat "$basis/stderr")" >&2
            return 1
        fi
        [[ $(fingerabdruck "$lauf") == "$fp_vorher" ]] || {
            echo "$1: die Welt selbst wurde verändert" >&2
            return 1
        }
        for i in "${!kopie[@]}"; do
            [[ -e $lauf/${kopie[i]} ]] || continue
            da=$((da + 1))
            [[ -z ${soll[i]:-} || $(md5sum <"$lauf/${kopie[i]}") == "${soll[i]}" ]] || {
                echo "$1: ${kopie[i]} ist nicht die ganze Kopie" >&2
                return 1
            }
        done
        if ((da != 0 && da != 4)); then
            echo "$1: nur $da der vier Dateien der Kopie" >&2
            return 1
        fi
        ((da == 4)) && echo nachher || echo vorher
        # A program that writes (the save again) clears what the killed one left behind.
        [[ -z ${soll[0]:-} ]] && return 0
        if ! "$sichern" "$lauf" Kopie >/dev/null 2>"$basis/stderr"; then
            echo "$1: das nächste Speichern scheitert: $(cat "$basis/stderr")" >&2
            return 1
        fi
        shopt -s nullglob dotglob
        rest=("$lauf"/.velmhelp-* "$lauf"/VelmHelp.jr[n])
        shopt -u nullglob dotglob
        if ((${#rest[@]})); then
            echo "$1: nach dem nächsten Speichern liegen noch Reste: ${rest[*]#"$lauf"/}" >&2
            return 1
        fi
    }
    starte_kopie
    beobachte -1
    beende || abbruch "Kopie speichern: $wie"
    jetzt
    dauer_kopie=$((JETZT - start))
    [[ $(pruefe_kopie "Kopie ohne Abbruch") == nachher ]] || abbruch "die Kopie fehlt"
    for i in "${!kopie[@]}"; do soll[i]=$(md5sum <"$lauf/${kopie[i]}"); done
    echo "Kopie speichern $(sekunden "$dauer_kopie") s"
    toete_reihe starte_kopie pruefe_kopie "$dauer_kopie" "Kopie"
fi

echo "$((n_vorher + n_nachher + n_gemischt)) Abbrüche: vorher $n_vorher, nachher $n_nachher," \
    "gemischt $n_gemischt; Fehler $fehler"
((fehler == 0 && n_gemischt == 0))
