// Messages and rumours of a result (the store NACHRICH.DAT), realm names, culture file names.
//
// NACHRICH.DAT is a line file of entries: a header line "#$N<realm>,<k>" (private message),
// "#$A<realm>,<k>" (message to all) or "#$G<k>" (rumour), followed by the entry's text lines.
// Text lines are stored through AlsTextZeile, so a line of the result that itself begins with
// "#$" can neither start nor end an entry when it is read back.
#include "result/Nachrichten.h"

#include "result/Ergebnis.h"
#include "tools/Datei.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgReiche.h"

#include <array>
#include <cstdint>

const char* const NachrichtenDatei = "NACHRICH.DAT";

namespace {

constexpr int32_t MaxAbsender = 100;
constexpr size_t MaxNamensLaenge = 60;
const char* const ReicheDatei = "Reiche.txt";

bool BeginntMit(const std::string& s, const std::string& p) {
    return s.compare(0, p.size(), p) == 0;
}

// Reads a realm number as ReadInt does, except that a number with more digits than any realm
// has stays out of range instead of wrapping around into the realm numbers.
int64_t LeseReichNummer(std::string& s, bool& err) {
    SkipBlanks(s);
    size_t i = 0;
    bool negativ = false;
    if (i < s.size() && s[i] == '-') {
        negativ = true;
        ++i;
    }
    const size_t ziffernStart = i;
    int64_t wert = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        if (wert < 1000000) wert = wert * 10 + (s[i] - '0');
    if (i == ziffernStart && !negativ) {
        err = true;
        return 0;
    }
    err = false;
    s.erase(0, i);
    SkipBlanks(s);
    return negativ ? -wert : wert;
}

// The sender of a message header line: the number after "Reich", 0 without it.
int64_t Absender(const std::string& kopfZeile) {
    std::string rest;
    if (!ExtractAfter("Reich", kopfZeile, rest)) return 0;
    bool err = false;
    int64_t nr = LeseReichNummer(rest, err);
    return err ? 0 : nr;
}

// "n" followed by realm "-" count "n" for every realm that sent at least one message.
std::string Index(const std::array<int32_t, MaxAbsender + 1>& zaehler) {
    std::string index = "n";
    for (size_t r = 0; r < zaehler.size(); ++r)
        if (zaehler[r] > 0) index += std::to_string(r) + "-" + std::to_string(zaehler[r]) + "n";
    return index;
}

// The text lines of the entry with this header; false (and zeilen unchanged) when there is none.
bool ZeigeEintrag(const std::string& kopf, std::vector<std::string>& zeilen) {
    const std::string* text = nullptr;
    if (const int nr = LeseGemerkt(NachrichtenDatei, MaxSpeicherGroesse, text))
        MerkeLeseFehler(nr, NachrichtenDatei);
    std::string zeile;
    size_t pos = 0;
    bool gefunden = false;
    while (!gefunden && text && NaechsteZeile(*text, pos, zeile)) gefunden = zeile == kopf;
    if (gefunden) {
        zeilen.clear();
        while (NaechsteZeile(*text, pos, zeile) && !IstSteuerZeile(zeile))
            zeilen.push_back(AusTextZeile(zeile));
    }
    IOCheck();
    return gefunden;
}

} // namespace

void LeseNachrichten(TErgebnisText& t) {
    static const std::string NachrichtAnfang = "Nachricht v";
    static const std::string NachrichtEnde = "Nachricht Ende";
    static const std::string GeruechtAnfang = W("Gerüchteküche:");
    static const std::string GeruechtEnde = W("Gerücht Ende");

    enum class Zustand { Aussen, Nachricht, Geruecht };

    std::array<int32_t, MaxAbsender + 1> privat{};
    std::array<int32_t, MaxAbsender + 1> anAlle{};
    int32_t geruechte = 0;
    Zustand zustand = Zustand::Aussen;

    SchreibDatei f(NachrichtenDatei);
    do {
        const std::string zeile = LeseZeile(t);
        switch (zustand) {
        case Zustand::Aussen:
            if (BeginntMit(zeile, NachrichtAnfang)) {
                const int64_t nr = Absender(zeile);
                // The index and the viewers know the realms 0..100 only. A message from a
                // sender outside them is filed under realm 0, and its header line is kept as
                // its first text line so that the sender it names is still to be read.
                const bool imBereich = nr >= 0 && nr <= MaxAbsender;
                const size_t absender = imBereich ? static_cast<size_t>(nr) : 0;
                const bool alle = zeile.find("alle") != std::string::npos;
                int32_t& k = alle ? anAlle[absender] : privat[absender];
                ++k;
                f.SchreibeZeile((alle ? "#$A" : "#$N") + std::to_string(absender) + "," +
                                std::to_string(k));
                if (!imBereich) f.SchreibeZeile(AlsTextZeile(zeile));
                zustand = Zustand::Nachricht;
            } else if (BeginntMit(zeile, GeruechtAnfang)) {
                ++geruechte;
                f.SchreibeZeile("#$G" + std::to_string(geruechte));
                zustand = Zustand::Geruecht;
            }
            break;
        case Zustand::Nachricht:
            if (BeginntMit(zeile, NachrichtEnde))
                zustand = Zustand::Aussen;
            else
                f.SchreibeZeile(AlsTextZeile(zeile));
            break;
        case Zustand::Geruecht:
            if (BeginntMit(zeile, GeruechtEnde))
                zustand = Zustand::Aussen;
            else
                f.SchreibeZeile(AlsTextZeile(zeile));
            break;
        }
    } while (!TextEnde(t));
    f.Schliessen();
    IOCheck();

    SetzeWert("NACHRICHTEN", Index(privat));
    SetzeWert("AN_ALLE", Index(anAlle));
    SetzeWert(W("GERÜCHTE"), std::to_string(geruechte));
}

bool ZeigeNachricht(int absender, int k, bool anAlle, std::vector<std::string>& zeilen) {
    const std::string kopf =
        (anAlle ? "#$A" : "#$N") + std::to_string(absender) + "," + std::to_string(k);
    return ZeigeEintrag(kopf, zeilen);
}

bool ZeigeGeruecht(int k, std::vector<std::string>& zeilen) {
    return ZeigeEintrag("#$G" + std::to_string(k), zeilen);
}

void LeseReiche() {
    if (!DateiExistiert(ReicheDatei)) return;
    LeseDatei f(ReicheDatei);
    std::string zeile;
    while (f.Offen() && f.LeseZeile(zeile)) {
        if (zeile.empty()) continue;
        zeile = DosToWin(zeile);
        std::string rest;
        if (!ExtractAfter("Reich", zeile, rest)) continue;
        bool err = false;
        const int64_t nr = LeseReichNummer(rest, err);
        if (err || rest.empty() || rest[0] != ':') continue;
        if (nr < 1 || nr > MaxReich) continue;
        rest.erase(0, 1);
        SkipBlanks(rest);
        const int32_t n = static_cast<int32_t>(nr);
        TReich& r = Reich(n);
        r.Nummer = n;
        r.Name = rest.substr(0, MaxNamensLaenge);
        if (n > ReichAnzahl()) ReichAnzahl() = n;
    }
    f.Schliessen();
    IOCheck();
}

std::string KulturDateiName(int reich) {
    return (reich < 10 ? "Kultur0" : "Kultur") + std::to_string(reich) + ".txt";
}
