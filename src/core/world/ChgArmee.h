// The army register: every known army with its strength and position for weeks 0..14, its file.
#pragma once

#include "world/Domaene.h"
#include "world/Werkzeug.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

constexpr size_t ArmeeRecordGroesse = 524;
// The most armies a real game holds: the register takes no further ones (a damaged or hostile
// result or army file must not fill the memory and the disk).
constexpr size_t MaxArmeen = 100000;

struct TArmeeId {
    int32_t Reich = 0;
    uint8_t Code1 = 0;
    uint8_t Code2 = 0;
    int32_t Nr = 0;
    bool operator==(const TArmeeId& o) const {
        return Reich == o.Reich && Code1 == o.Code1 && Code2 == o.Code2 && Nr == o.Nr;
    }
    bool operator!=(const TArmeeId& o) const { return !(*this == o); }
};

// A node of the register as a record refers to it: 0 is none.
using ArmeeRef = uint64_t;

struct TArmee {
    ArmeeRef Selbst = 0;
    ArmeeRef Next = 0;
    TArmeeId Id;
    int32_t EndWert = 0;
    TArmeeId Transport;
    TPosition Ziel{0, 0, 0, 0, 0, 0};
    uint8_t EndHoehe = 8;
    uint8_t EndGelaende = 13;
    std::array<TPosition, Wochen> Pos;
    std::array<int32_t, Wochen> Anzahl;
    TArmee() {
        Pos.fill(KeinePos);
        Anzahl.fill(-1);
    }
};

extern const TArmee LeerArmee;

constexpr int Code1Anzahl = 11; // K R F S P Z D H M V ?
constexpr int Code2Anzahl = 9;  // L M S K H B E N ?
char Code1Zeichen(int i);
char Code2Zeichen(int i);

void ClrArmeen();
void SetArmee(TArmee& rec);
void GetArmee(const TArmeeId& id, TArmee& rec);
// The army GetArmee would copy out, in place (valid until the register changes); nullptr when
// the register has none of this designation.
const TArmee* FindeArmee(const TArmeeId& id);
int CmpArmeeId(const TArmeeId& a, const TArmeeId& b);
void SortArmeen();
std::string ArmeeIdText(const TArmeeId& id);
std::string ArmeeWocheText(const TArmee& rec, int woche);
bool ArmeeMatch(const TArmee& rec, const TArmeeId& muster);
bool IstSchiff(const TArmeeId& id);
void ArmeePos(const TArmeeId& id, int woche, TPosition& pos);
void LoadArmeen(const std::string& dateiName);
void SaveArmeen(const std::string& dateiName);
void ReadArmeeId(std::string& s, bool& err, TArmeeId& id);
void ReadArmeeId(std::string_view& s, bool& err, TArmeeId& id);

// The register in list order (head first), for the list windows and the CLI.
size_t ArmeeAnzahl();
const TArmee& ArmeeAnStelle(size_t i);

// The file record of one army (524 bytes, little-endian), and back.
void ArmeeZuRecord(const TArmee& rec, unsigned char* daten);
void ArmeeAusRecord(const unsigned char* daten, TArmee& rec);

struct ArmeeIdHash {
    size_t operator()(const TArmeeId& id) const;
};

// The index of the register by designation: open addressing in a table of a power of two places,
// at most half of them taken, so that a lookup is a hash and a few neighbouring places (no node
// allocated for each army, no division by a prime number of buckets).
class ArmeeIndex {
public:
    // The reference kept for id; nullptr when there is none.
    ArmeeRef* Finde(const TArmeeId& id);
    // Keeps ref for id unless id has one already: the place of id's reference, and whether it is
    // new.
    std::pair<ArmeeRef*, bool> Dazu(const TArmeeId& id, ArmeeRef ref);
    void Weg(const TArmeeId& id);
    // Room for n designations without growing.
    void Reservieren(size_t n);
    void clear();
    size_t size() const { return anzahl_; }

private:
    struct Platz {
        TArmeeId id;
        ArmeeRef ref = 0; // 0: the place is free
    };
    size_t Heim(const TArmeeId& id) const { return ArmeeIdHash{}(id) & (plaetze_.size() - 1); }
    size_t Suche(const TArmeeId& id) const; // id's place, or the free place where it would go
    void Wachsen(size_t plaetze);
    std::vector<Platz> plaetze_;
    size_t anzahl_ = 0;
};

// The nodes of the register in blocks of a fixed number of records: adding a node never moves
// the others (no copy of the whole register as it grows, and a record found stays where it
// is), and a block is small enough to be reused from the heap rather than mapped afresh.
class ArmeeBloecke {
public:
    static constexpr size_t BlockGroesse = 64;
    ArmeeBloecke() = default;
    // A copy has its own blocks (a kept state of the world, say).
    ArmeeBloecke(const ArmeeBloecke& andere) { *this = andere; }
    ArmeeBloecke& operator=(const ArmeeBloecke& andere) {
        if (this == &andere) return *this;
        clear();
        for (size_t k = 0; k < andere.size(); ++k) push_back(andere[k]);
        return *this;
    }
    ArmeeBloecke(ArmeeBloecke&&) noexcept = default;
    ArmeeBloecke& operator=(ArmeeBloecke&&) noexcept = default;
    size_t size() const { return anzahl_; }
    bool empty() const { return anzahl_ == 0; }
    TArmee& operator[](size_t k) { return bloecke_[k / BlockGroesse][k % BlockGroesse]; }
    const TArmee& operator[](size_t k) const {
        return bloecke_[k / BlockGroesse][k % BlockGroesse];
    }
    void push_back(const TArmee& rec) { Anhaengen() = rec; }
    // A new node at the end, as TArmee() makes it.
    TArmee& Anhaengen() {
        if (anzahl_ == bloecke_.size() * BlockGroesse)
            bloecke_.push_back(std::make_unique<TArmee[]>(BlockGroesse));
        return (*this)[anzahl_++];
    }
    // n nodes: new ones as TArmee() makes them, those from n on dropped.
    void resize(size_t n) {
        const size_t bloecke = (n + BlockGroesse - 1) / BlockGroesse;
        // The nodes dropped from the last block kept are made fresh again for Anhaengen.
        for (size_t k = n; k < anzahl_ && k < bloecke * BlockGroesse; ++k) (*this)[k] = TArmee();
        if (bloecke < bloecke_.size()) bloecke_.resize(bloecke);
        while (bloecke_.size() < bloecke)
            bloecke_.push_back(std::make_unique<TArmee[]>(BlockGroesse));
        anzahl_ = n;
    }
    void clear() {
        bloecke_.clear();
        bloecke_.shrink_to_fit();
        anzahl_ = 0;
    }

private:
    std::vector<std::unique_ptr<TArmee[]>> bloecke_;
    size_t anzahl_ = 0;
};

// The register: nodes are only ever added at the head or all removed at once, so a node's
// reference gives its place directly; an index by designation keeps lookups fast in large
// registers. References count on across ClrArmeen, so a copy taken before the register was
// emptied never finds a node of the new register through its Selbst.
struct ArmeenZustand {
    bool voll = false; // a new army was refused at MaxArmeen
    // The nodes tail first: the node with the reference basis + k is knoten[k], the head is the
    // last one.
    ArmeeBloecke knoten;
    ArmeeRef basis = 1;
    // The node of each designation nearest the head (the highest reference).
    ArmeeIndex nachId;
    // The other nodes of a designation: there are several only when a caller changed the Id of a
    // copy, so this is nearly always empty.
    std::unordered_multimap<TArmeeId, ArmeeRef, ArmeeIdHash> weitere;
};
