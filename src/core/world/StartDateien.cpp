// The start-up files of a world: WELT.DAT names the world, HOME.POS the own realm and its home.
#include "world/StartDateien.h"

#include "tools/Datei.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgReiche.h"
#include "world/WeltZustand.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// A number of a start-up file that is no value the program can use: the start-up stops, and the
// message names the file, the line and what is wrong.
bool ZahlFehler(const char* datei, int zeile, const std::string& was) {
    WirfMitText(IoNr::ZahlFormat,
                std::string(datei) + ", Zeile " + std::to_string(zeile) + ": " + was);
    return false;
}

// The number at the front of s (after blanks, with its "-") when it lies outside 32 bits, where
// the scanner would wrap it to another value; "" when it fits or there is none.
std::string UeberlaufZahl(const std::string& s) {
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return std::string();
    const size_t anfang = i;
    const bool minus = s[i] == '-';
    if (minus) ++i;
    uint64_t wert = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        wert = std::min<uint64_t>(wert * 10 + static_cast<uint64_t>(s[i] - '0'), uint64_t{1} << 40);
        ++i;
    }
    const uint64_t grenze = minus ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (wert <= grenze) return std::string();
    std::string text = s.substr(anfang, i - anfang);
    if (text.size() > 24) text = text.substr(0, 20) + "...";
    return text;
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
    // The own realm is a realm of the game: without one, own armies and fields would be stored
    // under realm 0 or a number that wrapped around.
    std::string z1 = zeilen[0];
    ReadWord(z1, err, wort);
    const std::string reichText = z1;
    if (const std::string zahl = UeberlaufZahl(z1); !zahl.empty())
        return ZahlFehler("HOME.POS", 1,
                          "die Reichsnummer " + zahl + " liegt nicht zwischen 1 und " +
                              std::to_string(MaxReich));
    const int32_t reich = ReadInt(z1, err);
    if (err || reichText.find_first_of("0123456789") == std::string::npos)
        return ZahlFehler("HOME.POS", 1,
                          "keine Reichsnummer (eine Zahl von 1 bis " + std::to_string(MaxReich) +
                              W(" nach dem ersten Wort, etwa \"REICH 7\")"));
    if (reich < 1 || reich > MaxReich)
        return ZahlFehler("HOME.POS", 1,
                          "die Reichsnummer " + std::to_string(reich) +
                              " liegt nicht zwischen 1 und " + std::to_string(MaxReich));

    std::string z2 = zeilen[1];
    ReadWord(z2, err, wort);
    auto ausserhalb = [](const std::string& zahl) {
        return ZahlFehler("HOME.POS", 2,
                          "die Zahl " + zahl +
                              W(" liegt außerhalb des Zahlenbereichs (-2147483648 bis "
                                "2147483647)"));
    };
    if (const std::string zahl = UeberlaufZahl(z2); !zahl.empty()) return ausserhalb(zahl);
    int64_t a = ReadInt(z2, err);
    if (!z2.empty()) z2.erase(0, 1);
    if (const std::string zahl = UeberlaufZahl(z2); !zahl.empty()) return ausserhalb(zahl);
    int64_t b = ReadInt(z2, err);
    pz.EigenesReich = reich;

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
