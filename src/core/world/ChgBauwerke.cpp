// The building register (at most one building a field, kept in step with the map) and its file.
#include "world/ChgBauwerke.h"

#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"
#include "world/WeltZustand.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

// The record copied out whenever a lookup or walk finds no building; IstLeer holds for it, so
// SaveBauwerke can write it and the loader drops it again.
const TBauwerk LeerBauwerk{};

namespace {
using Knoten = BauwerkeZustand::Knoten;
// All state lives in the current world's building register, so every function below acts on
// whatever world AktWelt names at the call.
BauwerkeZustand& B() {
    return AktWelt().bauwerke;
}
// Handed out by reference for out-of-range types or states, so callers may keep the reference
// beyond the call.
const std::string Leer;

// X fills the upper 32 bits and Y the lower ones; Y goes through uint32_t so that a negative Y
// cannot sign-extend over X. For example, X=3, Y=-1 gives 0x00000003FFFFFFFF.
int64_t FeldSchluessel(const TPosition& p) {
    return (int64_t(p.X) << 32) | static_cast<uint32_t>(p.Y);
}

// The node at the field of p (p need not be normalised); end() when there is none.
std::list<Knoten>::iterator KnotenAmFeld(const TPosition& p) {
    TPosition q = p;
    // KeinFeld is checked before and after NormPos, since normalising can fail or leave a position
    // with no field.
    if (q.X == KeinFeld || !NormPos(q) || q.X == KeinFeld) return B().liste.end();
    auto it = B().nachFeld.find(FeldSchluessel(q));
    return it == B().nachFeld.end() ? B().liste.end() : it->second;
}

// Stored records keep Next at 0; the copy's Next is derived from list order as the reference of
// the following node, 0 at the tail, which is what NaechstesBauwerk follows.
TBauwerk KopieVon(std::list<Knoten>::iterator it) {
    TBauwerk rec = it->rec;
    auto danach = std::next(it);
    rec.Next = danach == B().liste.end() ? 0 : danach->ref;
    return rec;
}

// The node is taken out of both indexes before the list erase, because erasing invalidates it;
// only nodes with a field have an entry in nachFeld.
void Entferne(std::list<Knoten>::iterator it) {
    if (HatFeld(it->rec.Pos)) B().nachFeld.erase(FeldSchluessel(it->rec.Pos));
    B().nachRef.erase(it->ref);
    B().liste.erase(it);
}

void LogBau(const char* name, const TBauwerk& rec) {
    constexpr uint8_t q = LogQuelle::ChgBauwerke;
    // The lines are built only for an open log: the map loader stores thousands of buildings.
    if (!LogAktiv(q)) return;
    Log(q, name);
    LogPos(q, rec.Pos);
    Log(q, "Typ      : " + std::to_string(rec.Typ));
    Log(q, "Name     : " + rec.Name);
    Log(q, "Bauzeit  : " + std::to_string(rec.Bauzeit));
}

// Stores rec (normalised, with a field or without) in the node of its field, or at the head.
void Speichere(TBauwerk rec) {
    // A field already held keeps its node, reference and list place, and only the record is
    // replaced. Otherwise a new reference is taken and the node goes to the head.
    auto it = KnotenAmFeld(rec.Pos);
    if (it != B().liste.end()) {
        it->rec = std::move(rec);
        it->rec.Next = 0;
        return;
    }
    BauwerkRef ref = B().naechsteRef++;
    const bool mitFeld = HatFeld(rec.Pos);
    // The key is taken before rec is moved into the node; nodes without a field get no field
    // entry, so several of them may exist.
    const int64_t schluessel = FeldSchluessel(rec.Pos);
    B().liste.push_front(Knoten{ref, std::move(rec)});
    B().liste.front().rec.Next = 0;
    B().nachRef[ref] = B().liste.begin();
    if (mitFeld) B().nachFeld[schluessel] = B().liste.begin();
}
} // namespace

// Indexed by building type; the order has to match the codes in BauwerkCode and the type numbers
// stored in the file.
const std::string& BauwerkName(int typ) {
    static const std::string namen[BauTypAnzahl] = {
        "leer",           "Burg",          "Stadt",  "Festung", "Hauptstadt", "Erleuchtete Stadt",
        "Finstere Stadt", "Heilige Stadt", "Tempel", "Mine",    "Weltentor"};
    return typ >= 0 && typ < BauTypAnzahl ? namen[typ] : Leer;
}

