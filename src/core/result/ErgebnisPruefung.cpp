// Before an evaluation changes anything: is the file a turn result, of this realm, and newer?
#include "result/ErgebnisPruefung.h"

#include "tools/StringTool.h"

#include "world/Domaene.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// The line [anfang, ende) of the data holds the needle.
bool Enthaelt(const char* anfang, const char* ende, const char* nadel) {
    const size_t n = std::strlen(nadel);
    return std::search(anfang, ende, nadel, nadel + n) != ende;
}

// The first word is passed over, then the number is read, as the header readers do.
int32_t ZahlNachWort(const char* anfang, const char* ende) {
    std::string zeile(anfang, ende);
    bool err = false;
    std::string wort;
    ReadWord(zeile, err, wort);
    err = false;
    const int32_t zahl = ReadInt(zeile, err);
    return err ? 0 : zahl;
}
} // namespace

ErgebnisKopf LeseErgebnisKopf(std::string_view daten) {
    ErgebnisKopf kopf;
    const char* p = daten.data();
    const char* ende = p + daten.size();
    while (p < ende && !kopf.spielzugZeile) {
        const char* nl = std::find(p, ende, '\n');
        const char* zeilenEnde = nl;
        if (zeilenEnde > p && zeilenEnde[-1] == '\r') --zeilenEnde;
        if (Enthaelt(p, zeilenEnde, "Spielzug:")) {
            kopf.spielzugZeile = true;
            kopf.spielzug = ZahlNachWort(p, zeilenEnde);
        } else if (!kopf.reichZeile && Enthaelt(p, zeilenEnde, "Reich ")) {
            kopf.reichZeile = true;
            kopf.reich = ZahlNachWort(p, zeilenEnde);
        }
        p = nl == ende ? ende : nl + 1;
    }
    return kopf;
}

std::string ErgebnisAblehnung(const std::string& datei, const ErgebnisKopf& kopf,
                              int32_t eigenesReich) {
    if (!kopf.spielzugZeile)
        return datei + " ist kein Spielergebnis: die Zeile \"Spielzug:\" fehlt.";
    if (!kopf.reichZeile)
        return datei + " ist kein Spielergebnis: die Zeile \"Reich\" vor \"Spielzug:\" fehlt.";
    if (eigenesReich > 0 && kopf.reich != eigenesReich)
        return datei + " ist das Ergebnis von Reich " + std::to_string(kopf.reich) +
               ", dies ist Reich " + std::to_string(eigenesReich) + ".";
    return std::string();
}

std::string AelteresErgebnisFrage(const std::string& datei, int32_t zug, int32_t letzterZug) {
    return datei + " ist Zug " + std::to_string(zug) + ", ausgewertet ist schon Zug " +
           std::to_string(letzterZug) + ". Trotzdem auswerten?";
}

