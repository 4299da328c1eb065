// The building register (at most one building a field, kept in step with the map) and its file.
#pragma once

#include "world/Werkzeug.h"

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

class LeseDatei;
class SchreibDatei;

constexpr int BauTypAnzahl = 11; // 0 "leer" .. 10 "Weltentor"
namespace Bau {
constexpr uint8_t Leer = 0, Burg = 1, Stadt = 2, Festung = 3, Hauptstadt = 4, Erleuchtet = 5,
                  Finster = 6, Heilig = 7, Tempel = 8, Mine = 9, Weltentor = 10;
}

// A node of the register, as a record refers to it: 0 is none.
using BauwerkRef = uint64_t;

struct TBauwerk {
    BauwerkRef Next = 0; // the node after this record's node, when the record was copied out
    TPosition Pos{KeinFeld, KeinFeld, 0, 0, 0, 0};
    uint8_t Typ = 0;
    std::string Name = "Leer";
    uint8_t Zustand = 0;
    int32_t Ruestung = 0;
    int32_t Bauzeit = 0;
    uint8_t NeuBau = 0;
    int32_t WTOCode = 0;
};

extern const TBauwerk LeerBauwerk;

// Names and codes in the Windows code page; empty outside the tables.
const std::string& BauwerkName(int typ);
const std::string& BauwerkCode(int typ);
const std::string& ZustandName(int zustand);
const std::string& ZustandZeichen(int zustand);

BauwerkRef FindBauwerk(const TPosition& p);
BauwerkRef pPosBauwerkF(BauwerkRef start, const TPosition& p);
bool IstBauwerk(const TPosition& p);
void PosBauwerk(const TPosition& p, TBauwerk& rec);
void SetBauwerk(TBauwerk rec);
void AddBauwerk(TBauwerk rec);
void DelBauwerk(const TBauwerk& rec);
void ClrBauwerke();
void ErstesBauwerk(TBauwerk& rec);
void NaechstesBauwerk(const TBauwerk& r, TBauwerk& rec);
bool IstLeer(const TBauwerk& rec);
uint8_t ReadBauTyp(std::string& s, bool& err);
uint8_t ReadBauTyp(std::string_view& s, bool& err);
// One building of the open building file; false when the file could not be read as such.
[[nodiscard]] bool ReadBau(LeseDatei& datei, TBauwerk& rec);
bool WriteBau(SchreibDatei& datei, const TBauwerk& rec);
[[nodiscard]] bool LoadBauwerke(const std::string& name);
// The same; geoeffnet tells whether the file was opened, that is, whether its buildings replaced
// the register (on a failed load, those read up to the fault).
[[nodiscard]] bool LoadBauwerke(const std::string& name, bool& geoeffnet);
[[nodiscard]] bool SaveBauwerke(const std::string& name);
const TPosition& HauptstadtPos();
// Recomputes the own-realm coordinates of every building from its map position; the map file
// reader registers its buildings before the home position is known.
void MacheBauwerkeRelativ();
size_t BauwerkAnzahl();
// The place (0 = head) of the building at the field of p in the register; -1 when there is none.
long BauwerkStelle(const TPosition& p);
// Puts rec at that place of the register (at the end when the place lies beyond it), or in place
// of the building already standing at its field; the map is not touched. Undoing an edit puts a
// building back where it stood, so the building file comes out as before.
void BauwerkEinsetzen(TBauwerk rec, size_t stelle);
// Takes the building at the field of p out of the register without touching the map.
void BauwerkEntnehmen(const TPosition& p);

// The register: a list in the order the building file and the lists show, with an index by
// field so that lookups stay fast in large worlds.
struct BauwerkeZustand {
    struct Knoten {
        BauwerkRef ref;
        TBauwerk rec;
    };
    std::list<Knoten> liste; // head first
    std::unordered_map<BauwerkRef, std::list<Knoten>::iterator> nachRef;
    std::unordered_map<int64_t, std::list<Knoten>::iterator> nachFeld; // nodes with a field
    BauwerkRef naechsteRef = 1;
    TPosition HauptstadtPos = KeinePos;
};
