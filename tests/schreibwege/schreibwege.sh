#!/usr/bin/env bash
# Watches every write of the program with strace while it evaluates a turn, undoes it, saves the
# world and saves a copy of its map, and fails
#  - when any file or folder outside the world folder is created, written, renamed, removed or
#    has its mode changed (a planted neighbour folder must stay as it is, too);
#  - when a file or folder takes a new name without having been synced first (the page cache
#    would hide that from a kill test, not from a power cut), or when the folder of a rename is
#    not synced after it.
# A file moved aside only to be removed (".velmhelp-weg-...") needs no sync before.
#
# Aufruf: schreibwege.sh VELMHELP-CLI VELM_KARTE_SICHERN BEISPIELORDNER
set -uo pipefail

if (($# != 3)); then
    echo "Aufruf: schreibwege.sh VELMHELP-CLI VELM_KARTE_SICHERN BEISPIELORDNER" >&2
    exit 2
fi
cli=$1
sichern=$2
beispiel=$3

if ! command -v strace >/dev/null; then
    echo "strace fehlt (apt-get install strace)" >&2
    exit 1
fi

# The leak checker of a sanitizer build cannot run under ptrace; the sanitizer's other checks can.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

basis=$(mktemp -d "${TMPDIR:-/tmp}/velm-schreibwege-XXXXXX") || exit 1
trap 'rm -rf "$basis"' EXIT
welt=$basis/welt
cp -R "$beispiel" "$welt" && chmod -R u+w "$welt" || exit 1
welt=$(cd "$welt" && pwd -P)
mkdir "$basis/nachbar" && echo "bleibt" >"$basis/nachbar/datei" || exit 1


aufrufe=(
    "auswerten|$cli -C $welt auswerten Ergebnis.txt"
    "rueckgaengig|$cli -C $welt rueckgaengig"
    "nochmal auswerten|$cli -C $welt auswerten Ergebnis.txt"
    "Welt speichern|$sichern $welt Beispiel"
    "Kopie speichern|$sichern $welt Kopie"
)

# The checker reads one strace log (-f -y) and prints one line per fault.
pruefe() { # log
    awk -v welt="$welt" '
    function norm(p,    n, i, teile, aus) {
        if (substr(p, 1, 1) != "/") p = welt "/" p
        n = split(p, teile, "/")
        aus = ""
        for (i = 2; i <= n; i++) {
            if (teile[i] == "" || teile[i] == ".") continue
            if (teile[i] == "..") { sub(/\/[^\/]*$/, "", aus); continue }
            aus = aus "/" teile[i]
        }
        return aus == "" ? "/" : aus
    }
    function drin(p) { return p == welt || index(p, welt "/") == 1 }
    function ordner(p) { sub(/\/[^\/]*$/, "", p); return p }
    function basisname(p) { sub(/.*\//, "", p); return p }
    function fehler(text) { print "Zeile " NR ": " text; schlecht = 1 }
    function pfade(zeile, liste,    n, rest, p) {
        n = 0
        rest = zeile
        while (match(rest, /"([^"\\]|\\.)*"/)) {
            p = substr(rest, RSTART + 1, RLENGTH - 2)
            liste[++n] = p
            rest = substr(rest, RSTART + RLENGTH)
        }
        return n
    }
    function fdpfad(zeile,    p) {
        if (!match(zeile, /\(-?[0-9]+<[^>]*>/)) return ""
        p = substr(zeile, RSTART, RLENGTH - 1)
        sub(/^[^<]*</, "", p)
        return p
    }
    / = -1 / { next } # a call that failed changed nothing
    {
        sub(/^\[?pid +[0-9]+\]? */, ""); sub(/^[0-9]+ +/, "")
    }
    /^openat\(/ && /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND/ {
        if (!match($0, /= [0-9]+<[^>]*>$/)) next
        p = substr($0, RSTART, RLENGTH - 1); sub(/^= [0-9]+</, "", p)
        if (!drin(p)) fehler("schreibt außerhalb der Welt: " p)
        delete gesynct[p]
        next
    }
    /^(fsync|fdatasync)\(/ {
        p = fdpfad($0)
        gesynct[p] = 1
        for (o in offen) if (o == p) delete offen[o]
        next
    }
    /^(ftruncate|fchmod|fchown)\(/ {
        p = fdpfad($0)
        if (!drin(p)) fehler("ändert außerhalb der Welt: " p)
        next
    }
    /^(rename|renameat|renameat2)\(/ {
        n = pfade($0, l)
        if (n < 2) { fehler("unlesbares rename: " $0); next }
        von = norm(l[1]); nach = norm(l[2])
        if (!drin(von) || !drin(nach)) fehler("benennt außerhalb der Welt um: " von " -> " nach)
        if (index(basisname(nach), ".velmhelp-weg-") != 1 && !(von in gesynct))
            fehler("umbenannt ohne Sync davor: " von " -> " nach)
        offen[ordner(nach)] = NR
        if (/RENAME_EXCHANGE/) offen[ordner(von)] = NR
        next
    }
    /^(unlink|unlinkat|rmdir|mkdir|mkdirat|link|linkat|symlink|symlinkat|chmod|fchmodat|truncate)\(/ {
        n = pfade($0, l)
        for (i = 1; i <= n; i++) {
            if ($0 ~ /^(symlink|symlinkat)\(/ && i == 1) continue # the target text is no write
            p = norm(l[i])
            if ($0 ~ /^(unlinkat|mkdirat|linkat|fchmodat)\(/ && $0 !~ /AT_FDCWD/) continue
            if (!drin(p)) fehler("ändert außerhalb der Welt: " p)
        }
        next
    }
    END {
        for (o in offen) fehler("Ordner nach rename (Zeile " offen[o] ") nicht gesynct: " o)
        exit schlecht
    }' "$1"
}

fehler=0
for eintrag in "${aufrufe[@]}"; do
    name=${eintrag%%|*}
    befehl=${eintrag#*|}
    log=$basis/strace.log
    # shellcheck disable=SC2086 # the command is split into its words on purpose
    if ! strace -f -y -qq -o "$log" -e trace=openat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,rmdir,link,linkat,symlink,symlinkat,fsync,fdatasync,fchmod,chmod,fchmodat,truncate,ftruncate,fchown \
        $befehl >"$basis/ausgabe" 2>&1; then
        echo "$name: FEHLER, der Aufruf scheiterte: $(cat "$basis/ausgabe")"
        fehler=$((fehler + 1))
        continue
    fi
    if befund=$(pruefe "$log"); then
        echo "$name: $(grep -c '^[0-9]* *rename' "$log") Umbenennungen, alle gesynct, nichts außerhalb"
    else
        echo "$name: FEHLER"
        echo "$befund" | head -20
        fehler=$((fehler + 1))
    fi
done
if [[ $(cat "$basis/nachbar/datei") != bleibt || $(ls -A "$basis/nachbar") != datei ]]; then
    echo "FEHLER: der Nachbarordner wurde verändert"
    fehler=$((fehler + 1))
fi
((fehler == 0))
