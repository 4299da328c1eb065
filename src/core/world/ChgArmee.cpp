// The army register: every known army with its strength and position for weeks 0..14, its file.
#include "world/ChgArmee.h"

#include "tools/Datei.h"
#include "tools/Dienste.h"
#include "tools/Schreibsatz.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/WeltZustand.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

const TArmee LeerArmee{};

namespace {
constexpr char Code1Tabelle[Code1Anzahl + 1] = "KRFSPZDHMV?";
constexpr char Code2Tabelle[Code2Anzahl + 1] = "LMSKHBEN?";

constexpr uint8_t Code1Joker = 10, Code2Joker = 8;
constexpr uint8_t Code1Schiff = 3, Code1Heer = 7, Code2See = 2;

ArmeenZustand& Z() {
    return AktWelt().armeen;
}

// The reference of the head node; 0 when the register is empty.
ArmeeRef KopfRef(const ArmeenZustand& z) {
    return z.knoten.empty() ? 0 : z.basis + z.knoten.size() - 1;
}

// The node a reference stands for, or nullptr when it names no node of the register (none,
// made up, or from before the last ClrArmeen).
TArmee* Knoten(ArmeenZustand& z, ArmeeRef ref) {
    if (ref < z.basis || ref - z.basis >= z.knoten.size()) return nullptr;
    return &z.knoten[static_cast<size_t>(ref - z.basis)];
}

// Among the nodes of a designation the one nearest the head has the highest reference: nodes
// are only ever put at the head, and sorting moves records, never nodes.
ArmeeRef SucheRef(ArmeenZustand& z, const TArmeeId& id) {
    const ArmeeRef* ref = z.nachId.Finde(id);
    return ref ? *ref : 0;
}

void IndexDazu(ArmeenZustand& z, const TArmeeId& id, ArmeeRef ref) {
    auto [platz, neu] = z.nachId.Dazu(id, ref);
    if (neu) return;
    if (ref > *platz) std::swap(ref, *platz);
    z.weitere.emplace(id, ref);
}

void IndexWeg(ArmeenZustand& z, const TArmeeId& id, ArmeeRef ref) {
    ArmeeRef* platz = z.nachId.Finde(id);
    if (!platz) return;
    auto [von, bis] = z.weitere.equal_range(id);
    if (*platz != ref) {
        for (auto w = von; w != bis; ++w)
            if (w->second == ref) {
                z.weitere.erase(w);
                return;
            }
        return;
    }
    // The node nearest the head goes: the next one of the designation takes its place.
    auto hoechste = bis;
    for (auto w = von; w != bis; ++w)
        if (hoechste == bis || w->second > hoechste->second) hoechste = w;
    if (hoechste == bis) {
        z.nachId.Weg(id);
        return;
    }
    *platz = hoechste->second;
    z.weitere.erase(hoechste);
}

void PutPos(unsigned char* p, const TPosition& pos) {
    PutLE32(p, pos.X);
    PutLE32(p + 4, pos.Y);
    PutLE32(p + 8, pos.RelX);
    PutLE32(p + 12, pos.RelY);
    p[16] = pos.Ri;
    PutLE32(p + 20, pos.Reich);
}

// GetLE32 where the compiler sees it: a record has 80 numbers, 5,000 records are read at start-up.
inline int32_t LE32(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                (uint32_t(p[3]) << 24));
}

TPosition GetPos(const unsigned char* p) {
    TPosition pos;
    pos.X = LE32(p);
    pos.Y = LE32(p + 4);
    pos.RelX = LE32(p + 8);
    pos.RelY = LE32(p + 12);
    pos.Ri = p[16];
    pos.Reich = LE32(p + 20);
    return pos;
}

void PutId(unsigned char* p, const TArmeeId& id) {
    PutLE32(p, id.Reich);
    p[4] = id.Code1;
    p[5] = id.Code2;
    PutLE32(p + 8, id.Nr);
}

TArmeeId GetId(const unsigned char* p) {
    TArmeeId id;
    id.Reich = LE32(p);
    id.Code1 = p[4];
    id.Code2 = p[5];
    id.Nr = LE32(p + 8);
    return id;
}

