// The start-up files of a world: WELT.DAT names the world, HOME.POS the own realm and its home.
#include "world/StartDateien.h"

#include "tools/Datei.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgReiche.h"
#include "world/WeltZustand.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// WELT.DAT and HOME.POS hold a line or two; a file far larger is no start-up file of the game.
constexpr int64_t StartDateiGrenze = 64 * 1024;

// Reads the first lines of a small start-up file; false (error raised) when it exists but
// cannot be read or is far too large to be one.
bool LeseZeilen(const std::string& name, std::vector<std::string>& zeilen, size_t anzahl) {
    LeseDatei f(name);
    if (!f.Offen()) {
        Wirf(f.Fehler());
        return false;
    }
    if (f.Groesse() > StartDateiGrenze) {
        WirfBei(EFBIG, "Datei " + name);
        return false;
    }
    std::string z;
    while (zeilen.size() < anzahl && f.LeseZeile(z)) zeilen.push_back(z);
    IOResult();
    return true;
}

// The world's files always lie in the working directory: a directory part in WELT.DAT (as the
// game's DOS installations wrote it) is dropped, so the name can never point elsewhere.
std::string OhneVerzeichnis(const std::string& name) {
    size_t p = name.find_last_of("/\\");
    return p == std::string::npos ? name : name.substr(p + 1);
}
} // namespace

bool StartLaden() {
    ProgrammZustand& pz = AktWelt().programm;
    if (!pz.verzeichnisBearbeitet) {
        pz.verzeichnisBearbeitet = true;
        if (pz.argumente.size() == 1 && ::chdir(pz.argumente[0].c_str()) != 0) {
            WirfBei(errno ? errno : ENOENT, "Ordner " + pz.argumente[0]);
            return false;
        }
    }
    if (DateiExistiert("WELT.DAT")) {
        std::vector<std::string> zeilen;
        if (!LeseZeilen("WELT.DAT", zeilen, 1)) return false;
        std::string s = zeilen.empty() ? std::string() : zeilen[0];
        bool err;
        std::string wort;
        ReadWord(s, err, wort);
        pz.WeltName = OhneVerzeichnis(CutExtension(s));
    }
    if (!DateiExistiert("HOME.POS")) return true;
    std::vector<std::string> zeilen;
    if (!LeseZeilen("HOME.POS", zeilen, 2)) return false;
    zeilen.resize(2);
    bool err;
    std::string wort;
    std::string z1 = zeilen[0];
    ReadWord(z1, err, wort);
    pz.EigenesReich = ReadInt(z1, err);

    std::string z2 = zeilen[1];
    ReadWord(z2, err, wort);
    int64_t a = ReadInt(z2, err);
    if (!z2.empty()) z2.erase(0, 1);
    int64_t b = ReadInt(z2, err);

    TPosition p = KeinePos;
    p.X = static_cast<int32_t>((a - 137) / 3);
    p.Y = static_cast<int32_t>((b - 87) / 5);
    p.RelX = 0;
    p.RelY = 0;
    p.Reich = pz.EigenesReich;
    if (ReichImBereich(pz.EigenesReich)) Reich(pz.EigenesReich).Ursprung = p;
    SetHome(p);
    return true;
}
