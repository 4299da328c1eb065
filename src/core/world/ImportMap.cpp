// The "V2.0" map file: big-endian runs of field records, with the buildings marked on the fields.
#include "world/ImportMap.h"

#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/WeltZustand.h"

#include <algorithm>
#include <cstring>
#include <endian.h>
#include <utility>
#include <vector>

namespace {
struct GelHoehe {
    uint8_t gelaende, hoehe;
};
// Terrain and height of the file's terrain codes 1..27 (index 0 unused).
constexpr GelHoehe KartenCode[28] = {{13, 8}, {0, 0},  {1, 0}, {4, 1},  {5, 1},  {12, 1}, {11, 1},
                                     {7, 1},  {10, 1}, {4, 2}, {5, 2},  {12, 2}, {11, 2}, {7, 2},
                                     {10, 2}, {4, 3},  {5, 3}, {12, 3}, {11, 3}, {7, 3},  {10, 3},
                                     {9, 2},  {8, 1},  {3, 0}, {2, 0},  {6, 1},  {6, 2},  {6, 3}};

constexpr int TypAusDatei[16] = {0, 2, 1, 3, 4, 9, 10, 5, 6, 7, 8, 0, 0, 0, 0, 0};
constexpr int DateiAusTyp[11] = {0, 2, 1, 3, 4, 7, 8, 9, 10, 5, 6};

// Big-endian numbers of an open file, read in blocks: one read for thousands of fields instead of
// two or three for each. A number cut off by the end of the file fails as the file's own read
// of it would (LesenHinterEnde).
class BlockLeser {
public:
    explicit BlockLeser(LeseDatei& f) : f_(f) {}
    bool LeseBE(uint32_t& wert) {
        if (ende_ - pos_ < 4 && !Nachladen()) return false;
        wert = BE(puffer_.data() + pos_);
        pos_ += 4;
        return true;
    }
    // Up to hoechstens whole records of two numbers that lie in the buffer one after the other:
    // how many (0 only when the file ends before the next whole record), their bytes at daten.
    size_t Records(const unsigned char*& daten, int64_t hoechstens) {
        if (ende_ - pos_ < 8) Fuellen();
        const size_t k = static_cast<size_t>(
            std::min<int64_t>(hoechstens, static_cast<int64_t>((ende_ - pos_) / 8)));
        daten = puffer_.data() + pos_;
        pos_ += 8 * k;
        return k;
    }
    static uint32_t BE(const unsigned char* b) {
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    }

private:
    void Fuellen() {
        const size_t rest = ende_ - pos_;
        std::memmove(puffer_.data(), puffer_.data() + pos_, rest);
        pos_ = 0;
        ende_ = rest + f_.LeseBis(puffer_.data() + rest, puffer_.size() - rest);
    }
    bool Nachladen() {
        Fuellen();
        if (ende_ >= 4) return true;
        pos_ = ende_ = 0;
        unsigned char nichts[4];
        f_.Lesen(nichts, sizeof nichts); // at the end: records the error
        return false;
    }
    LeseDatei& f_;
    std::vector<unsigned char> puffer_ = std::vector<unsigned char>(65536);
    size_t pos_ = 0, ende_ = 0;
};

// The storage word of a field record, as PackFeld(FeldAusRecord(a, b)) gives it, built from the
// record's bits directly: the map loader stores 80,000 fields and more without the field in
// between.
class SpeicherWoerter {
public:
    constexpr SpeicherWoerter() {
        for (int c = 0; c < 64; ++c) {
            const GelHoehe gh = KartenCode[c >= 1 && c <= 27 ? c : 0];
            gelaende_[c] = (uint32_t(gh.gelaende) & 0xFu) | ((uint32_t(gh.hoehe) & 0xFu) << 4);
        }
        constexpr int ertrag[8] = {100, 80, 60, 40, 20, 0, 100, 100};
        for (int c = 0; c < 8; ++c) ertrag_[c] = (uint32_t(ertrag[c]) & 0x7Fu) << 8;
    }
    uint64_t operator()(uint32_t a, uint32_t b) const {
        const uint32_t w0 = (uint32_t(TypAusDatei[b >> 28]) & 0xFu) | (((b >> 25) & 0x3u) << 4) |
                            (((a >> 18) & 0x3Fu) << 6) | (((a >> 6) & 0x3Fu) << 12) |
                            ((a & 0x3Fu) << 18) | (((a >> 12) & 0x3Fu) << 24);
        const uint32_t w1 = gelaende_[(b >> 16) & 0x3Fu] | ertrag_[(b >> 22) & 7u] |
                            (((a >> 24) & 0x7Fu) << 15) | ((b & 0xE0u) ? 1u << 25 : 0u);
        return (uint64_t(w1) << 32) | w0;
    }

private:
    uint32_t gelaende_[64] = {};
    uint32_t ertrag_[8] = {};
};
constexpr SpeicherWoerter SpeicherWort;

// The field record of a storage word, as FeldRecordAusFeld(UnpackFeld(wort)) gives it, built from
// the word's bits directly: the map writer converts every field of the map.
class RecordWoerter {
public:
    RecordWoerter() {
        for (int t = 0; t < 16; ++t) bau_[t] = uint32_t(DateiBauCodeVon(t)) << 28;
        for (int e = 0; e < 128; ++e) ertrag_[e] = uint32_t(ErtragCodeVon(e)) << 22;
        for (int g = 0; g < 16; ++g)
            for (int h = 0; h < 16; ++h)
                gelaende_[g | h << 4] =
                    uint32_t(KartenCodeVon(static_cast<uint8_t>(g), static_cast<uint8_t>(h))) << 16;
    }
    uint64_t operator()(uint64_t wort) const {
        const uint32_t w0 = static_cast<uint32_t>(wort);
        const uint32_t w1 = static_cast<uint32_t>(wort >> 32);
        const uint32_t a = ((w0 >> 18) & 0x3Fu) | (((w0 >> 12) & 0x3Fu) << 6) |
                           (((w0 >> 24) & 0x3Fu) << 12) | (((w0 >> 6) & 0x3Fu) << 18) |
                           (((w1 >> 15) & 0x7Fu) << 24);
        const uint32_t b = bau_[w0 & 0xFu] | (((w0 >> 4) & 0x3u) << 25) |
                           ertrag_[(w1 >> 8) & 0x7Fu] | gelaende_[w1 & 0xFFu] |
                           (((w1 >> 25) & 0x1u) << 5);
        return (uint64_t(a) << 32) | b;
    }

private:
    uint32_t bau_[16] = {};
    uint32_t ertrag_[128] = {};
    uint32_t gelaende_[256] = {};
};

// A building read from the map at p: the type and state of its field, everything else as
// LeerBauwerk.
void BauwerkAmFeld(TPosition p, uint8_t typ, uint8_t zustand) {
    // Only a building needs the field's own-realm coordinates.
    MakeRel(p);
    TBauwerk bau = LeerBauwerk;
    bau.Typ = typ;
    bau.Zustand = zustand;
    bau.Pos = p;
    SetBauwerk(std::move(bau));
}

void LogWert(const char* text, int32_t wert) {
    LogStr(LogQuelle::ImportMap, W(text));
    LogInt(LogQuelle::ImportMap, wert);
    LogNewLine(LogQuelle::ImportMap);
}
} // namespace