const std::string& BauwerkCode(int typ) {
    static const std::string codes[BauTypAnzahl] = {"---", "BRG", "STD", "FES", "HST", "TSL",
                                                    "TSF", "HTS", "TPL", "MIN", "WTO"};
    return typ >= 0 && typ < BauTypAnzahl ? codes[typ] : Leer;
}

// Four states, matched one to one with the letters of ZustandZeichen.
const std::string& ZustandName(int zustand) {
    static const std::string namen[4] = {"Intakt", W("leicht beschädigt"), W("schwer beschädigt"),
                                         "Ruine"};
    return zustand >= 0 && zustand < 4 ? namen[zustand] : Leer;
}

const std::string& ZustandZeichen(int zustand) {
    static const std::string zeichen[4] = {"I", "L", "S", "R"};
    return zustand >= 0 && zustand < 4 ? zeichen[zustand] : Leer;
}

BauwerkRef FindBauwerk(const TPosition& p) {
    auto it = KnotenAmFeld(p);
    return it == B().liste.end() ? 0 : it->ref;
}

// Searches from the node start toward the tail for the first node at p's X and Y; an unknown start
// gives 0. Only from the head is the field index equivalent to the walk; from any other node the
// walk is linear.
BauwerkRef pPosBauwerkF(BauwerkRef start, const TPosition& p) {
    auto von = B().nachRef.find(start);
    if (von == B().nachRef.end()) return 0;
    TPosition q = p;
    NormPos(q);
    // From the head, a field has at most one node: the index answers directly.
    if (von->second == B().liste.begin() && q.X != KeinFeld) {
        auto it = B().nachFeld.find(FeldSchluessel(q));
        return it == B().nachFeld.end() ? 0 : it->second->ref;
    }
    for (auto it = von->second; it != B().liste.end(); ++it)
        if (it->rec.Pos.X == q.X && it->rec.Pos.Y == q.Y) return it->ref;
    return 0;
}

// A search from the head, so it is true exactly when FindBauwerk would return a node.
bool IstBauwerk(const TPosition& p) {
    return !B().liste.empty() && pPosBauwerkF(B().liste.front().ref, p) != 0;
}

void PosBauwerk(const TPosition& p, TBauwerk& rec) {
    auto it = KnotenAmFeld(p);
    rec = it == B().liste.end() ? LeerBauwerk : KopieVon(it);
    if (it == B().liste.end()) {
        Log(LogQuelle::ChgBauwerke, "PosBauwerk");
        LogPos(LogQuelle::ChgBauwerke, p);
        Log(LogQuelle::ChgBauwerke, "Kein Bauwerk");
    } else {
        LogBau("PosBauwerk", rec);
    }
}

// An empty record deletes the field's building, and a record with no field is ignored. The map
// field always takes the state, but takes the new type only once Bauzeit is 0.
void SetBauwerk(TBauwerk rec) {
    LogBau("SetBauwerk", rec);
    if (IstLeer(rec)) {
        DelBauwerk(rec);
        return;
    }
    if (rec.Pos.X == KeinFeld) return;
    NormPos(rec.Pos);
    SetKarteGeaendert(true);
    TFeld f = GetOFeld(rec.Pos);
    // While something is being built, the field keeps its old building type.
    if (rec.Typ != f.Bauwerk && rec.Bauzeit == 0) f.Bauwerk = rec.Typ;
    f.Zustand = rec.Zustand;
    SetOFeld(rec.Pos, f);
    Speichere(std::move(rec));
}

// Unlike SetBauwerk, this leaves the map field untouched; the loader uses it because the map
// already holds the types.
void AddBauwerk(TBauwerk rec) {
    if (IstLeer(rec) || rec.Pos.X == KeinFeld) return;
    NormPos(rec.Pos);
    SetKarteGeaendert(true);
    Speichere(std::move(rec));
}

