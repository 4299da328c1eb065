// The map in memory (8 bytes a field), field access by map coordinates, loading and saving a world.
#include "world/ChgKarte.h"

#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgReiche.h"
#include "world/ImportMap.h"
#include "world/StartDateien.h"
#include "world/WeltZustand.h"

#include <algorithm>
#include <new>
#include <vector>

KarteZustand* gebundeneKarte = nullptr;

namespace {
KarteZustand& K() {
    return AktKarte();
}
} // namespace

void LogFeldZugriff(const char* name, int32_t x, int32_t y, const TFeld& f) {
    constexpr uint8_t q = LogQuelle::ChgKarte;
    if (!LogAktiv(q)) return;
    Log(q, name);
    LogStr(q, "mapX :");
    LogInt(q, x);
    LogNewLine(q);
    LogStr(q, "mapY :");
    LogInt(q, y);
    LogNewLine(q);
    LogFeld(q, f);
}

bool InitKarte(int32_t n) {
    Log(LogQuelle::ChgKarte, "InitKarte");
    if (n < 0) return false;
    // A map without fields, or one larger than memory is given for, is a fatal error; the map in
    // memory stays as it was.
    std::unique_ptr<uint64_t[]> neu;
    if (n > 0 && n <= MaxFelder) neu.reset(new (std::nothrow) uint64_t[static_cast<size_t>(n)]);
    if (!neu) {
        FatalError(Fatal::ZuWenigSpeicher);
        return false;
    }
    ClrKarte();
    ++AktDienste().kartenAnlagen;
    K().FeldAnzahl = n;
    K().speicher = std::move(neu);
    std::fill(K().speicher.get(), K().speicher.get() + n, PackFeld(UnbekanntFeld));
    return true;
}

void ClrKarte() {
    Log(LogQuelle::ChgKarte, "ClrKarte");
    K().speicher.reset();
    K().FeldAnzahl = 0;
}

bool InitWelt(int32_t breite, int32_t hoehe) {
    TWelt& w = K().welten[1];
    w.Nr = 1;
    w.Name = "Welt1";
    w.Breite = breite;
    w.Hoehe = hoehe;
    w.Start = 0; // the one world starts at storage index 0
    TFeld eis = UnbekanntFeld;
    eis.Gelaende = Gel::Eis;
    eis.Hoehe = 0;
    TFeld see = UnbekanntFeld;
    see.Gelaende = Gel::Tiefsee;
    see.Hoehe = 0;
    if (LogAktiv(LogQuelle::ChgKarte)) {
        // Field by field, so that the log shows every field set.
        for (int32_t x = 0; x < breite; ++x) {
            SetOFeld(x, 0, eis);
            SetOFeld(x, hoehe - 1, eis);
            for (int32_t y = 1; y <= hoehe - 2; ++y) SetOFeld(x, y, see);
        }
        return true;
    }
    // The same fields row by row, straight into the storage: row y begins at index y * breite.
    if (breite <= 0 || hoehe <= 0) return true;
    KarteZustand& k = K();
    k.KarteGeaendert = true;
    if (!k.speicher) return true;
    const uint64_t eisWort = PackFeld(eis), seeWort = PackFeld(see);
    for (int64_t y = 0; y < hoehe; ++y) {
        const int64_t von = y * breite;
        if (von >= k.FeldAnzahl) break;
        const int64_t bis = std::min<int64_t>(von + breite, k.FeldAnzahl);
        std::fill(k.speicher.get() + von, k.speicher.get() + bis,
                  y == 0 || y == hoehe - 1 ? eisWort : seeWort);
    }
    return true;
}

int KartenFormat(const std::string& dateiName) {
    if (!DateiExistiert(dateiName)) return 4;
    char sig[4] = {};
    bool gelesen;
    {
        LeseDatei f(dateiName);
        // A map that is there but cannot be opened is no unknown format: the start names it.
        if (!f.Offen()) {
            Wirf(f.Fehler());
            return 2;
        }
        gelesen = f.Lesen(sig, 4);
    }
    IOResult(); // a short file is simply of unknown format
    if (!gelesen) return 2;
    std::string s(sig, 4);
    if (s == "MT11") return 0;
    if (s == "V2.0") return 1;
    if (s == "CF01") return 3;
    return 2;
}

bool LoadKarte(const std::string& name) {
    int k = KartenFormat(name + ".map");
    if (Geworfen()) return false;
    if (k == 1) {
        ClrBauwerke();
        // The buildings marked on the map are registered only where no building file replaces
        // them: where the load stops before that file, or the file is missing or does not open.
        // With the log of the map or of the buildings open they are registered as they are read,
        // so that the log shows every step.
        std::vector<KartenBauwerk> ausKarte;
        const bool merken = !LogAktiv(LogQuelle::ChgKarte) && !LogAktiv(LogQuelle::ChgBauwerke);
        bool ok = merken ? LoadKarteVelm(name, ausKarte) : LoadKarteVelm(name);
        if (Geworfen() || FatalAnstehend()) {
            KartenBauwerkeEintragen(ausKarte);
            return false;
        }
        LoadReiche(name);
        // A failed StartLaden has not changed the home position yet; a successful one may have,
        // and the buildings registered so far are made relative to it again.
        if (!StartLaden()) {
            KartenBauwerkeEintragen(ausKarte);
            return false;
        }
        MacheBauwerkeRelativ();
        bool geoeffnet = false;
        const bool geladen = LoadBauwerke(name, geoeffnet);
        if (!geoeffnet) KartenBauwerkeEintragen(ausKarte);
        // Without a building file the map's own buildings stay; only a file that fails counts.
        if (!geladen && Geworfen()) return false;
        K().KarteGeaendert = false;
        return ok;
    }
    if (k == 4) {
        if (!InitKarte(5000) || !InitWelt(100, 50)) return false;
        K().WeltAnzahl = 1;
        // The other files of a world whose map is missing belong to that map: they are not read
        // into the new empty world, and so they are never written over.
        for (const char* endung : {".geb", ".rch", ".vtr"})
            if (DateiExistiert(name + endung)) AktDienste().ungelesen.insert(name + endung);
        return true;
    }
    ErrorBox(W("Dieses Format wird nicht unterstützt!"));
    return false;
}

bool SaveKarte(const std::string& name) {
    Log(LogQuelle::ChgKarte, "SaveKarte");
    if (!WriteKarte(name) || Geworfen()) return false;
    if (!SaveBauwerke(name) || Geworfen()) return false;
    if (!SaveReiche(name)) return false;
    K().KarteGeaendert = false;
    return true;
}

bool LoescheHelpInfo() {
    constexpr uint64_t maske = HelpInfoMaske;
    // One pass without a branch per field (the evaluation clears the whole map every week).
    uint64_t gesetzt = 0;
    uint64_t* w = K().speicher.get();
    const size_t n = w && K().FeldAnzahl > 0 ? static_cast<size_t>(K().FeldAnzahl) : 0;
    for (size_t i = 0; i < n; ++i) {
        gesetzt |= w[i];
        w[i] &= ~maske;
    }
    const bool geaendert = (gesetzt & maske) != 0;
    if (geaendert) K().KarteGeaendert = true;
    return geaendert;
}

const TWelt& Welt1() {
    return K().welten[1];
}
bool KarteGeaendert() {
    return K().KarteGeaendert;
}
void SetKarteGeaendert(bool wert) {
    K().KarteGeaendert = wert;
}