int KartenCodeVon(uint8_t gelaende, uint8_t hoehe) {
    if (gelaende == Gel::Unbekannt || hoehe > 3) return 0;
    for (int c = 1; c < 28; ++c)
        if (KartenCode[c].gelaende == gelaende && KartenCode[c].hoehe == hoehe) return c;
    return 0;
}

void GelaendeAusKartenCode(int code, uint8_t& gelaende, uint8_t& hoehe) {
    if (code < 1 || code > 27) code = 0;
    gelaende = KartenCode[code].gelaende;
    hoehe = KartenCode[code].hoehe;
}

int ErtragCodeVon(int ertrag) {
    if (ertrag <= 0) return 5;
    if (ertrag <= 20) return 4;
    if (ertrag <= 40) return 3;
    if (ertrag <= 60) return 2;
    if (ertrag <= 80) return 1;
    return 0;
}

int ErtragAusCode(int code) {
    static constexpr int werte[8] = {100, 80, 60, 40, 20, 0, 100, 100};
    return werte[code & 7];
}

int DateiBauCodeVon(int typ) {
    return typ >= 0 && typ < 11 ? DateiAusTyp[typ] : 0;
}
int BauTypAusDateiCode(int code) {
    return TypAusDatei[code & 15];
}

uint64_t FeldRecordAusWort(uint64_t wort) {
    static const RecordWoerter tabellen;
    return tabellen(wort);
}

uint64_t FeldRecordAusFeld(const TFeld& f) {
    uint32_t a = SeitenMaske(f.Wall) | (SeitenMaske(f.Bruecke) << 6) |
                 (SeitenMaske(f.Fluss) << 12) | (SeitenMaske(f.Strasse) << 18) |
                 ((uint32_t(f.Reich) & 0xFFu) << 24);
    uint32_t b = (uint32_t(DateiBauCodeVon(f.Bauwerk)) << 28) | (uint32_t(f.Zustand & 7u) << 25) |
                 (uint32_t(ErtragCodeVon(f.Ertrag)) << 22) |
                 (uint32_t(KartenCodeVon(f.Gelaende, f.Hoehe)) << 16) |
                 (uint32_t(f.Gesegnet ? 1u : 0u) << 5);
    return (uint64_t(a) << 32) | b;
}