namespace {

std::string Zahl(size_t n) {
    return std::to_string(n);
}

// The lines of a text, each without its line end (LF, and a CR before it), numbered from 1.
class ZeilenLeser {
public:
    explicit ZeilenLeser(std::string_view daten) : rest_(daten) {}
    bool Naechste(std::string_view& zeile) {
        if (rest_.empty()) return false;
        const size_t lf = rest_.find('\n');
        zeile = rest_.substr(0, lf);
        rest_.remove_prefix(lf == std::string_view::npos ? rest_.size() : lf + 1);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        ++nummer_;
        return true;
    }
    size_t Nummer() const { return nummer_; }

private:
    std::string_view rest_;
    size_t nummer_ = 0;
};

// The line, as the line reader delivers it (DOS letters as Windows letters), begins with /
// contains the Windows code page text.
bool BeginntMit(std::string_view zeile, const std::string& text) {
    if (zeile.size() < text.size()) return false;
    const unsigned char* tab = DosToWinTabelle();
    for (size_t i = 0; i < text.size(); ++i)
        if (tab[static_cast<unsigned char>(zeile[i])] != static_cast<unsigned char>(text[i]))
            return false;
    return true;
}

bool Hat(std::string_view zeile, std::string_view text) {
    return zeile.find(text) != std::string_view::npos;
}

// The first line of a text stored as UTF-8 or UTF-16 rather than in a single-byte code page
// (0 when it is not): a byte order mark, or a text whose bytes above 127 all form valid UTF-8
// sequences, at least one of them. A text of the game's code page with even one DOS letter is
// no valid UTF-8: its letters 0x81 .. 0x9A stand alone, and 0xE1 (ß) before a plain letter.
struct Codeseite {
    size_t zeile = 0;
    bool utf16 = false;
};

bool Utf16(std::string_view d) {
    return d.size() >= 2 &&
           ((d[0] == '\xFF' && d[1] == '\xFE') || (d[0] == '\xFE' && d[1] == '\xFF'));
}

Codeseite FremdeCodeseite(std::string_view d) {
    Codeseite c;
    if (Utf16(d)) {
        c.zeile = 1;
        c.utf16 = true;
        return c;
    }
    if (d.size() >= 3 && d.substr(0, 3) == "\xEF\xBB\xBF") {
        c.zeile = 1;
        return c;
    }
    size_t zeile = 1, erste = 0;
    for (size_t i = 0; i < d.size();) {
        const auto b = static_cast<unsigned char>(d[i]);
        if (b < 0x80) {
            if (b == '\n') ++zeile;
            ++i;
            continue;
        }
        size_t folgen;
        uint32_t min;
        if (b >= 0xC2 && b <= 0xDF) {
            folgen = 1;
            min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            folgen = 2;
            min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            folgen = 3;
            min = 0x10000;
        } else {
            return Codeseite{};
        }
        if (i + folgen >= d.size()) return Codeseite{};
        uint32_t wert = b & (0x3Fu >> folgen);
        for (size_t k = 1; k <= folgen; ++k) {
            const auto f = static_cast<unsigned char>(d[i + k]);
            if ((f & 0xC0) != 0x80) return Codeseite{};
            wert = (wert << 6) | (f & 0x3Fu);
        }
        if (wert < min || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return Codeseite{};
        if (erste == 0) erste = zeile;
        i += folgen + 1;
    }
    c.zeile = erste;
    return c;
}

std::string CodeseitenAblehnung(const std::string& datei, const Codeseite& c) {
    return datei + W(" ist nicht in der Codeseite des Spiels gespeichert, sondern in ") +
           (c.utf16 ? "UTF-16" : "UTF-8") + " (zuerst in Zeile " + Zahl(c.zeile) +
           W("): Umlaute und Überschriften würden falsch gelesen. Bitte die Datei so auswerten, "
             "wie das Spiel sie geschickt hat.");
}

// A whole number of the line that no 32-bit reader can hold; "" when there is none. A number is
// a run of digits that does not stand inside a word (where no reader takes it), with the "-"
// right before it.
std::string ZuGrosseZahl(std::string_view zeile) {
    auto buchstabe = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               static_cast<unsigned char>(c) >= 0x80;
    };
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 0; i < zeile.size(); ++i) {
        if (!ziffer(zeile[i]) || (i > 0 && (ziffer(zeile[i - 1]) || buchstabe(zeile[i - 1]))))
            continue;
        const bool minus = i > 0 && zeile[i - 1] == '-';
        size_t ende = i;
        uint64_t wert = 0;
        while (ende < zeile.size() && ziffer(zeile[ende])) {
            wert = std::min<uint64_t>(wert * 10 + static_cast<uint64_t>(zeile[ende] - '0'),
                                      uint64_t{1} << 40);
            ++ende;
        }
        const uint64_t grenze = minus ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
        if (wert > grenze) {
            std::string text(zeile.substr(minus ? i - 1 : i, ende - i + (minus ? 1 : 0)));
            if (text.size() > 24) text = text.substr(0, 20) + "...";
            return text;
        }
        i = ende;
    }
    return std::string();
}

// One part of a turn the text must hold, in this order; each is found as the readers find it
// (a line that contains it, from the line where the part before it was found).
struct Teil {
    std::string suche;
    std::string name;
};

const std::vector<Teil>& ZugTeile() {
    static const std::vector<Teil> teile = [] {
        std::vector<Teil> t{{"Start Armeen", "\"Start Armeen:\""},
                            {"Ende Armeen", "\"Ende Armeen\""}};
        for (int w = ErsteZugWoche; w <= LetzteZugWoche; ++w) {
            char marke[8];
            std::snprintf(marke, sizeof marke, "W%02d ;", w);
            const std::string woche = " der Woche " + std::to_string(w);
            t.push_back({marke, "die Woche " + std::to_string(w) + " (\"" + marke + "\")"});
            t.push_back({"Ereignisse:", "\"Ereignisse:\"" + woche});
            t.push_back({"Sichtungen:", "\"Sichtungen:\"" + woche});
            t.push_back({"Sicht Ende", "\"Sicht Ende\"" + woche});
        }
        return t;
    }();
    return teile;
}

} // namespace