int Index(const char* tabelle, char c) {
    for (int i = 0; tabelle[i]; ++i)
        if (tabelle[i] == c) return i;
    return -1;
}

} // namespace

size_t ArmeeIdHash::operator()(const TArmeeId& id) const {
    uint64_t a = static_cast<uint32_t>(id.Reich);
    uint64_t b = static_cast<uint32_t>(id.Nr);
    uint64_t h = (a << 32) ^ b ^ (uint64_t(id.Code1) << 24) ^ (uint64_t(id.Code2) << 16);
    // A 64-bit mix so that neighbouring numbers spread over the buckets.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}

size_t ArmeeIndex::Suche(const TArmeeId& id) const {
    const size_t maske = plaetze_.size() - 1;
    size_t i = Heim(id);
    while (plaetze_[i].ref != 0 && plaetze_[i].id != id) i = (i + 1) & maske;
    return i;
}

ArmeeRef* ArmeeIndex::Finde(const TArmeeId& id) {
    if (anzahl_ == 0) return nullptr;
    Platz& p = plaetze_[Suche(id)];
    return p.ref != 0 ? &p.ref : nullptr;
}

std::pair<ArmeeRef*, bool> ArmeeIndex::Dazu(const TArmeeId& id, ArmeeRef ref) {
    if (2 * (anzahl_ + 1) > plaetze_.size()) Wachsen(std::max<size_t>(16, 2 * plaetze_.size()));
    Platz& p = plaetze_[Suche(id)];
    if (p.ref != 0) return {&p.ref, false};
    p.id = id;
    p.ref = ref;
    ++anzahl_;
    return {&p.ref, true};
}

void ArmeeIndex::Weg(const TArmeeId& id) {
    if (anzahl_ == 0) return;
    const size_t maske = plaetze_.size() - 1;
    size_t frei = Suche(id);
    if (plaetze_[frei].ref == 0) return;
    // The places after it up to the next free one move back where their probe passes the
    // freed place, so that every designation stays reachable from its home place.
    for (size_t j = (frei + 1) & maske; plaetze_[j].ref != 0; j = (j + 1) & maske) {
        const size_t heim = Heim(plaetze_[j].id);
        const bool ueberspringt =
            frei <= j ? (heim <= frei || heim > j) : (heim <= frei && heim > j);
        if (ueberspringt) {
            plaetze_[frei] = plaetze_[j];
            frei = j;
        }
    }
    plaetze_[frei] = Platz{};
    --anzahl_;
}

void ArmeeIndex::Reservieren(size_t n) {
    size_t plaetze = 16;
    while (plaetze < 2 * n) plaetze *= 2;
    if (plaetze > plaetze_.size()) Wachsen(plaetze);
}

void ArmeeIndex::clear() {
    std::fill(plaetze_.begin(), plaetze_.end(), Platz{});
    anzahl_ = 0;
}

void ArmeeIndex::Wachsen(size_t plaetze) {
    std::vector<Platz> alt(plaetze, Platz{});
    alt.swap(plaetze_);
    for (const Platz& p : alt)
        if (p.ref != 0) plaetze_[Suche(p.id)] = p;
}

char Code1Zeichen(int i) {
    return i >= 0 && i < Code1Anzahl ? Code1Tabelle[i] : '?';
}
char Code2Zeichen(int i) {
    return i >= 0 && i < Code2Anzahl ? Code2Tabelle[i] : '?';
}

void ClrArmeen() {
    ArmeenZustand& z = Z();
    z.basis += z.knoten.size();
    z.knoten.clear();
    z.nachId.clear();
    z.weitere.clear();
    z.voll = false;
}

void SetArmee(TArmee& rec) {
    ArmeenZustand& z = Z();
    TArmee* knoten = Knoten(z, rec.Selbst);
    if (!knoten) {
        rec.Selbst = SucheRef(z, rec.Id);
        knoten = Knoten(z, rec.Selbst);
    }
    if (knoten) {
        if (knoten->Id != rec.Id) {
            IndexWeg(z, knoten->Id, rec.Selbst);
            IndexDazu(z, rec.Id, rec.Selbst);
        }
        rec.Next = knoten->Next;
        *knoten = rec;
        return;
    }
    if (z.knoten.size() >= MaxArmeen) {
        z.voll = true;
        rec.Selbst = 0;
        return;
    }
    rec.Next = KopfRef(z);
    rec.Selbst = z.basis + z.knoten.size();
    z.knoten.push_back(rec);
    IndexDazu(z, rec.Id, rec.Selbst);
}

void GetArmee(const TArmeeId& id, TArmee& rec) {
    const TArmee* knoten = FindeArmee(id);
    rec = knoten ? *knoten : LeerArmee;
}

const TArmee* FindeArmee(const TArmeeId& id) {
    ArmeenZustand& z = Z();
    return Knoten(z, SucheRef(z, id));
}

int CmpArmeeId(const TArmeeId& a, const TArmeeId& b) {
    if (a.Reich != b.Reich) return a.Reich < b.Reich ? -1 : 1;
    if (a.Code1 != b.Code1) return a.Code1 < b.Code1 ? -1 : 1;
    if (a.Code2 != b.Code2) return a.Code2 < b.Code2 ? -1 : 1;
    if (a.Nr != b.Nr) return a.Nr < b.Nr ? -1 : 1;
    return 0;
}

void SortArmeen() {
    ArmeenZustand& z = Z();
    auto kleiner = [](const TArmee& a, const TArmee& b) { return CmpArmeeId(a.Id, b.Id) < 0; };
    // The list runs from the head, the last node, to the first one.
    const size_t n = z.knoten.size();
    bool sortiert = true;
    for (size_t k = 1; k < n && sortiert; ++k) sortiert = !kleiner(z.knoten[k - 1], z.knoten[k]);
    if (sortiert) return;
    // Records move between the nodes; the nodes keep their places in the chain, so each
    // record takes the references of the node it lands in. The order is found on indexes (a
    // record is large), and the records are moved in place along the cycles of the
    // permutation: no second register is built.
    std::vector<size_t> ordnung(n); // list place -> node of the record that goes there
    for (size_t i = 0; i < n; ++i) ordnung[i] = n - 1 - i;
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&](size_t a, size_t b) { return kleiner(z.knoten[a], z.knoten[b]); });
    std::vector<size_t> quelle(n); // node -> node whose record it takes
    for (size_t i = 0; i < n; ++i) quelle[n - 1 - i] = ordnung[i];
    for (size_t start = 0; start < n; ++start) {
        if (quelle[start] == start) continue;
        TArmee merk = std::move(z.knoten[start]);
        size_t k = start;
        while (quelle[k] != start) {
            const size_t q = quelle[k];
            z.knoten[k] = std::move(z.knoten[q]);
            quelle[k] = k;
            k = q;
        }
        z.knoten[k] = std::move(merk);
        quelle[k] = k;
    }
    z.nachId.clear();
    z.weitere.clear();
    z.nachId.Reservieren(n);
    for (size_t k = 0; k < n; ++k) {
        TArmee& a = z.knoten[k];
        a.Selbst = z.basis + k;
        a.Next = k > 0 ? a.Selbst - 1 : 0;
        IndexDazu(z, a.Id, a.Selbst);
    }
}