TFeld FeldAusRecord(uint32_t a, uint32_t b) {
    TFeld f = UnbekanntFeld;
    f.Wall = SeitenAusMaske(a);
    f.Bruecke = SeitenAusMaske(a >> 6);
    f.Fluss = SeitenAusMaske(a >> 12);
    f.Strasse = SeitenAusMaske(a >> 18);
    f.Reich = static_cast<int32_t>(a >> 24);
    f.Gesegnet = (b & 0xE0u) ? 1 : 0;
    GelaendeAusKartenCode(static_cast<int>((b >> 16) & 0x3Fu), f.Gelaende, f.Hoehe);
    f.Ertrag = static_cast<uint8_t>(ErtragAusCode(static_cast<int>((b >> 22) & 7u)));
    f.Zustand = static_cast<uint8_t>((b >> 25) & 7u);
    f.Bauwerk = static_cast<uint8_t>(BauTypAusDateiCode(static_cast<int>(b >> 28)));
    return f;
}

namespace {
bool LadeKarteVelm(const std::string& name, std::vector<KartenBauwerk>* merken);
} // namespace

bool LoadKarteVelm(const std::string& name) {
    return LadeKarteVelm(name, nullptr);
}

bool LoadKarteVelm(const std::string& name, std::vector<KartenBauwerk>& merken) {
    return LadeKarteVelm(name, &merken);
}

void KartenBauwerkeEintragen(const std::vector<KartenBauwerk>& bauwerke) {
    TPosition p = KeinePos;
    p.Reich = AktWelt().programm.EigenesReich;
    for (const KartenBauwerk& b : bauwerke) {
        p.X = b.x;
        p.Y = b.y;
        BauwerkAmFeld(p, b.typ, b.zustand);
    }
}

namespace {
// Without merken the buildings are registered as they are read.
bool LadeKarteVelm(const std::string& name, std::vector<KartenBauwerk>* merken) {
    Log(LogQuelle::ImportMap, "LoadKarteVelm");
    const std::string dateiName = name + ".map";
    if (!DateiExistiert(dateiName)) return false;
    LeseDatei f(dateiName);
    char sig[4];
    if (!f.Lesen(sig, 4) || std::string(sig, 4) != "V2.0") {
        IOResult();
        return false;
    }
    AktWelt().karte.WeltAnzahl = 1;
    uint32_t roh;
    if (!f.LeseBE(roh)) {
        Wirf(f.Fehler());
        return false;
    }
    const int64_t h = static_cast<int32_t>(roh);
    // The log shows the sizes as 32-bit numbers, whatever the file claims.
    LogWert("Breite: ", static_cast<int32_t>(2u * roh));
    LogWert("Höhe  : ", static_cast<int32_t>(roh));
    LogWert("Größe : ", static_cast<int32_t>(2u * roh * roh));
    // No rows, or more fields than memory is given for: reported as too little memory, before
    // anything is allocated or any column is wrapped. With 1 <= h < 2^31 the products below
    // stay far inside 64 bits.
    if (h <= 0 || 2 * h * h > MaxFelder) {
        FatalError(Fatal::ZuWenigSpeicher);
        return false;
    }
    const int64_t w = 2 * h;
    const int64_t n = w * h;

    TPosition p = KeinePos;
    p.Reich = AktWelt().programm.EigenesReich;
    if (!InitKarte(static_cast<int32_t>(n)) ||
        !InitWelt(static_cast<int32_t>(w), static_cast<int32_t>(h)))
        return false;
    AktWelt().karte.welten[1].Name = ExtractName(dateiName);

    BlockLeser block(f);
    uint64_t* const speicher = AktWelt().karte.speicher.get();
    // With the map's log on every field goes through SetOFeld, which logs it; otherwise the
    // storage words are built from the records and stored directly (InitKarte made n of them).
    const bool feldweise = LogAktiv(LogQuelle::ChgKarte);
    // A building on the field at p: registered now, or kept for the caller.
    auto bauwerk = [&](uint8_t typ, uint8_t zustand) {
        if (merken)
            merken->push_back({p.X, p.Y, typ, zustand});
        else
            BauwerkAmFeld(p, typ, zustand);
    };
    // Stores the record (a, b) in the fields i .. bis-1, with its building on each of them.
    auto setzen = [&](uint32_t a, uint32_t b, int64_t i, int64_t bis) {
        if (feldweise) {
            const TFeld feld = FeldAusRecord(a, b);
            for (; i < bis; ++i) {
                p.X = static_cast<int32_t>(i % w);
                p.Y = static_cast<int32_t>(i / w);
                SetOFeld(p, feld);
                if (feld.Bauwerk != 0) bauwerk(feld.Bauwerk, feld.Zustand);
            }
            return;
        }
        std::fill(speicher + i, speicher + bis, SpeicherWort(a, b));
        const auto typ = static_cast<uint8_t>(BauTypAusDateiCode(static_cast<int>(b >> 28)));
        if (typ == 0) return;
        for (; i < bis; ++i) {
            p.X = static_cast<int32_t>(i % w);
            p.Y = static_cast<int32_t>(i / w);
            bauwerk(typ, static_cast<uint8_t>((b >> 25) & 7u));
        }
    };

    int64_t i = 0;
    while (i < n) {
        uint32_t zahl;
        if (!block.LeseBE(zahl)) {
            Wirf(f.Fehler());
            return false;
        }
        int64_t lauf = static_cast<int32_t>(zahl);
        if (lauf < 0) {
            uint32_t a, b;
            if (!block.LeseBE(a) || !block.LeseBE(b)) {
                Wirf(f.Fehler());
                return false;
            }
            const int64_t bis = std::min(n, i - lauf);
            setzen(a, b, i, bis);
            i = bis;
            continue;
        }
        // The records of a run, as many at a time as the buffer holds.
        for (const int64_t bis = std::min(n, i + lauf); i < bis;) {
            const unsigned char* daten;
            const size_t k = block.Records(daten, bis - i);
            if (k == 0) {
                uint32_t a, b; // the file ends inside the record: reading it raises the error
                if (!block.LeseBE(a) || !block.LeseBE(b)) {
                    Wirf(f.Fehler());
                    return false;
                }
                setzen(a, b, i, i + 1);
                ++i;
                continue;
            }
            for (size_t r = 0; r < k; ++r, ++i, daten += 8)
                setzen(BlockLeser::BE(daten), BlockLeser::BE(daten + 4), i, i + 1);
        }
    }
    return true;
}
} // namespace