// The field is read before the node is removed; its building type is cleared only if no building
// remains there afterwards.
void DelBauwerk(const TBauwerk& rec) {
    Log(LogQuelle::ChgBauwerke, "DelBauwerk");
    TFeld f = GetOFeld(rec.Pos);
    SetKarteGeaendert(true);
    auto it = KnotenAmFeld(rec.Pos);
    if (it != B().liste.end()) Entferne(it);
    if (f.Bauwerk != 0 && !IstBauwerk(rec.Pos)) {
        f.Bauwerk = 0;
        SetOFeld(rec.Pos, f);
    }
}

// naechsteRef is left as it is, so references handed out before the clear are not given to new
// nodes.
void ClrBauwerke() {
    Log(LogQuelle::ChgBauwerke, "ClrBauwerke");
    B().liste.clear();
    B().nachRef.clear();
    B().nachFeld.clear();
    SetKarteGeaendert(true);
}

void ErstesBauwerk(TBauwerk& rec) {
    rec = B().liste.empty() ? LeerBauwerk : KopieVon(B().liste.begin());
}

// Follows the Next that KopieVon set; a Next naming no node ends the walk with LeerBauwerk.
void NaechstesBauwerk(const TBauwerk& r, TBauwerk& rec) {
    auto it = B().nachRef.find(r.Next);
    rec = it == B().nachRef.end() ? LeerBauwerk : KopieVon(it->second);
}

bool IstLeer(const TBauwerk& rec) {
    return rec.Typ == 0 && rec.NeuBau == 0;
}

// The number of characters consumed is s.size() - v.size(); that prefix is erased, so s keeps only
// the unread rest, as the string_view version leaves it.
uint8_t ReadBauTyp(std::string& s, bool& err) {
    std::string_view v = s;
    const uint8_t typ = ReadBauTyp(v, err);
    s.erase(0, s.size() - v.size());
    return typ;
}

// Takes one word and matches it against the three-letter codes; an unknown word sets err and
// yields 0.
uint8_t ReadBauTyp(std::string_view& s, bool& err) {
    std::string_view wort;
    ReadWord(s, err, wort);
    if (err) return 0;
    for (int i = 0; i < BauTypAnzahl; ++i)
        if (BauwerkCode(i) == wort) return static_cast<uint8_t>(i);
    err = true;
    return 0;
}