std::string ArmeeIdText(const TArmeeId& id) {
    char puffer[48];
    const char c1[2] = {Code1Zeichen(id.Code1), 0};
    const char c2[2] = {Code2Zeichen(id.Code2), 0};
    if (id.Reich < 0)
        std::snprintf(puffer, sizeof puffer, "??.%s.%s ???", c1, c2);
    else
        std::snprintf(puffer, sizeof puffer, "%02d.%s.%s %3d", static_cast<int>(id.Reich), c1, c2,
                      static_cast<int>(id.Nr));
    return puffer;
}

std::string ArmeeWocheText(const TArmee& rec, int woche) {
    char puffer[24];
    int32_t anzahl = GueltigeWoche(woche) ? rec.Anzahl[woche] : -1;
    std::snprintf(puffer, sizeof puffer, " %6d", static_cast<int>(anzahl));
    return ArmeeIdText(rec.Id) + puffer;
}

bool ArmeeMatch(const TArmee& rec, const TArmeeId& muster) {
    return (muster.Reich < 0 || muster.Reich == rec.Id.Reich) &&
           (muster.Code1 == Code1Joker || muster.Code1 == rec.Id.Code1) &&
           (muster.Code2 == Code2Joker || muster.Code2 == rec.Id.Code2) &&
           (muster.Nr < 0 || muster.Nr == rec.Id.Nr);
}