bool WriteKarte(const std::string& name) {
    const int32_t h = Welt1().Hoehe;
    const int64_t breite = 2 * int64_t(h);
    const int64_t n = breite * h;
    // The whole file is built in memory first (12 bytes of head, 8 a field) and written at once.
    std::string daten(12 + 8 * static_cast<size_t>(n > 0 ? n : 0), '\0');
    auto putBE = [&daten](size_t stelle, uint32_t wert) {
        daten[stelle] = static_cast<char>(wert >> 24);
        daten[stelle + 1] = static_cast<char>(wert >> 16);
        daten[stelle + 2] = static_cast<char>(wert >> 8);
        daten[stelle + 3] = static_cast<char>(wert);
    };
    daten.replace(0, 4, "V2.0");
    putBE(4, static_cast<uint32_t>(h));
    putBE(8, static_cast<uint32_t>(n));
    // A record is its two words big-endian, A first: the eight bytes of rec big-endian, put in
    // one store.
    char* records = daten.data() + 12;
    auto putRecord = [records](int64_t i, uint64_t rec) {
        const uint64_t be = htobe64(rec);
        std::memcpy(records + 8 * static_cast<size_t>(i), &be, sizeof be);
    };
    const KarteZustand& k = AktKarte();
    // Fields are stored row by row from index 0. The map's log wants to see every field read, so
    // with it on each field goes through GetOFeld; otherwise the storage words are read directly,
    // and a word is converted only where it differs from the one before (unexplored land and open
    // sea are long runs of one word) straight from its bits. The help bits are no part of the
    // record.
    if (LogAktiv(LogQuelle::ChgKarte) || !k.speicher || Welt1().Start != 0 ||
        Welt1().Breite != breite || k.FeldAnzahl < n) {
        for (int64_t i = 0; i < n; ++i)
            putRecord(i, FeldRecordAusFeld(GetOFeld(static_cast<int32_t>(i % breite),
                                                    static_cast<int32_t>(i / breite))));
    } else {
        uint64_t vorher = 0, rec = 0;
        for (int64_t i = 0; i < n; ++i) {
            const uint64_t wort = k.speicher[static_cast<size_t>(i)] & ~HelpInfoMaske;
            if (i == 0 || wort != vorher) rec = FeldRecordAusWort(wort);
            vorher = wort;
            putRecord(i, rec);
        }
    }
    SchreibDatei f(name + ".map");
    f.Schreiben(daten);
    if (!f.Schliessen()) {
        Wirf(f.Fehler());
        return false;
    }
    return true;
}
