// The turn editor's work on its text without a window: positions that count a line break as CR LF,
// the turn file in the DOS code page, the text and army line searches, the field a line names,
// and the floppy folder.
#include "orders/SpielzugText.h"

#include "tools/Datei.h"
#include "tools/Dienste.h"
#include "tools/Schreibsatz.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/WeltZustand.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
int Laenge(const std::string& s) {
    return static_cast<int>(std::min<size_t>(s.size(), static_cast<size_t>(INT32_MAX / 2)));
}

// The seven letters: DOS code, Windows code.
constexpr std::array<std::pair<unsigned char, unsigned char>, 7> Paare = {{{0x81, 0xFC},
                                                                           {0x84, 0xE4},
                                                                           {0x8E, 0xC4},
                                                                           {0x94, 0xF6},
                                                                           {0x99, 0xD6},
                                                                           {0x9A, 0xDC},
                                                                           {0xE1, 0xDF}}};

struct Tausch {
    std::array<unsigned char, 256> t{};
    Tausch() {
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
        for (const auto& [dos, win] : Paare) {
            t[dos] = win;
            t[win] = dos;
        }
    }
};

std::string Tauschen(std::string s) {
    static const Tausch tausch;
    for (char& c : s) c = static_cast<char>(tausch.t[static_cast<unsigned char>(c)]);
    return s;
}