namespace {
// The text of the building file as LeseDatei's own readers take it (LeseZahl, the rest of a line,
// LeseZeile, Eof), read in blocks: the loader takes thousands of records without a call into the
// stream for every byte. A character put back is the one just taken, so it is still in the block.
class BauText {
public:
    explicit BauText(LeseDatei& f) : f_(f) {}
    // Digits build up in uint32_t and the sign is applied in unsigned arithmetic before the cast;
    // for example, "-5" gives 0u - 5, which casts back to -5. A number must end in whitespace or
    // at the end of the file, or the read fails.
    bool LeseZahl(int32_t& wert) {
        wert = 0;
        int c = Zeichen();
        while (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = Zeichen();
        if (c == EOF) return true; // as LeseZahl: a number at the end of the file reads as 0
        bool negativ = false;
        if (c == '-' || c == '+') {
            negativ = c == '-';
            c = Zeichen();
        }
        if (c < '0' || c > '9') return false;
        uint32_t w = 0;
        while (c >= '0' && c <= '9') {
            w = w * 10u + static_cast<uint32_t>(c - '0');
            c = Zeichen();
        }
        if (c != EOF && c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
        // The terminating whitespace character is put back so that ZeilenRestUeberspringen still
        // sees a newline that ends the number line.
        if (c != EOF) --pos_;
        wert = static_cast<int32_t>(negativ ? 0u - w : w);
        return true;
    }
    void ZeilenRestUeberspringen() {
        while (pos_ < ende_ || Fuellen()) {
            const void* lf = std::memchr(puffer_ + pos_, '\n', ende_ - pos_);
            if (lf) {
                pos_ = static_cast<size_t>(static_cast<const char*>(lf) - puffer_) + 1;
                return;
            }
            pos_ = ende_;
        }
    }
    // Returns false only when the file is already at its end; otherwise a line that spans blocks
    // is joined, and a trailing carriage return is dropped.
    bool LeseZeile(std::string& zeile) {
        zeile.clear();
        if (pos_ == ende_ && !Fuellen()) return false;
        while (pos_ < ende_ || Fuellen()) {
            const char* von = puffer_ + pos_;
            const void* lf = std::memchr(von, '\n', ende_ - pos_);
            const char* bis = lf ? static_cast<const char*>(lf) : puffer_ + ende_;
            zeile.append(von, static_cast<size_t>(bis - von));
            pos_ = static_cast<size_t>(bis - puffer_);
            if (lf) {
                ++pos_;
                break;
            }
        }
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        return true;
    }
    bool Eof() { return pos_ == ende_ && !Fuellen(); }

private:
    int Zeichen() {
        if (pos_ == ende_ && !Fuellen()) return EOF;
        return static_cast<unsigned char>(puffer_[pos_++]);
    }
    // Only called once the block has been fully read (pos_ == ende_), so resetting pos_ loses
    // nothing.
    bool Fuellen() {
        pos_ = 0;
        ende_ = f_.LeseBis(puffer_, sizeof puffer_);
        return ende_ > 0;
    }
    LeseDatei& f_;
    char puffer_[16384];
    size_t pos_ = 0, ende_ = 0;
};

// ReadBau on a text source with LeseDatei's readers.
template <class Text> bool LiesBau(Text& text, TBauwerk& rec) {
    if (LogAktiv(LogQuelle::ChgBauwerke)) Log(LogQuelle::ChgBauwerke, "ReadBau");
    rec = LeerBauwerk;
    int32_t w[8];
    for (int32_t& wert : w)
        if (!text.LeseZahl(wert)) return false;
    text.ZeilenRestUeberspringen();
    text.LeseZeile(rec.Name);
    rec.Pos.RelX = w[0];
    rec.Pos.RelY = w[1];
    rec.Typ = static_cast<uint8_t>(w[2]);
    rec.NeuBau = static_cast<uint8_t>(w[3]);
    rec.Zustand = static_cast<uint8_t>(w[4]);
    rec.Bauzeit = w[5];
    rec.Ruestung = w[6];
    rec.WTOCode = w[7];
    rec.Pos.Ri = 0;
    rec.Pos.Reich = AktWelt().programm.EigenesReich;
    MakeAbs(rec.Pos);
    return true;
}
} // namespace

bool ReadBau(LeseDatei& datei, TBauwerk& rec) {
    return LiesBau(datei, rec);
}

// Writes the two-line form that LiesBau reads. Eight 32-bit numbers need at most 95 characters, so
// the buffer of 160 holds them.
bool WriteBau(SchreibDatei& datei, const TBauwerk& rec) {
    Log(LogQuelle::ChgBauwerke, "WriteBau");
    char zeile[160];
    std::snprintf(zeile, sizeof zeile, "%d %d %d %d %d %d %d %d", rec.Pos.RelX, rec.Pos.RelY,
                  rec.Typ, rec.NeuBau, rec.Zustand, rec.Bauzeit, rec.Ruestung, rec.WTOCode);
    return datei.SchreibeZeile(zeile) && datei.SchreibeZeile(rec.Name);
}

bool LoadBauwerke(const std::string& name) {
    bool geoeffnet;
    return LoadBauwerke(name, geoeffnet);
}

// geoeffnet tells a missing file (false, nothing raised, register untouched) apart from a failed
// open or a bad read. HauptstadtPos stays Heimat unless the home field is no longer the player's
// own and the file holds a capital on an own field.
bool LoadBauwerke(const std::string& name, bool& geoeffnet) {
    geoeffnet = false;
    Log(LogQuelle::ChgBauwerke, "LoadBauwerke");
    const std::string dateiName = name + ".geb";
    if (!DateiExistiert(dateiName)) return false;
    LeseDatei f(dateiName);
    if (!f.Offen()) {
        Wirf(f.Fehler());
        return false;
    }
    geoeffnet = true;
    ClrBauwerke();
    const int32_t eigen = AktWelt().programm.EigenesReich;
    const TPosition h = Heimat();
    const bool eigeneHeimat = GetOFeld(h).Reich == eigen;
    B().HauptstadtPos = h;
    // The register takes the file's order (each record is put at the head, so they are added
    // last to first): a world saved and loaded again writes the same building file. Of two
    // records for one field the later one counts, standing where the first one stood.
    std::vector<TBauwerk> gelesen;
    BauText text(f);
    bool ok = true;
    // An empty file still yields one all-zero record, because LeseZahl reads 0 at the end; being
    // empty, it is then dropped by AddBauwerk.
    do {
        TBauwerk rec;
        if (!LiesBau(text, rec)) {
            ok = false;
            break;
        }
        if (!eigeneHeimat && rec.Typ == Bau::Hauptstadt && GetOFeld(rec.Pos).Reich == eigen)
            B().HauptstadtPos = rec.Pos;
        gelesen.push_back(std::move(rec));
    } while (!text.Eof());
    B().nachRef.reserve(gelesen.size());
    B().nachFeld.reserve(gelesen.size());
    // Records go in last to first. Suppose the file holds A on field 1, B on field 2 and C on
    // field 1: C is added, then B, giving [B, C]; when A is reached, C's node moves to the head,
    // giving [C, B].
    for (auto it = gelesen.rbegin(); it != gelesen.rend(); ++it) {
        auto spaeter = KnotenAmFeld(it->Pos);
        if (spaeter != B().liste.end() && !IstLeer(*it))
            B().liste.splice(B().liste.begin(), B().liste, spaeter);
        else
            AddBauwerk(std::move(*it));
    }
    // The records read before the bad number stay in the register.
    if (!ok) {
        // The malformed number, raised as the file's own reader records and raises it (the
        // first pending error of the session stays the one it names).
        if (AktDienste().fehler.ioFehler == 0)
            WirfBei(IoNr::ZahlFormat, "Datei " + dateiName);
        else
            Wirf(IoNr::ZahlFormat);
        return false;
    }
    f.Schliessen();
    IOCheck();
    return true;
}

// Writes from head to tail, which is the file's own order after a load. An empty register writes
// one empty record, which the loader drops. WriteBau results are ignored, and a write failure
// shows up when the file is closed.
bool SaveBauwerke(const std::string& name) {
    Log(LogQuelle::ChgBauwerke, "SaveBauwerke");
    SchreibDatei f(name + ".geb");
    if (B().liste.empty())
        WriteBau(f, LeerBauwerk);
    else
        for (const Knoten& k : B().liste) WriteBau(f, k.rec);
    if (!f.Schliessen()) {
        Wirf(f.Fehler());
        return false;
    }
    IOCheck();
    return true;
}

const TPosition& HauptstadtPos() {
    return B().HauptstadtPos;
}
size_t BauwerkAnzahl() {
    return B().liste.size();
}

// Changes the stored positions in place; the field index keys are not recomputed here.
void MacheBauwerkeRelativ() {
    for (Knoten& k : B().liste)
        if (HatFeld(k.rec.Pos)) MakeRel(k.rec.Pos);
}

// The position counted from the head, found by a linear walk; -1 when the field has no building.
long BauwerkStelle(const TPosition& p) {
    auto it = KnotenAmFeld(p);
    if (it == B().liste.end()) return -1;
    return static_cast<long>(std::distance(B().liste.begin(), it));
}

// A field already held only gets the new record and keeps its place. Otherwise the node goes in at
// stelle from the head, or at the tail if stelle is past the end. The map field is not touched.
void BauwerkEinsetzen(TBauwerk rec, size_t stelle) {
    if (rec.Pos.X == KeinFeld || !NormPos(rec.Pos) || rec.Pos.X == KeinFeld) return;
    rec.Next = 0;
    SetKarteGeaendert(true);
    auto alt = KnotenAmFeld(rec.Pos);
    if (alt != B().liste.end()) {
        alt->rec = rec;
        return;
    }
    auto ort = B().liste.begin();
    for (size_t i = 0; i < stelle && ort != B().liste.end(); ++i) ++ort;
    BauwerkRef ref = B().naechsteRef++;
    auto it = B().liste.insert(ort, Knoten{ref, rec});
    B().nachRef[ref] = it;
    B().nachFeld[FeldSchluessel(rec.Pos)] = it;
}

// Unlike DelBauwerk, the map field keeps its building type.
void BauwerkEntnehmen(const TPosition& p) {
    auto it = KnotenAmFeld(p);
    if (it == B().liste.end()) return;
    SetKarteGeaendert(true);
    Entferne(it);
}
