// velmhelp-cli: headless access to what the windows compute, for scripts and tests.
#include "app/Archiv.h"
#include "app/Auswertung.h"
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "listen/ArmeeListe.h"
#include "listen/ArmeeRoute.h"
#include "listen/BauwerkListe.h"
#include "listen/FeldInfo.h"
#include "map/KartenBild.h"
#include "orders/SpielzugCheck.h"
#include "result/Betrachter.h"
#include "result/Ergebnis.h"
#include "result/Nachrichten.h"
#include "tools/Datei.h"
#include "tools/ListTool.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/Werkzeug.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
const char* const Hilfe =
    "Aufruf: velmhelp-cli [-C VERZEICHNIS] BEFEHL [ARGUMENTE]\n"
    "\n"
    "Befehle:\n"
    "  pruefen [DATEI]                  Syntaxcheck des Spielzugs (Standard: Spielzug)\n"
    "  armeen [MUSTER] [--woche W]      Armeeliste nach Muster (Standard: ?.?.? ?, Woche 14)\n"
    "  armeen --feld X/Y [--woche W] [--alle-wochen]\n"
    "                                   Armeeliste eines Feldes\n"
    "  armeen --route ID                der Weg einer Armee: Woche, X/Y, Stärke\n"
    "  bauwerke [--keine-eigenen] [--fremde] [--bauzeit]\n"
    "                                   Bauwerksliste\n"
    "  feld X/Y                         Feldinformation\n"
    "  auswerten DATEI [--trotzdem]     Ergebnis auswerten (schreibt die Welt; ein älterer\n"
    "                                   Zug nur mit --trotzdem)\n"
    "  archiv                           die aufbewahrten Züge (Archiv/)\n"
    "  rueckgaengig                     die letzte Auswertung zurücknehmen\n"
    "  ereignisse WOCHE                 Ereignisse einer Woche (0 bis 14)\n"
    "  nachricht ABSENDER K [--an-alle] die K-te Nachricht eines Reiches\n"
    "  geruecht K                       das K-te Gerücht\n"
    "  karte PNG [--mitte X/Y] [--groesse S] [--woche W] [--breite PX] [--hoehe PX]\n"
    "            [--armee ID]\n"
    "                                   Karte als PNG zeichnen (Standard: Hauptstadt, 15,\n"
    "                                   Woche 14, 800 x 600); --armee wählt die Armee und\n"
    "                                   zeichnet ihren Weg\n"
    "  vertraege [--alle-reiche]        die Verträge: Reich TAB Vertrag, Kopfzeile zuerst\n"
    "  kultur [REICH]                   die Reiche mit Kultur, oder die Kultur eines Reiches\n"
    "\n"
    "Optionen:\n"
    "  -C VERZEICHNIS                   zuerst in dieses Arbeitsverzeichnis wechseln\n"
    "  --help                           diese Hilfe\n"
    "\n"
    "Exit-Status: 0 fertig, 1 Fehler gefunden oder Befehl gescheitert, 2 falscher Aufruf.\n";

struct Aufrufsfehler {};

void Ausgabe(const std::string& zeileCp) {
    std::printf("%s\n", CpToUtf8(zeileCp).c_str());
}

void Fehler(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

// The arguments of one command: flags with and without values, and the positional ones.
struct Argumente {
    std::vector<std::string> frei;
    std::map<std::string, std::string> werte;
    std::map<std::string, bool> schalter;

    static Argumente Lesen(const std::vector<std::string>& args,
                           const std::vector<std::string>& mitWert,
                           const std::vector<std::string>& ohneWert) {
        Argumente a;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& s = args[i];
            auto ist = [&](const std::vector<std::string>& v) {
                for (const auto& n : v)
                    if (n == s) return true;
                return false;
            };
            if (ist(mitWert)) {
                if (i + 1 >= args.size()) throw Aufrufsfehler{};
                a.werte[s] = args[++i];
            } else if (ist(ohneWert)) {
                a.schalter[s] = true;
            } else if (s.size() > 1 && s[0] == '-' && s[1] == '-') {
                throw Aufrufsfehler{};
            } else {
                a.frei.push_back(s);
            }
        }
        return a;
    }
    bool Hat(const std::string& n) const { return schalter.count(n) != 0; }
};

int Woche(const Argumente& a) {
    auto it = a.werte.find("--woche");
    if (it == a.werte.end()) return EndWoche;
    std::string s = it->second;
    bool err;
    int32_t w = ReadInt(s, err);
    if (err || !s.empty() || !GueltigeWoche(w)) throw Aufrufsfehler{};
    return w;
}

