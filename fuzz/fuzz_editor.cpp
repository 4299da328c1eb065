// Fuzzes the turn editor's work on its text without a window, on random text in memory: the
// positions that count a line break as CR LF there and back, the line, line number, line start
// and section at each position, the text search, the code page swap of the turn file, the full
// check against the line check, and the field each line names.
// Input: 2 bytes (week, search flags), then the text [TRENNER search text].
#include "FuzzRahmen.h"

#include "orders/SpielzugCheck.h"
#include "orders/SpielzugText.h"
#include "world/ChgArmee.h"

#include <cstring>

namespace {
// Longer texts only repeat what shorter ones reach, at quadratic cost for the position walk.
constexpr size_t MaxText = 2048;
constexpr size_t MaxMuster = 64;

// The world the lines name fields of, built once: it is only read.
void WeltEinmal() {
    static TestSitzung t;
    static const bool fertig = [] {
        t.Welt(40, 20, 7, 10, 6);
        TBauwerk burg;
        burg.Pos = Heimat();
        burg.Typ = Bau::Burg;
        burg.Name = "Heim";
        SetBauwerk(burg);
        return true;
    }();
    (void)fertig;
}

// The section a line switches to, by the rule the full check follows.
std::optional<Abschnitt> Marker(const std::string& zeile) {
    if (zeile.size() < 2 || zeile[0] != '$' || zeile[1] == '\0') return std::nullopt;
    const char* p = std::strchr(AbschnittZeichen, zeile[1]);
    if (!p) return std::nullopt;
    return AbschnittMitIndex(int(p - AbschnittZeichen));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse < 2 || groesse > MaxEingabe) return 0;
    WeltEinmal();
    const int woche = daten[0] % 16;
    const uint8_t flags = daten[1];
    const std::vector<std::string> teile = Teile(daten + 2, groesse - 2);
    // The text control holds LF line breaks only.
    std::string lf;
    for (char c : teile[0].substr(0, MaxText))
        if (c != '\r') lf += c;
    const int laenge = static_cast<int>(lf.size());

    const std::string crlf = MitCrLf(lf);
    const size_t umbrueche = size_t(std::count(lf.begin(), lf.end(), '\n'));
    Pruefe(crlf.size() == lf.size() + umbrueche, "MitCrLf does not add one CR per line break");
    const std::vector<std::string> zeilen = ZeilenVon(lf);
    Pruefe(lf.empty() == zeilen.empty(), "an empty text has lines or a text has none");
    std::string zusammen;
    for (size_t i = 0; i < zeilen.size(); ++i) zusammen += (i ? "\n" : "") + zeilen[i];
    Pruefe(zusammen == lf, "the lines do not make up the text");

    // Every position there and back; line number, line, line start and section at each.
    // Each rule walks the text, so long texts are sampled: every position of the first 32
    // characters, both sides of the first 16 line breaks, then about 32 evenly spread ones.
    const int schritt = 1 + laenge / 32;
    int vorher = -1, zeile = 0, anfang = 0;
    for (int p = 0; p <= laenge; ++p) {
        const bool anUmbruch =
            zeile < 16 && ((p > 0 && lf[p - 1] == '\n') || (p < laenge && lf[p] == '\n'));
        if (p >= 32 && p % schritt != 0 && !anUmbruch) {
            if (p < laenge && lf[p] == '\n') ++zeile, anfang = p + 1;
            continue;
        }
        const int c = NachCrLf(lf, p);
        Pruefe(c > vorher && c <= static_cast<int>(crlf.size()), "positions out of order");
        Pruefe(VonCrLf(lf, c) == p, "positions do not map back");
        vorher = c;
        Pruefe(ZeilenNummerBeiPosition(crlf, c) == zeile, "a position in another line");
        Pruefe(ZeilenAnfang(crlf, zeile) == NachCrLf(lf, anfang), "a line starts elsewhere");
        if (size_t(zeile) < zeilen.size())
            Pruefe(ZeileBeiPosition(crlf, c) == zeilen[zeile], "the line at a position differs");
        const int a = Index(AbschnittBeiPosition(crlf, c));
        Pruefe(a >= 0 && a < AbschnittAnzahl, "a section out of range");
        Pruefe(CrZwischen(crlf, 0, c) == (zeile > 0), "a CR between positions missed");
        if (p < laenge && lf[p] == '\n') {
            ++zeile;
            anfang = p + 1;
            // The CR of the line break still ends the line before it.
            Pruefe(VonCrLf(lf, c + 1) == p + 1, "the LF of a line break maps elsewhere");
        }
    }
    Pruefe(VonCrLf(lf, -5) == 0 && VonCrLf(lf, static_cast<int>(crlf.size()) + 5) == laenge,
           "positions beyond the text are not clamped");
    Pruefe(ZeileBeiPosition(crlf, -1).empty() &&
               ZeileBeiPosition(crlf, static_cast<int>(crlf.size()) + 1).empty(),
           "a line beyond the text");
    Pruefe(ZeilenAnfang(crlf, zeile + 1) == static_cast<int>(crlf.size()),
           "a line start beyond the last line");