bool IstSchiff(const TArmeeId& id) {
    return id.Nr > 0 &&
           (id.Code1 == Code1Schiff || (id.Code1 == Code1Heer && id.Code2 == Code2See));
}

void ArmeePos(const TArmeeId& id, int woche, TPosition& pos) {
    pos = KeinePos;
    if (!GueltigeWoche(woche)) return;
    // A damaged file can make ships carry each other. The chain is followed with a designation
    // remembered at every power-of-two step: meeting it again means the chain runs in a circle,
    // found after a number of steps proportional to the chain, without extra memory.
    TArmeeId aktuell = id, merk = id;
    size_t schritte = 0, potenz = 1;
    TArmee rec;
    for (;;) {
        GetArmee(aktuell, rec);
        if (rec.Id.Nr <= 0 || rec.Anzahl[woche] <= 0) return;
        if (HatFeld(rec.Pos[woche])) {
            pos = rec.Pos[woche];
            return;
        }
        if (!IstSchiff(rec.Transport)) return;
        aktuell = rec.Transport;
        if (aktuell == merk) return;
        if (++schritte == potenz) {
            merk = aktuell;
            potenz *= 2;
            schritte = 0;
        }
    }
}

void ArmeeZuRecord(const TArmee& rec, unsigned char* daten) {
    std::fill(daten, daten + ArmeeRecordGroesse, 0);
    PutId(daten + 8, rec.Id);
    PutLE32(daten + 20, rec.EndWert);
    PutId(daten + 24, rec.Transport);
    PutPos(daten + 60, rec.Ziel);
    daten[84] = rec.EndHoehe;
    daten[85] = rec.EndGelaende;
    for (int w = StartWoche; w < Wochen; ++w) {
        PutPos(daten + 104 + 24 * w, rec.Pos[w]);
        PutLE32(daten + 464 + 4 * w, rec.Anzahl[w]);
    }
}

namespace {
TArmeeId ArmeeIdAusRecord(const unsigned char* daten) {
    return GetId(daten + 8);
}
} // namespace

void ArmeeAusRecord(const unsigned char* daten, TArmee& rec) {
    // Every field but the two references comes from the record (all weeks from StartWoche 0).
    static_assert(StartWoche == 0);
    rec.Selbst = 0;
    rec.Next = 0;
    rec.Id = ArmeeIdAusRecord(daten);
    rec.EndWert = LE32(daten + 20);
    rec.Transport = GetId(daten + 24);
    rec.Ziel = GetPos(daten + 60);
    rec.EndHoehe = daten[84];
    rec.EndGelaende = daten[85];
    for (int w = StartWoche; w < Wochen; ++w) {
        rec.Pos[w] = GetPos(daten + 104 + 24 * w);
        rec.Anzahl[w] = LE32(daten + 464 + 4 * w);
    }
}