// Reads X/Y in own-realm coordinates; false when it is not a position on the map.
bool LesePosition(const std::string& text, TPosition& p) {
    std::string s = Utf8ToCp(text);
    bool err;
    ReadPos(s, err, p);
    return !err && s.empty() && HatFeld(p);
}

// Reads a designation of a known army; false when it is none or names no army.
bool LeseArmee(const std::string& text, TArmeeId& id) {
    std::string s = Utf8ToCp(text);
    bool err = false;
    ReadArmeeId(s, err, id);
    if (err || id.Nr <= 0) return false;
    TArmee a;
    GetArmee(id, a);
    return a.Id.Nr > 0;
}

int Bauwerke(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {"--keine-eigenen", "--fremde", "--bauzeit"});
    if (!a.frei.empty()) throw Aufrufsfehler{};
    BauwerkAuswahl auswahl;
    auswahl.eigene = !a.Hat("--keine-eigenen");
    auswahl.fremde = a.Hat("--fremde");
    auswahl.bauzeit = a.Hat("--bauzeit");
    for (const std::string& z : BauwerkZeilen(auswahl)) Ausgabe(z);
    return 0;
}

int Feld(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {});
    if (a.frei.size() != 1) throw Aufrufsfehler{};
    TPosition p;
    if (!LesePosition(a.frei[0], p)) {
        Fehler("FEHLER: " + a.frei[0] + " ist keine Position auf der Karte");
        return 1;
    }
    FeldInfoText info = PosInfoText(p);
    Ausgabe(info.kurz);
    for (const std::string& z : info.zeilen) Ausgabe(z);
    return 0;
}

void ZeigeArmeen(const ArmeeListe& liste) {
    Ausgabe(liste.info);
    for (const std::string& z : liste.zeilen) Ausgabe(z);
    Ausgabe("Eigene Armeen: " + std::to_string(liste.eigene));
    Ausgabe("Fremde Armeen: " + std::to_string(liste.fremde));
}

int Armeen(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {"--woche", "--feld", "--route"}, {"--alle-wochen"});
    const int woche = Woche(a);
    if (auto route = a.werte.find("--route"); route != a.werte.end()) {
        if (a.werte.size() > 1 || a.Hat("--alle-wochen")) throw Aufrufsfehler{};
        // A designation has a blank in it; unquoted, its number arrives as an argument of its own.
        std::string text = route->second;
        for (const std::string& teil : a.frei) text += " " + teil;
        TArmeeId id;
        if (!LeseArmee(text, id)) {
            Fehler("FEHLER: " + text + " ist keine bekannte Armee");
            return 1;
        }
        for (const RoutenHalt& h : ArmeeRoute(id)) Ausgabe(RoutenZeile(h));
        return 0;
    }
    auto feld = a.werte.find("--feld");
    if (feld != a.werte.end()) {
        if (!a.frei.empty()) throw Aufrufsfehler{};
        TPosition p;
        if (!LesePosition(feld->second, p)) {
            Fehler("FEHLER: " + feld->second + " ist keine Position auf der Karte");
            return 1;
        }
        ZeigeArmeen(ListArmeenAnPos(p, woche, a.Hat("--alle-wochen")));
        return 0;
    }
    if (a.Hat("--alle-wochen")) throw Aufrufsfehler{};
    // A designation has a blank in it; unquoted, it arrives as several arguments.
    std::string muster;
    for (const std::string& teil : a.frei) muster += (muster.empty() ? "" : " ") + Utf8ToCp(teil);
    if (muster.empty()) muster = "?.?.? ?";
    std::optional<ArmeeListe> liste = ListArmeenMuster(muster, woche);
    if (!liste) {
        Fehler("FEHLER: " + CpToUtf8(muster) + " ist keine Armeebezeichnung");
        return 1;
    }
    ZeigeArmeen(*liste);
    return 0;
}

int Pruefen(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {});
    if (a.frei.size() > 1) throw Aufrufsfehler{};
    const std::string datei = a.frei.empty() ? "Spielzug" : a.frei[0];
    if (!DateiExistiert(datei)) {
        Fehler("FEHLER: Spielzug " + datei + " nicht gefunden");
        return 1;
    }
    std::vector<std::string> zeilen;
    LoadLines(zeilen, datei);
    std::vector<PruefFehler> fehler = PruefeSpielzugAlle(zeilen);
    for (const PruefFehler& f : fehler)
        std::printf("%s:%d: %s\n", datei.c_str(), f.zeile + 1,
                    CpToUtf8(FehlerText(f.meldung)).c_str());
    return fehler.empty() ? 0 : 1;
}