std::string ErgebnisTextAblehnung(const std::string& datei, std::string_view daten) {
    const Codeseite codeseite = FremdeCodeseite(daten);
    if (codeseite.zeile > 0) return CodeseitenAblehnung(datei, codeseite);

    static const std::string nachrichtAnfang = "Nachricht v", nachrichtEnde = "Nachricht Ende",
                             geruechtAnfang = W("Gerüchteküche:"), geruechtEnde = W("Gerücht Ende");
    const std::vector<Teil>& teile = ZugTeile();
    size_t teil = 0;
    size_t gefundenIn = 0;
    // After the weeks: a revolt (from "Revolte!!!" to its end, or to the sightings on own
    // territory, where its reader stops too), messages and rumours, each to its end line.
    enum class Block { Keiner, Revolte, Nachricht, Geruecht } block = Block::Keiner;
    bool revolteGeprueft = false;
    size_t blockAnfang = 0;

    ZeilenLeser leser(daten);
    std::string_view zeile;
    while (leser.Naechste(zeile)) {
        const size_t nr = leser.Nummer();
        if (teil < teile.size()) {
            while (teil < teile.size() && Hat(zeile, teile[teil].suche)) {
                ++teil;
                gefundenIn = nr;
            }
        } else if (gefundenIn < nr) {
            switch (block) {
            case Block::Keiner:
                if (!revolteGeprueft && Hat(zeile, "Sichtungen auf eigenem")) {
                    revolteGeprueft = true;
                } else if (!revolteGeprueft && Hat(zeile, "Revolte!!!")) {
                    revolteGeprueft = true;
                    block = Block::Revolte;
                    blockAnfang = nr;
                } else if (BeginntMit(zeile, nachrichtAnfang)) {
                    block = Block::Nachricht;
                    blockAnfang = nr;
                } else if (BeginntMit(zeile, geruechtAnfang)) {
                    block = Block::Geruecht;
                    blockAnfang = nr;
                }
                break;
            case Block::Revolte:
                if (Hat(zeile, "Revolte Ende") || Hat(zeile, "Sichtungen auf eigenem"))
                    block = Block::Keiner;
                break;
            case Block::Nachricht:
                if (BeginntMit(zeile, nachrichtEnde)) block = Block::Keiner;
                continue; // a message's text is the players' own: its numbers are no data
            case Block::Geruecht:
                if (BeginntMit(zeile, geruechtEnde)) block = Block::Keiner;
                continue;
            }
        }
        // The player's name on the realm line is no data either.
        const std::string zahl = ZuGrosseZahl(zeile.substr(0, zeile.find("Spieler:")));
        if (!zahl.empty())
            return datei + ", Zeile " + Zahl(nr) + ": die Zahl " + zahl +
                   (zahl[0] == '-' ? W(" ist zu klein (mindestens -2147483648)")
                                   : W(" ist zu groß (höchstens 2147483647)")) +
                   ". Das Ergebnis wird nicht ausgewertet.";
    }
    const size_t letzte = leser.Nummer();
    auto unvollstaendig = [&](size_t nach, const std::string& was) {
        return datei + W(" ist unvollständig: ") +
               (nach > 0 ? "nach Zeile " + Zahl(nach) + " fehlt " : std::string()) + was +
               (nach > 0 ? std::string() : std::string(" fehlt")) + "; die Datei endet mit Zeile " +
               Zahl(letzte) + ". Das Ergebnis wird nicht ausgewertet.";
    };
    if (teil < teile.size()) return unvollstaendig(gefundenIn, teile[teil].name);
    switch (block) {
    case Block::Revolte:
        return unvollstaendig(blockAnfang, "\"Revolte Ende\"");
    case Block::Nachricht:
        return unvollstaendig(blockAnfang, "\"Nachricht Ende\"");
    case Block::Geruecht:
        return unvollstaendig(blockAnfang, W("\"Gerücht Ende\""));
    case Block::Keiner:
        break;
    }
    return std::string();
}

std::string ErgebnisAblehnung(const std::string& datei, std::string_view daten,
                              const ErgebnisKopf& kopf, int32_t eigenesReich) {
    // A text in UTF-16 has no header line a byte search can find: its code page is the reason.
    if (Utf16(daten)) return CodeseitenAblehnung(datei, Codeseite{1, true});
    const std::string kopfAblehnung = ErgebnisAblehnung(datei, kopf, eigenesReich);
    if (!kopfAblehnung.empty()) return kopfAblehnung;
    return ErgebnisTextAblehnung(datei, daten);
}