    // The search: the first match at or after the start, whole words and case as asked.
    if (teile.size() > 1 && !teile[1].empty()) {
        // The search compares the pattern at every position: a long one costs its length times
        // the text and finds nothing a short one does not.
        const std::string muster = teile[1].substr(0, MaxMuster);
        const bool gross = flags & 1, wort = flags & 2;
        const int ab = (flags >> 2) % (static_cast<int>(crlf.size()) + 1);
        const int r = SucheText(crlf, muster, ab, gross, wort);
        Pruefe(r == -1 || (r >= ab && size_t(r) + muster.size() <= crlf.size()),
               "a match outside the text");
        if (gross && !wort) {
            const size_t soll = crlf.find(muster, size_t(ab));
            Pruefe(r == (soll == std::string::npos ? -1 : static_cast<int>(soll)),
                   "the search misses the first exact match");
        } else if (gross && r >= 0) {
            Pruefe(crlf.compare(size_t(r), muster.size(), muster) == 0,
                   "an exact match that differs");
        }
    }

    // The turn file's code page swap gives every byte back.
    Pruefe(SpielzugNachDos(SpielzugNachWin(teile[0])) == teile[0] &&
               SpielzugNachWin(SpielzugNachDos(teile[0])) == teile[0],
           "the code page swap loses bytes");

    // The full check walks the sections and checks each line as the line check does.
    const std::vector<PruefFehler> fehler = PruefeSpielzugAlle(zeilen);
    std::vector<PruefFehler> soll;
    Abschnitt abschnitt = Abschnitt::Unbekannt;
    std::string meldung;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        if (const auto m = Marker(zeilen[i])) abschnitt = *m;
        if (!CheckSpielzugZeile(abschnitt, zeilen[i], meldung)) {
            Pruefe(!meldung.empty(), "a fault without a message");
            soll.push_back({static_cast<int>(i), meldung});
        }
        // What a line names is a field of the map.
        if (const auto ziel = PositionDerZeile(abschnitt, zeilen[i], woche))
            Pruefe(HatFeld(ziel->pos), "a line names a field beside the map");
    }
    Pruefe(fehler.size() == soll.size(), "the full check and the line check disagree");
    for (size_t i = 0; i < fehler.size(); ++i)
        Pruefe(fehler[i].zeile == soll[i].zeile && fehler[i].meldung == soll[i].meldung,
               "the full check and the line check disagree on a line");
    const std::optional<PruefFehler> erster = PruefeSpielzug(zeilen);
    Pruefe(erster.has_value() != fehler.empty() && (!erster || erster->zeile == fehler[0].zeile),
           "first fault and all faults disagree");

    // The army lines the editor jumps to (each search walks the text: a designation named
    // again is looked for once).
    std::vector<TArmeeId> gesucht;
    for (size_t i = 0; i < zeilen.size() && i < 16; ++i) {
        std::string s = zeilen[i];
        if (!s.empty() && s[0] == '+') s.erase(0, 1);
        bool err = false;
        TArmeeId id;
        ReadArmeeId(s, err, id);
        if (err) continue;
        if (std::any_of(gesucht.begin(), gesucht.end(),
                        [&](const TArmeeId& g) { return CmpArmeeId(g, id) == 0; }))
            continue;
        gesucht.push_back(id);
        for (Abschnitt ab : {Abschnitt::Ruestung, Abschnitt::Armeen, Abschnitt::Bauwerke}) {
            const int p = FindeArmeeZeile(crlf, ab, id);
            Pruefe(p >= -1 && p < static_cast<int>(crlf.size()), "an army line outside the text");
            if (ab == Abschnitt::Bauwerke) Pruefe(p == -1, "an army line in section B");
        }
    }
    return 0;
}