// A whole number argument in a range; anything else is wrong usage.
int Zahl(const std::string& text, int von, int bis) {
    std::string s = text;
    bool err;
    int32_t w = ReadInt(s, err);
    if (err || !s.empty() || w < von || w > bis) throw Aufrufsfehler{};
    return w;
}

void ZeigeZeilen(const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) Ausgabe(z);
}

int Auswerten(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {"--trotzdem"});
    if (a.frei.size() != 1) throw Aufrufsfehler{};
    const AuswertungsBericht b = ErgebnisAuswerten(
        a.frei[0], a.Hat("--trotzdem") ? AelteresErgebnis::Auswerten : AelteresErgebnis::Ablehnen);
    // A result that is refused or fails changes no file: no tear-down then either.
    if (!b.ausgewertet) return 1;
    ProgrammEnde();
    Ausgabe("Spielzug: " + HoleWert("SPIELZUG") + " Jahr: " + HoleWert("JAHR") +
            " Jahreszeit: " + HoleWert("JAHRESZEIT"));
    Ausgabe(b.meldung);
    return 0;
}

int Archiv(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {});
    if (!a.frei.empty()) throw Aufrufsfehler{};
    for (const ArchivZug& z : ArchivierteZuege()) Ausgabe(z.ordner);
    return 0;
}

int Rueckgaengig(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {});
    if (!a.frei.empty()) throw Aufrufsfehler{};
    const RueckgaengigBericht b = AuswertungRueckgaengig();
    if (!b.zurueck) return 1;
    Ausgabe(b.meldung);
    return 0;
}

int Ereignisse(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {});
    if (a.frei.size() != 1) throw Aufrufsfehler{};
    std::vector<std::string> zeilen;
    if (ZeigeEreignisse(Zahl(a.frei[0], StartWoche, EndWoche), zeilen)) ZeigeZeilen(zeilen);
    return 0;
}

int Nachricht(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {"--an-alle"});
    if (a.frei.size() != 2) throw Aufrufsfehler{};
    int absender = Zahl(a.frei[0], INT32_MIN, INT32_MAX);
    int k = Zahl(a.frei[1], INT32_MIN, INT32_MAX);
    std::vector<std::string> zeilen;
    if (!ZeigeNachricht(absender, k, a.Hat("--an-alle"), zeilen)) {
        Fehler("FEHLER: keine Nachricht " + a.frei[1] + " von Reich " + a.frei[0]);
        return 1;
    }
    ZeigeZeilen(zeilen);
    return 0;
}

int Geruecht(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {});
    if (a.frei.size() != 1) throw Aufrufsfehler{};
    std::vector<std::string> zeilen;
    if (!ZeigeGeruecht(Zahl(a.frei[0], INT32_MIN, INT32_MAX), zeilen)) {
        Fehler("FEHLER: kein Gerücht " + a.frei[0]);
        return 1;
    }
    ZeigeZeilen(zeilen);
    return 0;
}