void LoadArmeen(const std::string& dateiName) {
    ClrArmeen();
    if (!DateiExistiert(dateiName)) return;
    LeseDatei datei(dateiName);
    if (!datei.Offen()) {
        const int nr = datei.Fehler();
        IOResult();
        BehalteUngelesen(dateiName, nr);
        return;
    }
    const int64_t groesse = datei.Groesse();
    const size_t anzahl = static_cast<size_t>(groesse / ArmeeRecordGroesse);
    const size_t hoechstens = std::min(anzahl, MaxArmeen);
    // The file runs from the head of the list: its record j goes into node hoechstens-1-j, so the
    // list keeps the file's order and a file saved in order needs no sorting. It is read in
    // blocks of records that are decoded while they are still in the cache; no buffer of the
    // whole file is taken (at start-up its pages would cost more than its bytes).
    ArmeenZustand& z = Z();
    z.knoten.resize(hoechstens);
    z.nachId.Reservieren(hoechstens);
    constexpr size_t ProBlock = 125; // records of one read: 64 KiB
    std::vector<unsigned char> block(ProBlock * ArmeeRecordGroesse);
    size_t gelesen = 0; // whole records read
    // Nodes without a record: those of an earlier record of a designation (the last record of
    // a designation in the file counts, as when each record replaced the one before), and those
    // left over after a short read. They are marked by Selbst 0 and closed up afterwards.
    bool luecken = false;
    while (gelesen < hoechstens) {
        const size_t gewuenscht = std::min(ProBlock, hoechstens - gelesen);
        const size_t k = datei.LeseBis(block.data(), gewuenscht * ArmeeRecordGroesse) /
                         ArmeeRecordGroesse; // a short read keeps the whole records it got
        for (size_t r = 0; r < k; ++r, ++gelesen) {
            const size_t stelle = hoechstens - 1 - gelesen;
            TArmee& rec = z.knoten[stelle];
            ArmeeAusRecord(block.data() + r * ArmeeRecordGroesse, rec);
            rec.Selbst = z.basis + stelle;
            auto [platz, neu] = z.nachId.Dazu(rec.Id, rec.Selbst);
            if (!neu) {
                z.knoten[static_cast<size_t>(*platz - z.basis)].Selbst = 0;
                *platz = rec.Selbst;
                luecken = true;
            }
        }
        if (k < gewuenscht) break;
    }
    const int nr = datei.Fehler();
    datei.Schliessen();
    IOResult();
    if (luecken || gelesen < hoechstens) {
        size_t ziel = 0;
        for (size_t k = 0; k < hoechstens; ++k) {
            if (z.knoten[k].Selbst == 0) continue;
            if (ziel != k) z.knoten[ziel] = z.knoten[k];
            ++ziel;
        }
        z.knoten.resize(ziel);
        z.nachId.clear();
        for (size_t k = 0; k < ziel; ++k) z.nachId.Dazu(z.knoten[k].Id, z.basis + k);
    }
    for (size_t k = 0; k < z.knoten.size(); ++k) {
        z.knoten[k].Selbst = z.basis + k;
        z.knoten[k].Next = k > 0 ? z.basis + k - 1 : 0;
    }
    SortArmeen();
    const int64_t rest = groesse % ArmeeRecordGroesse;
    if (gelesen == anzahl && rest == 0) return;

    // Read only in part: the player learns how much, and the file is kept as it was before the
    // next save writes the armies that were read.
    std::string grund;
    if (gelesen < anzahl && gelesen == MaxArmeen)
        grund = "sie hat mehr als " + std::to_string(MaxArmeen) + " Armeen";
    else if (gelesen < anzahl)
        grund = W("sie ließ sich nicht zu Ende lesen") +
                (nr && nr != IoNr::LesenHinterEnde ? " (" + FehlerGrund(nr) + ")" : "");
    else
        grund = "sie endet mitten in einer Armee (" + std::to_string(rest) + " Bytes zu viel)";
    std::string meldung = dateiName + W(" ist beschädigt: ") + grund + ". " +
                          std::to_string(gelesen) + " von " +
                          std::to_string(anzahl + (rest ? 1 : 0)) + " Armeen gelesen.";
    AktDienste().beschaedigt.insert(dateiName);
    meldung += W(" Vor dem nächsten Speichern der Armeen wird die Datei als Kopie aufbewahrt.");
    AktDienste().ui->Meldung(meldung);
}

