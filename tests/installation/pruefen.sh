#!/usr/bin/env bash
# What a player gets from "cmake --install": installs the build into a temporary prefix and checks
# the file list, the menu entry, the AppStream data and the man page, then runs the installed
# programs: velmhelp-cli --help, both --version and a command on a copy of the installed sample
# world, velmhelp offscreen on that copy (it must stay up, hold the folder's lock and write
# nothing into the world), velmhelp without a folder in a world's folder (it opens that world) and
# in an empty one (it must wait for the player's choice and write nothing anywhere).
# Usage: tests/installation/pruefen.sh BUILD-FOLDER VERSION
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
version=${2:?version}
quelle=$(cd "$(dirname "$0")/../.." && pwd)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmhelp-installation.XXXXXX")
pids=()
aufraeumen() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap aufraeumen EXIT
fehler=0
falsch() { echo "FEHLER: $*" >&2; fehler=1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# The file list: exactly these, and the sample world complete.
erwartet=$(
  {
    printf '%s\n' bin/velmhelp bin/velmhelp-cli \
      share/applications/org.velmoria.velmhelp.desktop \
      share/icons/hicolor/scalable/apps/org.velmoria.velmhelp.svg \
      share/man/man1/velmhelp-cli.1.gz \
      share/metainfo/org.velmoria.velmhelp.metainfo.xml \
      share/velmhelp/translations/qtbase_de.qm
    (cd "$quelle/beispiel" && find . -type f | sed 's|^\./|share/velmhelp/beispiel/|')
  } | sort
)
ist=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
if [ "$ist" != "$erwartet" ]; then
  falsch "installierte Dateien weichen ab:"
  diff <(echo "$erwartet") <(echo "$ist") >&2 || true
fi
for f in $(cd "$quelle/beispiel" && find . -type f); do
  cmp -s "$quelle/beispiel/$f" "$prefix/share/velmhelp/beispiel/$f" ||
    falsch "Beispielwelt: $f weicht ab"
done
[ -x "$prefix/bin/velmhelp" ] && [ -x "$prefix/bin/velmhelp-cli" ] ||
  falsch "die Programme sind nicht ausführbar"

# The menu entry, the AppStream data, the man page.
desktop-file-validate "$prefix/share/applications/org.velmoria.velmhelp.desktop" ||
  falsch "desktop-file-validate"
grep -qx 'Exec=velmhelp %f' "$prefix/share/applications/org.velmoria.velmhelp.desktop" ||
  falsch "Exec=velmhelp %f fehlt"
grep -qx 'Categories=Game;StrategyGame;' "$prefix/share/applications/org.velmoria.velmhelp.desktop" ||
  falsch "Categories=Game;StrategyGame; fehlt"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.velmoria.velmhelp.metainfo.xml" \
  >"$tmp/appstream.txt" 2>&1 || { cat "$tmp/appstream.txt" >&2; falsch "appstreamcli validate"; }
grep -q "version=\"$version\"" "$prefix/share/metainfo/org.velmoria.velmhelp.metainfo.xml" ||
  falsch "metainfo nennt die Version $version nicht"
xmllint_ok=1
command -v xmllint >/dev/null && { xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/org.velmoria.velmhelp.svg" || xmllint_ok=0; }
[ "$xmllint_ok" = 1 ] || falsch "das Symbol ist kein gültiges XML"
warnungen=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/velmhelp-cli.1.gz" 2>&1 >/dev/null || echo "man gescheitert")
[ -z "$warnungen" ] || falsch "Handbuchseite: $warnungen"

# The installed programs. Their settings and home are the test's own.
export HOME=$tmp/heim XDG_CONFIG_HOME=$tmp/konfig QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY

"$prefix/bin/velmhelp-cli" --help >"$tmp/hilfe.txt" || falsch "velmhelp-cli --help: Status $?"
grep -q '^Aufruf: velmhelp-cli' "$tmp/hilfe.txt" || falsch "velmhelp-cli --help: keine Hilfe"
[ "$("$prefix/bin/velmhelp" --version)" = "velmhelp $version" ] || falsch "velmhelp --version"
[ "$("$prefix/bin/velmhelp-cli" --version)" = "velmhelp-cli $version" ] ||
  falsch "velmhelp-cli --version"

welt=$tmp/welt
cp -r "$prefix/share/velmhelp/beispiel" "$welt"
"$prefix/bin/velmhelp-cli" -C "$welt" armeen >"$tmp/armeen.txt" || falsch "velmhelp-cli armeen"
grep -q '^Eigene Armeen: [1-9]' "$tmp/armeen.txt" || falsch "velmhelp-cli armeen: keine Armeen"

# Waits (at most 20 s: sanitizer builds start slowly) until the program holds the folder's lock.
sperre_abwarten() {
  local i
  for i in $(seq 100); do
    [ "$(cat "$1/VelmHelp.lck" 2>/dev/null)" = "$2" ] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
stand() { (cd "$1" && find . -mindepth 1 -printf '%p %s %T@\n' | sort); }
vorher=$(stand "$welt")
"$prefix/bin/velmhelp" "$welt" >"$tmp/gui.txt" 2>&1 &
pid=$!
pids+=("$pid")
sperre_abwarten "$welt" "$pid" || falsch "velmhelp hält die Sperre von $welt nicht"
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  falsch "velmhelp hat sich nach dem Start beendet:"
  cat "$tmp/gui.txt" >&2
else
  # A writing command of the command-line program is refused while the window program runs.
  "$prefix/bin/velmhelp-cli" -C "$welt" rueckgaengig >/dev/null 2>"$tmp/sperre.txt" || true
  grep -q "von Prozess $pid" "$tmp/sperre.txt" ||
    falsch "velmhelp-cli rueckgaengig sieht die Sperre nicht: $(cat "$tmp/sperre.txt")"
  kill -TERM "$pid"
  wait "$pid" || true
fi
nachher=$(stand "$welt" | grep -v '^\./VelmHelp\.lck ')
[ "$nachher" = "$vorher" ] || {
  falsch "velmhelp hat die Welt verändert:"
  diff <(echo "$vorher") <(echo "$nachher") >&2 || true
}
grep -qx "LetzterOrdner=$welt" "$XDG_CONFIG_HOME/velmhelp/velmhelp.ini" ||
  falsch "der Weltordner ist nicht in der Benutzerkonfiguration gemerkt"

# Without a folder, in a world's folder: that world is opened at once (its lock shows it).
welt2=$tmp/welt2
cp -r "$prefix/share/velmhelp/beispiel" "$welt2"
(cd "$welt2" && exec "$prefix/bin/velmhelp") >"$tmp/gui2.txt" 2>&1 &
pid=$!
pids+=("$pid")
sperre_abwarten "$welt2" "$pid" ||
  falsch "velmhelp ohne Ordner hat die Welt des aktuellen Ordners nicht geöffnet: $(cat "$tmp/gui2.txt")"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

# Without a folder, in a folder without a world: the start question waits, nothing is written.
leer=$tmp/leer
mkdir -p "$leer"
rm -rf "$XDG_CONFIG_HOME"/velmhelp
(cd "$leer" && exec "$prefix/bin/velmhelp") >"$tmp/start.txt" 2>&1 &
pid=$!
pids+=("$pid")
sleep 2
kill -0 "$pid" 2>/dev/null || { falsch "velmhelp ohne Ordner wartet nicht auf die Wahl:"; cat "$tmp/start.txt" >&2; }
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -z "$(ls -A "$leer")" ] || falsch "velmhelp ohne Ordner hat in $leer geschrieben: $(ls -A "$leer")"
[ ! -e "$XDG_CONFIG_HOME/velmhelp" ] || falsch "velmhelp ohne Ordner hat die Konfiguration geschrieben"

[ "$fehler" = 0 ] && echo "Installation geprüft: $prefix"
exit "$fehler"