unsigned char Klein(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

bool Wortzeichen(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
        return true;
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
        return true;
    default:
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

bool PasstBei(const std::string& text, const std::string& muster, size_t p, bool grossKlein) {
    for (size_t k = 0; k < muster.size(); ++k) {
        const auto a = static_cast<unsigned char>(text[p + k]);
        const auto b = static_cast<unsigned char>(muster[k]);
        if (grossKlein ? a != b : Klein(a) != Klein(b)) return false;
    }
    return true;
}
} // namespace

int NachCrLf(const std::string& lfText, int pos) {
    const int bis = std::clamp(pos, 0, Laenge(lfText));
    const int umbrueche = static_cast<int>(std::count(lfText.begin(), lfText.begin() + bis, '\n'));
    return bis + umbrueche;
}

int VonCrLf(const std::string& lfText, int crlfPos) {
    if (crlfPos <= 0) return 0;
    // Walk the lines: each line break takes two CR LF positions but one of the control. The
    // first character whose CR LF position is not below crlfPos is the answer, so the LF of a
    // line break (one past its CR) gives the start of the next line.
    int crlf = 0;
    for (size_t i = 0; i < lfText.size(); ++i) {
        if (crlf >= crlfPos) return static_cast<int>(i);
        crlf += lfText[i] == '\n' ? 2 : 1;
    }
    return Laenge(lfText);
}

std::string MitCrLf(const std::string& lfText) {
    std::string s;
    s.reserve(lfText.size() + lfText.size() / 16 + 2);
    for (char c : lfText) {
        if (c == '\n') s += '\r';
        s += c;
    }
    return s;
}

std::vector<std::string> ZeilenVon(const std::string& lfText) {
    std::vector<std::string> zeilen;
    if (lfText.empty()) return zeilen;
    size_t a = 0;
    for (;;) {
        const size_t e = lfText.find('\n', a);
        if (e == std::string::npos) {
            zeilen.push_back(lfText.substr(a));
            return zeilen;
        }
        zeilen.push_back(lfText.substr(a, e - a));
        a = e + 1;
    }
}

namespace {
char GrossBuchstabe(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Every marker in text from its start: the letter's index and the position, in order.
template <class Tun> void JederMarker(const std::string& text, Tun&& tun) {
    for (size_t i = text.find('$'); i != std::string::npos; i = text.find('$', i + 1)) {
        if (i + 1 >= text.size()) return;
        const char b = GrossBuchstabe(text[i + 1]);
        for (int k = 0; k < AbschnittAnzahl; ++k)
            if (AbschnittZeichen[k] == b) tun(k, static_cast<int>(i));
    }
}
} // namespace

void MarkenTabelle::Setzen(const std::string& text) {
    pos_.fill(-1);
    JederMarker(text, [this](int k, int p) {
        int& erste = pos_[static_cast<size_t>(k)];
        if (erste < 0) erste = p;
    });
}

void MarkenTabelle::Aendern(int pos, int entfernt, int eingefuegt,
                            const std::function<std::string(int, int)>& stueck,
                            const std::function<int(char, int)>& suche) {
    const int von = std::max(0, pos - 1);
    for (int k = 0; k < AbschnittAnzahl; ++k) {
        int& p = pos_[static_cast<size_t>(k)];
        if (p < 0 || p + 2 <= pos) continue; // none, or wholly before the change
        if (p >= pos + entfernt) {
            p += eingefuegt - entfernt; // wholly after it: moved
            continue;
        }
        // The change cut into the first marker: the first one now is at or after the change
        // (there was none before the old one).
        p = suche(AbschnittZeichen[k], von);
    }
    // The changed text and a character on either side may hold a new first marker.
    const std::string neu = stueck(von, pos + eingefuegt + 1);
    JederMarker(neu, [this, von](int k, int p) {
        int& erste = pos_[static_cast<size_t>(k)];
        if (erste < 0 || von + p < erste) erste = von + p;
    });
}

Abschnitt MarkenTabelle::Bei(int pos) const {
    Abschnitt ergebnis = Abschnitt::Unbekannt;
    int naechste = -1;
    for (int k = 0; k < AbschnittAnzahl; ++k) {
        const int p = pos_[static_cast<size_t>(k)];
        if (p >= 0 && p <= pos && p > naechste) {
            naechste = p;
            ergebnis = AbschnittMitIndex(k);
        }
    }
    return ergebnis;
}

std::string SpielzugNachWin(std::string dos) {
    return Tauschen(std::move(dos));
}

std::string SpielzugNachDos(std::string win) {
    return Tauschen(std::move(win));
}

namespace {
// A file that is not there (or is a folder, which LeseGanzeDatei refuses) reads as "no file".
bool KeineDatei(const std::string& datei) {
    struct stat st {};
    return ::stat(datei.c_str(), &st) != 0 && errno == ENOENT;
}

// The whole turn file, bounded; 0 or the error number (recorded for IOCheck; a file that is too
// large is said at once, with its size and the bound).
int LiesSpielzug(const std::string& datei, std::string& inhalt) {
    const int nr = LeseGanzeDatei(datei, inhalt, MaxSpielzugGroesse);
    struct stat st {};
    if (nr == EFBIG && ::stat(datei.c_str(), &st) == 0) {
        AktDienste().ui->Meldung(
            "FEHLER: Der Spielzug " + datei + " ist " +
            std::to_string((static_cast<uint64_t>(st.st_size) + (1 << 20) - 1) >> 20) +
            W(" MB groß; gelesen werden höchstens ") + std::to_string(MaxSpielzugGroesse >> 20) +
            W(" MB. Die Datei wird nicht geladen und bleibt, wie sie ist (velmhelp-cli pruefen "
              "prüft sie)."));
    } else if (nr != 0) {
        MerkeLeseFehler(nr, datei);
    }
    return nr;
}
} // namespace

bool LadeSpielzug(const std::string& datei, std::vector<std::string>& zeilen) {
    zeilen.clear();
    if (KeineDatei(datei)) return true;
    std::string inhalt;
    const bool gut = LiesSpielzug(datei, inhalt) == 0;
    IOCheck();
    if (!gut) return false;
    size_t pos = 0;
    std::string zeile;
    while (NaechsteZeile(inhalt, pos, zeile)) zeilen.push_back(SpielzugNachWin(zeile));
    return true;
}

SpielzugFassung FassungVon(const std::string& datei) {
    SpielzugFassung f;
    struct stat st {};
    if (::stat(datei.c_str(), &st) != 0) return f;
    f.vorhanden = true;
    f.fassung.geraet = static_cast<uint64_t>(st.st_dev);
    f.fassung.knoten = static_cast<uint64_t>(st.st_ino);
    f.fassung.groesse = static_cast<int64_t>(st.st_size);
    f.fassung.geaendertSek = static_cast<int64_t>(st.st_mtim.tv_sec);
    f.fassung.geaendertNs = static_cast<int64_t>(st.st_mtim.tv_nsec);
    f.fassung.statusSek = static_cast<int64_t>(st.st_ctim.tv_sec);
    f.fassung.statusNs = static_cast<int64_t>(st.st_ctim.tv_nsec);
    return f;
}

bool LadeSpielzugText(const std::string& datei, std::string& lfText, SpielzugFassung& fassung) {
    lfText.clear();
    fassung = FassungVon(datei);
    if (KeineDatei(datei)) {
        fassung = SpielzugFassung{};
        return true;
    }
    const bool gut = LiesSpielzug(datei, lfText) == 0;
    IOCheck();
    // A file that changed while it was read is taken as another version than the one read: a
    // save asks about it.
    const SpielzugFassung danach = FassungVon(datei);
    if (!danach.vorhanden || !(danach.fassung == fassung.fassung)) fassung.fassung.groesse = -1;
    if (!gut) return false;
    // In place: a CR before each LF goes, and the line end of the last line (a file whose last
    // line lacks its LF may still end in a CR, which the line reader drops as well); the seven
    // letters change their code page.
    const bool mitLf = !lfText.empty() && lfText.back() == '\n';
    size_t ziel = 0;
    const size_t n = lfText.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = lfText[i];
        if (c == '\r' && i + 1 < n && lfText[i + 1] == '\n') continue;
        lfText[ziel++] = c;
    }
    lfText.resize(ziel);
    if (!lfText.empty() && (mitLf || lfText.back() == '\r')) lfText.pop_back();
    lfText = SpielzugNachWin(std::move(lfText));
    return true;
}

std::vector<std::string> FragenVorDemSpeichern(const std::string& datei,
                                               const SpielzugFassung* gelesen) {
    std::vector<std::string> fragen;
    const SpielzugFassung jetzt = FassungVon(datei);
    if (!jetzt.vorhanden) return fragen; // nothing there that could be lost
    if (!gelesen)
        fragen.push_back("Die Datei " + datei + W(" gibt es schon.\rSoll sie ersetzt werden?"));
    else if (!gelesen->vorhanden || !(gelesen->fassung == jetzt.fassung))
        fragen.push_back("Die Datei " + datei +
                         W(" wurde nach dem Laden auf dem Datenträger geändert.\rTrotzdem "
                           "überschreiben? Die Änderungen in der Datei gehen dann verloren."));
    struct stat st {};
    if (::stat(datei.c_str(), &st) == 0 &&
        ((st.st_mode & 0222) == 0 || ::access(datei.c_str(), W_OK) != 0))
        fragen.push_back("Die Datei " + datei +
                         W(" ist schreibgeschützt.\rTrotzdem ersetzen? Die neue Fassung tritt an "
                           "ihre Stelle und ist wieder schreibgeschützt; die Rechte der Datei "
                           "werden nicht geändert."));
    return fragen;
}

bool SpeichereSpielzug(const std::vector<std::string>& zeilen, const std::string& datei) {
    bool gut;
    {
        SchreibDatei f(datei);
        for (const std::string& zeile : zeilen)
            if (!f.SchreibeZeile(SpielzugNachDos(zeile))) break;
        gut = f.Schliessen();
    }
    IOCheck();
    return gut;
}

int SucheText(const std::string& text, const std::string& muster, int ab, bool grossKlein,
              bool ganzesWort) {
    if (muster.empty() || ab < 0) return -1;
    const size_t n = muster.size();
    const bool wortAnfang = Wortzeichen(static_cast<unsigned char>(muster.front()));
    const bool wortEnde = Wortzeichen(static_cast<unsigned char>(muster.back()));
    for (size_t p = static_cast<size_t>(ab); p + n <= text.size(); ++p) {
        if (!PasstBei(text, muster, p, grossKlein)) continue;
        if (ganzesWort) {
            if (wortAnfang && p > 0 && Wortzeichen(static_cast<unsigned char>(text[p - 1])))
                continue;
            if (wortEnde && p + n < text.size() &&
                Wortzeichen(static_cast<unsigned char>(text[p + n])))
                continue;
        }
        return static_cast<int>(p);
    }
    return -1;
}

std::vector<std::string> ArmeeSuchTexte(const TArmeeId& id) {
    const std::string codes = std::string(1, Code1Zeichen(id.Code1)) + "." + Code2Zeichen(id.Code2);
    const std::string nr = std::to_string(id.Nr);
    std::vector<std::string> texte{codes + "\t" + nr};
    for (size_t breite = 1; breite <= 5; ++breite)
        texte.push_back(codes + " " +
                        std::string(breite > nr.size() ? breite - nr.size() : 0, ' ') + nr);
    return texte;
}

int FindeArmeeZeile(const std::string& text, Abschnitt abschnitt, const TArmeeId& id) {
    const char* marker = abschnitt == Abschnitt::Ruestung ? "$R"
                         : abschnitt == Abschnitt::Armeen ? "$A"
                                                          : nullptr;
    if (!marker) return -1;
    const size_t start = text.find(marker);
    if (start == std::string::npos) return -1;
    for (const std::string& such : ArmeeSuchTexte(id)) {
        const int p = SucheText(text, such, static_cast<int>(start), false, true);
        if (p >= 0) return p;
    }
    return -1;
}

std::optional<ZeilenZiel> PositionDerZeile(Abschnitt abschnitt, std::string zeile, int woche) {
    BlankControls(zeile);
    SkipBlanks(zeile);
    if (zeile.empty()) return std::nullopt;
    bool err = false;
    ZeilenZiel ziel;
    if (abschnitt == Abschnitt::Ruestung || abschnitt == Abschnitt::Armeen) {
        if (zeile[0] == '+') zeile.erase(0, 1);
        ReadArmeeId(zeile, err, ziel.id);
        if (err) return std::nullopt;
        ArmeePos(ziel.id, woche, ziel.pos);
        if (!HatFeld(ziel.pos)) return std::nullopt;
        ziel.istArmee = true;
        return ziel;
    }
    if (abschnitt != Abschnitt::Bauwerke) return std::nullopt;
    ReadBauTyp(zeile, err);
    if (err) return std::nullopt;
    // Missing coordinates name no field (they would read as 0, the home field).
    const int32_t x = ReadInt(zeile, err);
    if (err) return std::nullopt;
    const int32_t y = ReadInt(zeile, err);
    if (err) return std::nullopt;
    TPosition p = KeinePos;
    p.RelX = x;
    p.RelY = y;
    p.Reich = AktWelt().programm.EigenesReich;
    MakeAbs(p);
    if (!HatFeld(p)) return std::nullopt;
    ziel.pos = p;
    return ziel;
}

std::string DiskettenOrdner() {
    const char* name = std::getenv("VELMHELP_DISKETTE");
    if (name && *name) return name;
    ::mkdir("Diskette", 0777); // an existing folder stays as it is
    return "Diskette";
}

std::string DiskettenOrdnerFehler(const std::string& ordner) {
    const char* variable = std::getenv("VELMHELP_DISKETTE");
    const std::string woher =
        variable && *variable && ordner == variable ? " (VELMHELP_DISKETTE)" : "";
    struct stat st {};
    if (::stat(ordner.c_str(), &st) != 0) {
        const int nr = errno;
        if (nr == ENOENT || nr == ENOTDIR)
            return "Der Diskettenordner " + ordner + " fehlt" + woher;
        return "Der Diskettenordner " + ordner + " ist nicht erreichbar" + woher + ": " +
               FehlerGrund(nr);
    }
    if (!S_ISDIR(st.st_mode)) return "Der Diskettenordner " + ordner + " ist kein Ordner" + woher;
    return std::string();
}

bool SchreibeReichId(const std::string& ordner) {
    const std::string datei = ordner + "/REICH_ID";
    if (DateiExistiert(datei)) return true;
    bool gut;
    {
        SchreibDatei f(datei);
        f.SchreibeZeile(std::to_string(AktWelt().programm.EigenesReich));
        gut = f.Schliessen();
    }
    IOCheck();
    return gut;
}