namespace {
// Before the armies replace a file that was read only in part, the file is kept under a free name
// beside it; where no copy can be made, the file is not written at all (in an evaluation that
// makes the evaluation fail, naming the file).
void BewahreBeschaedigte(const std::string& dateiName) {
    DiensteZustand& d = AktDienste();
    if (!d.beschaedigt.count(dateiName)) return;
    d.beschaedigt.erase(dateiName);
    std::string kopie;
    if (const int k = BewahreKopie(dateiName, kopie)) {
        d.ungelesen.insert(dateiName);
        d.ui->Meldung(dateiName + W(" ist beschädigt, und eine Kopie ließ sich nicht anlegen (") +
                      FehlerGrund(k) +
                      W("); die Datei wird nicht überschrieben und bleibt, wie sie ist."));
        return;
    }
    d.ui->Meldung(dateiName + W(" war beschädigt und bleibt als ") + kopie + " erhalten.");
}
} // namespace

void SaveArmeen(const std::string& dateiName) {
    BewahreBeschaedigte(dateiName);
    const ArmeenZustand& z = Z();
    SchreibDatei datei(dateiName);
    datei.Reservieren(z.knoten.size() * ArmeeRecordGroesse);
    unsigned char daten[ArmeeRecordGroesse];
    // Head first: the last node first.
    for (size_t k = z.knoten.size(); k-- > 0;) {
        const TArmee& a = z.knoten[k];
        if (a.Id.Nr == 0) continue;
        ArmeeZuRecord(a, daten);
        if (!datei.Schreiben(daten, sizeof daten)) break;
    }
    if (datei.Offen()) datei.Schliessen();
    IOCheck();
}

void ReadArmeeId(std::string& s, bool& err, TArmeeId& id) {
    std::string_view v = s;
    ReadArmeeId(v, err, id);
    s.erase(0, s.size() - v.size());
}

void ReadArmeeId(std::string_view& s, bool& err, TArmeeId& id) {
    err = false;
    id = TArmeeId{};
    SkipBlanks(s);
    if (s.empty()) return;

    bool ende = false;
    int32_t reich = AktWelt().programm.EigenesReich;
    // Everything up to and including the next '.' (all of s when there is none).
    auto bisPunkt = [&] {
        const size_t punkt = s.find('.');
        ende = punkt == std::string_view::npos;
        s.remove_prefix(ende ? s.size() : punkt + 1);
        SkipBlanks(s);
    };
    if (s[0] == '?' && s.size() >= 4 && s[3] == '.') {
        reich = -1;
        bisPunkt();
    } else if (s[0] >= '0' && s[0] <= '9') {
        reich = ReadInt(s, ende);
        ende = false;
        // The game's realms are 0 to MaxReich: a larger number names no army, as a negative army
        // number does below (the register and the army file keep no such designation).
        if (reich < 0 || reich > MaxReich) {
            err = true;
            return;
        }
        bisPunkt();
    }

    char c = ReadChar(s, err);
    if (err) return;
    int code1 = Index(Code1Tabelle, c);
    if (code1 < 0) {
        err = true;
        return;
    }
    c = ReadChar(s, err);
    if (err) return;
    if (c == '.') {
        c = ReadChar(s, err);
        if (err) return;
    }
    int code2 = Index(Code2Tabelle, c);
    if (code2 < 0) {
        err = true;
        return;
    }

    int32_t nr;
    SkipBlanks(s);
    if (!s.empty() && s[0] == '?') {
        const size_t p = s.find_first_not_of('?');
        s.remove_prefix(p == std::string_view::npos ? s.size() : p);
        SkipBlanks(s);
        nr = -1;
    } else {
        nr = ReadInt(s, err);
        // The game numbers its armies from 1; an unknown number is written "?", never negative.
        // Such a text names no army: the designation stays empty, so a caller that goes on
        // without looking at err (a carrier, say) takes no army over.
        if (nr < 0) {
            err = true;
            return;
        }
    }
    id.Reich = reich;
    id.Code1 = static_cast<uint8_t>(code1);
    id.Code2 = static_cast<uint8_t>(code2);
    id.Nr = nr;
}

size_t ArmeeAnzahl() {
    return Z().knoten.size();
}

const TArmee& ArmeeAnStelle(size_t i) {
    const ArmeenZustand& z = Z();
    return i < z.knoten.size() ? z.knoten[z.knoten.size() - 1 - i] : LeerArmee;
}