// Draws the map as the map window does into an image and saves it as a PNG. Qt draws the
// text without a display: the offscreen platform unless the caller chose another.
int Karte(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(
        args, {"--mitte", "--groesse", "--woche", "--breite", "--hoehe", "--armee"}, {});
    if (a.frei.size() != 1) throw Aufrufsfehler{};
    auto wert = [&](const char* name, int standard, int von, int bis) {
        auto it = a.werte.find(name);
        return it == a.werte.end() ? standard : Zahl(it->second, von, bis);
    };
    const int groesse = wert("--groesse", 15, 2, 1000);
    const int breite = wert("--breite", 800, 1, 8192);
    const int hoehe = wert("--hoehe", 600, 1, 8192);
    const int woche = Woche(a);
    TPosition mitte = HauptstadtPos();
    auto m = a.werte.find("--mitte");
    if (m != a.werte.end() && !LesePosition(m->second, mitte)) {
        Fehler("FEHLER: " + m->second + " ist keine Position auf der Karte");
        return 1;
    }
    TArmeeId armee;
    auto gewaehlt = a.werte.find("--armee");
    if (gewaehlt != a.werte.end() && !LeseArmee(gewaehlt->second, armee)) {
        Fehler("FEHLER: " + gewaehlt->second + " ist keine bekannte Armee");
        return 1;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "velmhelp-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    KartenBild karte;
    karte.SetzeGroesse(breite, hoehe);
    if (karte.bild.isNull()) {
        Fehler("FEHLER: kein Speicher für ein Bild von " + std::to_string(breite) + " x " +
               std::to_string(hoehe) + " Punkten");
        return 1;
    }
    karte.SetHexSize(groesse);
    karte.ClearMap();
    // As the map window starts: the middle of the map, unless the centre is a field.
    karte.geo.midPos.X = Welt1().Breite / 2;
    karte.geo.midPos.Y = Welt1().Hoehe / 2;
    MakeRel(karte.geo.midPos);
    Akt().ansicht.ArmeeWoche = woche;
    karte.DrawMap(mitte);
    if (armee.Nr > 0) {
        // As the map window shows a selected army: its label in the blink's visible phase and
        // its route over the map.
        karte.SelectArmee(armee);
        QPainter maler(&karte.bild);
        karte.RouteZeichnen(maler, armee, woche);
    }
    const QString datei = QString::fromUtf8(a.frei[0].c_str());
    if (!karte.bild.save(datei, "PNG")) {
        Fehler("FEHLER: " + a.frei[0] + " kann nicht geschrieben werden");
        return 1;
    }
    return 0;
}

int Vertraege(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {"--alle-reiche"});
    if (!a.frei.empty()) throw Aufrufsfehler{};
    for (const auto& [reich, vertrag] : VertragZeilen(a.Hat("--alle-reiche")))
        Ausgabe(reich + "\t" + vertrag);
    return 0;
}

int Kultur(const std::vector<std::string>& args) {
    Argumente a = Argumente::Lesen(args, {}, {});
    if (a.frei.size() > 1) throw Aufrufsfehler{};
    if (a.frei.empty()) {
        for (int reich : KulturReiche()) Ausgabe(ReichLabel(reich));
        return 0;
    }
    std::vector<std::string> zeilen;
    if (!KulturText(Zahl(a.frei[0], INT32_MIN, INT32_MAX), zeilen)) {
        Fehler("FEHLER: keine Kultur von Reich " + a.frei[0]);
        return 1;
    }
    ZeigeZeilen(zeilen);
    return 0;
}

const std::map<std::string, std::function<int(const std::vector<std::string>&)>>& Befehle() {
    static const std::map<std::string, std::function<int(const std::vector<std::string>&)>> b = {
        {"armeen", Armeen},
        {"auswerten", Auswerten},
        {"bauwerke", Bauwerke},
        {"ereignisse", Ereignisse},
        {"geruecht", Geruecht},
        {"nachricht", Nachricht},
        {"pruefen", Pruefen},
        {"feld", Feld},
        {"karte", Karte},
        {"vertraege", Vertraege},
        {"kultur", Kultur},
        {"archiv", Archiv},
        {"rueckgaengig", Rueckgaengig},
    };
    return b;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t i = 0;
    std::string verzeichnis;
    for (; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::fputs(Hilfe, stdout);
            return 0;
        }
        if (args[i] == "-C") {
            if (i + 1 >= args.size()) {
                std::fputs(Hilfe, stderr);
                return 2;
            }
            verzeichnis = args[++i];
            continue;
        }
        break;
    }
    if (i >= args.size() || !Befehle().count(args[i])) {
        std::fputs(Hilfe, stderr);
        return 2;
    }
    const auto& befehl = Befehle().at(args[i]);
    std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
    for (const std::string& r : rest)
        if (r == "--help") {
            std::fputs(Hilfe, stdout);
            return 0;
        }
    if (!verzeichnis.empty() && ::chdir(verzeichnis.c_str()) != 0) {
        Fehler("FEHLER: Verzeichnis " + verzeichnis + " kann nicht betreten werden");
        return 1;
    }

    Sitzung sitzung;
    SitzungBinden bindung(sitzung);
    // A world that cannot be loaded has been reported on stderr.
    // The commands that write take the folder's lock: never two writers in one world.
    const bool schreibt = args[i] == "auswerten" || args[i] == "rueckgaengig";
    if (const StartErgebnis start = ProgrammStart({}, schreibt); !start) return start.exitCode;
    try {
        int code = befehl(rest);
        std::fflush(stdout);
        return code;
    } catch (const Aufrufsfehler&) {
        std::fputs(Hilfe, stderr);
        return 2;
    }
}
