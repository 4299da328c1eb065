// velmhelp-cli: headless access to what the windows compute, for scripts and tests.
#include "Aufruf.h"
#include "VelmVersion.h"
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
#include "tools/Hauptspeicher.h"
#include "tools/ListTool.h"
#include "tools/Schreibsatz.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/Domaene.h"
#include "world/Werkzeug.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// The name used in usage errors, the version line, the help's "Aufruf:" line and for the CLI11
// app.
const char* const Programm = "velmhelp-cli";

void Ausgabe(const std::string& zeileCp) {
    // Lines arrive in the encoding the program uses internally and are converted with CpToUtf8
    // before they go to stdout, one per line.
    std::printf("%s\n", CpToUtf8(zeileCp).c_str());
}

void Fehler(const std::string& text) {
    // Written to stderr as given: callers convert program text themselves, and typed text is
    // already UTF-8.
    std::fprintf(stderr, "%s\n", text.c_str());
}

// Wrong usage: one line that says what is wrong, the hint where the help is, exit status 2.
int Aufrufsfehler(const std::string& text) {
    // Status 2 is the one the help's footer names for a wrong call.
    std::fprintf(stderr, "%s: %s\nHilfe: %s --help\n", Programm, text.c_str(), Programm);
    return 2;
}

// The values of the call, as CLI11 fills them.
struct Werte {
    // Set by -C; empty means staying in the current folder.
    std::string verzeichnis;
    // Shared by several commands: the order file of pruefen, the result of auswerten and the PNG
    // of karte.
    std::string datei;
    bool trotzdem = false;
    std::vector<std::string> muster;
    // Starts at EndWoche, so a command without --woche works on the last week.
    int woche = EndWoche;
    std::string feld, route;
    bool alleWochen = false;
    bool keineEigenen = false, fremde = false, bauzeit = false;
    std::string position;
    // reich is 0 when REICH is not given; kultur tells the cases apart by the option's count, not
    // by this value.
    int nummer = 0, reich = 0;
    bool anAlle = false, alleReiche = false;
    std::string mitte, armee;
    // The defaults the help names: hex size 15 and a picture of 800 x 600 points.
    int groesse = 15, breite = 800, hoehe = 600;
};

// Reads X/Y in own-realm coordinates; false when it is not a position on the map.
bool LesePosition(const std::string& text, TPosition& p) {
    // The typed text is UTF-8 and is converted before ReadPos reads from it. It is accepted only
    // when no error is set, s is empty afterwards and HatFeld(p) holds, so text after the position
    // or a point off the map fails.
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
    // A read that fails, or yields a number of zero or less, is no designation.
    if (err || id.Nr <= 0) return false;
    TArmee a;
    GetArmee(id, a);
    // GetArmee fills a; its number is above zero only for an army that exists.
    return a.Id.Nr > 0;
}

int Bauwerke(const Werte& w) {
    BauwerkAuswahl auswahl;
    // Without flags only the own buildings are shown: --keine-eigenen drops them and --fremde adds
    // the foreign ones.
    auswahl.eigene = !w.keineEigenen;
    auswahl.fremde = w.fremde;
    auswahl.bauzeit = w.bauzeit;
    for (const std::string& z : BauwerkZeilen(auswahl)) Ausgabe(z);
    return 0;
}

int Feld(const Werte& w) {
    TPosition p;
    // The validator checked only the X/Y form; whether the field is on the map is known only now
    // that the world is loaded.
    if (!LesePosition(w.position, p)) {
        Fehler("FEHLER: " + w.position + " ist keine Position auf der Karte");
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

int Armeen(const Werte& w) {
    // --route is handled first. It excludes --feld and --woche but not MUSTER, so the parts of a
    // split designation arrive in w.muster and are joined back with blanks: "--route 1.2.3 4"
    // gives "1.2.3 4".
    if (!w.route.empty()) {
        // A designation has a blank in it; unquoted, its number arrives as an argument of its own.
        std::string text = w.route;
        for (const std::string& teil : w.muster) text += " " + teil;
        TArmeeId id;
        if (!LeseArmee(text, id)) {
            Fehler("FEHLER: " + text + " ist keine bekannte Armee");
            return 1;
        }
        for (const RoutenHalt& h : ArmeeRoute(id)) Ausgabe(RoutenZeile(h));
        return 0;
    }
    // --feld excludes MUSTER, so a pattern never reaches this branch.
    if (!w.feld.empty()) {
        TPosition p;
        if (!LesePosition(w.feld, p)) {
            Fehler("FEHLER: " + w.feld + " ist keine Position auf der Karte");
            return 1;
        }
        ZeigeArmeen(ListArmeenAnPos(p, w.woche, w.alleWochen));
        return 0;
    }
    // A designation has a blank in it; unquoted, it arrives as several arguments.
    std::string muster;
    // The parts are converted to the internal encoding and joined with single blanks; with no
    // parts, the default pattern the help names is used.
    for (const std::string& teil : w.muster) muster += (muster.empty() ? "" : " ") + Utf8ToCp(teil);
    if (muster.empty()) muster = "?.?.? ?";
    // An empty optional means the text is no designation; the message converts it back for the
    // terminal.
    std::optional<ArmeeListe> liste = ListArmeenMuster(muster, w.woche);
    if (!liste) {
        Fehler("FEHLER: " + CpToUtf8(muster) + " ist keine Armeebezeichnung");
        return 1;
    }
    ZeigeArmeen(*liste);
    return 0;
}

int Pruefen(const Werte& w) {
    // Without DATEI the file Spielzug in the working folder is used, and -C may have changed that
    // folder.
    const std::string datei = w.datei.empty() ? "Spielzug" : w.datei;
    if (!DateiExistiert(datei)) {
        Fehler("FEHLER: Spielzug " + datei + " nicht gefunden");
        return 1;
    }
    std::vector<std::string> zeilen;
    LoadLines(zeilen, datei);
    std::vector<PruefFehler> fehler = PruefeSpielzugAlle(zeilen);
    // Lines are shown counting from 1, so an f.zeile of 11 prints as "Spielzug:12: ...".
    for (const PruefFehler& f : fehler)
        std::printf("%s:%d: %s\n", datei.c_str(), f.zeile + 1,
                    CpToUtf8(FehlerText(f.meldung)).c_str());
    // Orders are checked only inside their sections: a file without one passes unchecked.
    if (!HatAbschnittZeile(zeilen))
        Fehler(datei + ": Warnung: keine Abschnittszeile ($R, $A, $B, $V, $G, $L, $N, $K, $S) "
                       "gefunden, es wurde nichts geprüft. Ist das ein Spielzug?");
    // The warning alone does not change the status; only errors found give 1.
    return fehler.empty() ? 0 : 1;
}

void ZeigeZeilen(const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) Ausgabe(z);
}

int Auswerten(const Werte& w) {
    // --trotzdem lets an older or the same turn be evaluated; without it such a result is refused.
    const AuswertungsBericht b = ErgebnisAuswerten(
        w.datei, w.trotzdem ? AelteresErgebnis::Auswerten : AelteresErgebnis::Ablehnen);
    // A result that is refused or fails changes no file: no tear-down then either.
    if (!b.ausgewertet) return 1;
    // ProgrammEnde runs only after a successful evaluation; the summary line then reads SPIELZUG,
    // JAHR and JAHRESZEIT through HoleWert.
    ProgrammEnde();
    Ausgabe("Spielzug: " + HoleWert("SPIELZUG") + " Jahr: " + HoleWert("JAHR") +
            " Jahreszeit: " + HoleWert("JAHRESZEIT"));
    Ausgabe(b.meldung);
    return 0;
}

int Archiv(const Werte&) {
    // One archived folder per line, in the order ArchivierteZuege returns them.
    for (const ArchivZug& z : ArchivierteZuege()) Ausgabe(z.ordner);
    return 0;
}

int Rueckgaengig(const Werte&) {
    const RueckgaengigBericht b = AuswertungRueckgaengig();
    // A failed undo prints nothing here and exits with 1.
    if (!b.zurueck) return 1;
    Ausgabe(b.meldung);
    return 0;
}

int Ereignisse(const Werte& w) {
    std::vector<std::string> zeilen;
    // When ZeigeEreignisse returns false, nothing is printed and the status is still 0.
    if (ZeigeEreignisse(w.woche, zeilen)) ZeigeZeilen(zeilen);
    return 0;
}

int Nachricht(const Werte& w) {
    std::vector<std::string> zeilen;
    // reich is the sender; --an-alle selects a message to all instead of a private one.
    if (!ZeigeNachricht(w.reich, w.nummer, w.anAlle, zeilen)) {
        Fehler("FEHLER: keine Nachricht " + std::to_string(w.nummer) + " von Reich " +
               std::to_string(w.reich));
        return 1;
    }
    ZeigeZeilen(zeilen);
    return 0;
}

int Geruecht(const Werte& w) {
    std::vector<std::string> zeilen;
    if (!ZeigeGeruecht(w.nummer, zeilen)) {
        Fehler("FEHLER: kein Gerücht " + std::to_string(w.nummer));
        return 1;
    }
    ZeigeZeilen(zeilen);
    return 0;
}

// Draws the map as the map window does into an image and saves it as a PNG. Qt draws the
// text without a display: the offscreen platform unless the caller chose another.
int Karte(const Werte& w) {
    TPosition mitte = HauptstadtPos();
    // The centre and the army are checked before Qt is started, so a wrong value is reported
    // before any image is made.
    if (!w.mitte.empty() && !LesePosition(w.mitte, mitte)) {
        Fehler("FEHLER: " + w.mitte + " ist keine Position auf der Karte");
        return 1;
    }
    TArmeeId armee;
    if (!w.armee.empty() && !LeseArmee(w.armee, armee)) {
        Fehler("FEHLER: " + w.armee + " ist keine bekannte Armee");
        return 1;
    }

    // Only an unset or empty QT_QPA_PLATFORM is replaced, so the caller's platform wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps argc by reference along with argv, so both must outlive app; the name is a writable
    // array because argv holds non-const pointers.
    int argc = 1;
    char name[] = "velmhelp-cli";
    char* argv[] = {name, nullptr};
    // The application must exist before KartenBild draws text.
    QGuiApplication app(argc, argv);

    KartenBild karte;
    karte.SetzeGroesse(w.breite, w.hoehe);
    // A null picture after SetzeGroesse means no image of that size could be made; the checks
    // allow up to 8192 x 8192 points.
    if (karte.Bild().isNull()) {
        Fehler("FEHLER: kein Speicher für ein Bild von " + std::to_string(w.breite) + " x " +
               std::to_string(w.hoehe) + " Punkten");
        return 1;
    }
    karte.SetHexSize(w.groesse);
    karte.ClearMap();
    // As the map window starts: the middle of the map, unless the centre is a field.
    karte.geo.midPos.X = Welt1().Breite / 2;
    karte.geo.midPos.Y = Welt1().Hoehe / 2;
    MakeRel(karte.geo.midPos);
    Akt().ansicht.ArmeeWoche = w.woche;
    karte.DrawMap(mitte);
    QImage bild = karte.Bild();
    if (armee.Nr > 0) {
        // As the map window shows a selected army: its label in the blink's visible phase and
        // its route over the map, on a copy of the picture as the window paints it over.
        karte.SelectArmee(armee);
        bild = bild.copy();
        // The painter lives until the end of the block, so it has finished before the picture is
        // encoded below.
        QPainter maler(&bild);
        karte.RouteZeichnen(maler, armee, w.woche);
    }
    // Encoded in memory, then written as the program writes its files (whole or not at all), so
    // that a failure can say why.
    QByteArray png;
    // The PNG is encoded into png through a write-only QBuffer; if opening or encoding fails, no
    // file is written.
    QBuffer puffer(&png);
    if (!puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, "PNG")) {
        Fehler("FEHLER: " + w.datei +
               " kann nicht geschrieben werden: das Bild ließ sich nicht "
               "als PNG kodieren");
        return 1;
    }
    int nr = 0;
    {
        // The file object lives in its own block, so its destructor has run before IOResult
        // reports.
        SchreibDatei f(w.datei);
        f.Schreiben(png.constData(), static_cast<size_t>(png.size()));
        // When closing fails, the error number comes from the file, or IoNr::SchreibFehler when it
        // gives none; ENOENT below is reported as a missing folder.
        if (!f.Schliessen()) nr = f.Fehler() ? f.Fehler() : IoNr::SchreibFehler;
    }
    IOResult(); // reported here, with the name as it was typed
    if (nr != 0) {
        Fehler("FEHLER: " + w.datei + " kann nicht geschrieben werden: " +
               (nr == ENOENT ? std::string("der Ordner fehlt") : CpToUtf8(FehlerGrund(nr))));
        return 1;
    }
    return 0;
}

int Vertraege(const Werte& w) {
    // Each pair is printed as Reich TAB Vertrag; --alle-reiche also lists realms without a treaty.
    for (const auto& [reich, vertrag] : VertragZeilen(w.alleReiche))
        Ausgabe(reich + "\t" + vertrag);
    return 0;
}

int Kultur(const Werte& w, bool mitReich) {
    if (!mitReich) {
        // Without REICH, the realms with culture are listed by ReichLabel, one per line.
        for (int reich : KulturReiche()) Ausgabe(ReichLabel(reich));
        return 0;
    }
    std::vector<std::string> zeilen;
    if (!KulturText(w.reich, zeilen)) {
        Fehler("FEHLER: keine Kultur von Reich " + std::to_string(w.reich));
        return 1;
    }
    ZeigeZeilen(zeilen);
    return 0;
}

// Used as bounds for realm and message numbers, so any 32-bit number is accepted and only longer
// ones are called too big or too small.
constexpr int64_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int64_t Max32 = std::numeric_limits<int32_t>::max();

// One command: its name, what the help shows of it, whether it writes the world (and so takes the
// folder's lock), how its arguments are declared and what it does.
struct Befehl {
    // The subcommand's name, and the key by which DeutscheHilfe finds its text.
    const char* name;
    aufruf::BefehlsText text;
    // The subcommand's description, shown under its usage lines on its own help page.
    const char* beschreibung;
    // Passed to ProgrammStart, which takes the folder's lock for commands that write.
    bool schreibt;
    // Binds the command's options to the one shared Werte; it runs before parsing.
    std::function<void(CLI::App&, Werte&)> deklarieren;
    // Gets the parsed subcommand, so it can ask which options were given.
    std::function<int(const CLI::App&, const Werte&)> ausfuehren;
};

CLI::Option* WocheOption(CLI::App& b, Werte& w) {
    // Shared by armeen and karte; the Option is returned so armeen can name it in excludes.
    return b
        .add_option("--woche", w.woche,
                    "die Woche, " + std::to_string(StartWoche) + " bis " +
                        std::to_string(EndWoche) + " (Standard: " + std::to_string(EndWoche) + ")")
        ->type_name("W")
        ->transform(aufruf::Zahl("Woche", StartWoche, EndWoche));
}

std::vector<Befehl> Befehle() {
    using aufruf::Bezeichnung;
    using aufruf::Position;
    using aufruf::Zahl;
    // This order is the order of the overview, and the index by which main maps the parsed
    // subcommand back to its entry.
    return {
        {"pruefen",
         {{"pruefen [DATEI]"}, {"Syntaxcheck des Spielzugs (Standard: Spielzug)"}},
         "Prüft den Spielzug wie der volle Syntaxcheck und zeigt jede fehlerhafte Zeile als\n"
         "DATEI:N: Fehler; Exit-Status 1, wenn es eine gab. Eine Datei ohne Abschnittszeile\n"
         "($A, $R, ...) wird gemeldet (Warnung): in ihr wurde nichts geprüft. Schreibt nichts.",
         false,
         [](CLI::App& b, Werte& w) {
             b.add_option("DATEI", w.datei, "der Spielzug (Standard: Spielzug)");
         },
         [](const CLI::App&, const Werte& w) { return Pruefen(w); }},
        {"armeen",
         {{"armeen [MUSTER] [--woche W]", "armeen --feld X/Y [--woche W] [--alle-wochen]",
           "armeen --route ID"},
          {"Armeeliste nach Muster (Standard: ?.?.? ?, Woche 14),",
           "eines Feldes, oder der Weg einer Armee: Woche, X/Y, Stärke"}},
         "Die Armeeliste wie im Fenster: die Infozeile, jede Zeile der Liste, dann\n"
         "\"Eigene Armeen: N\" und \"Fremde Armeen: M\".",
         false,
         [](CLI::App& b, Werte& w) {
             // A vector of strings, so MUSTER takes every free argument, and an unquoted
             // designation with a blank arrives in parts.
             auto* muster = b.add_option("MUSTER", w.muster,
                                         "Armeebezeichnung, ? steht für jedes Zeichen\n"
                                         "(Standard: ?.?.? ?)")
                                ->transform(Bezeichnung("Bezeichnung"));
             auto* woche = WocheOption(b, w);
             auto* feld =
                 b.add_option("--feld", w.feld, "die Armeen dieses Feldes (eigene Koordinaten)")
                     ->type_name("X/Y")
                     ->transform(Position("Position"))
                     ->excludes(muster);
             // CLI11 reports --alle-wochen without --feld as a RequiresError, which FehlerText
             // turns into "--alle-wochen geht nur mit --feld".
             b.add_flag("--alle-wochen", w.alleWochen, "mit --feld: die Armeen aller Wochen")
                 ->needs(feld);
             // The route covers weeks 0 to 14 by itself, which is why --woche is excluded.
             b.add_option("--route", w.route, "der Weg dieser Armee, Woche 0 bis 14")
                 ->type_name("ID")
                 ->transform(Bezeichnung("Armee"))
                 ->excludes(woche)
                 ->excludes(feld);
         },
         [](const CLI::App&, const Werte& w) { return Armeen(w); }},
        {"bauwerke",
         {{"bauwerke [--keine-eigenen] [--fremde] [--bauzeit]"}, {"Bauwerksliste"}},
         "Die Bauwerksliste mit allen acht Bauwerksarten; ohne Optionen nur die eigenen\n"
         "Bauwerke.",
         false,
         [](CLI::App& b, Werte& w) {
             b.add_flag("--keine-eigenen", w.keineEigenen, "ohne die eigenen Bauwerke");
             b.add_flag("--fremde", w.fremde, "mit den fremden Bauwerken");
             b.add_flag("--bauzeit", w.bauzeit, "nur Bauwerke mit Bauzeit > 0");
         },
         [](const CLI::App&, const Werte& w) { return Bauwerke(w); }},
        {"feld",
         {{"feld X/Y"}, {"Feldinformation"}},
         "Der Text der Feldinformation: die Kurzzeile, dann ihre Zeilen (ohne die Armeen).",
         false,
         [](CLI::App& b, Werte& w) {
             // Required, so "feld" alone gives "feld: X/Y fehlt".
             b.add_option("X/Y", w.position, "das Feld in eigenen Koordinaten")
                 ->required()
                 ->transform(Position("Position"));
         },
         [](const CLI::App&, const Werte& w) { return Feld(w); }},
        {"auswerten",
         {{"auswerten DATEI [--trotzdem]"},
          {"Ergebnis auswerten (schreibt die Welt; ein älterer", "Zug nur mit --trotzdem)"}},
         "Wertet das Ergebnis aus wie \"Ergebnis auswerten\" und speichert die Welt. Was kein\n"
         "Ergebnis dieses Reiches ist, wird abgelehnt (Exit-Status 1, die Welt bleibt, wie sie\n"
         "war), ebenso ein Ergebnis, das nicht ganz gelesen werden kann (in UTF-8 umgewandelt,\n"
         "abgeschnitten, eine Zahl über 32 Bit), und ein älterer Zug ohne --trotzdem.",
         true,
         [](CLI::App& b, Werte& w) {
             // Required; the path is taken relative to the working folder, after -C.
             b.add_option("DATEI", w.datei, "das Ergebnis, relativ zum Arbeitsverzeichnis")
                 ->required();
             b.add_flag("--trotzdem", w.trotzdem,
                        "auch einen älteren oder denselben Zug auswerten");
         },
         [](const CLI::App&, const Werte& w) { return Auswerten(w); }},
        {"archiv",
         {{"archiv"}, {"die aufbewahrten Züge (Archiv/)"}},
         "Die aufbewahrten Züge im Ordner Archiv/, ein Ordner je Zeile.",
         false,
         [](CLI::App&, Werte&) {},
         [](const CLI::App&, const Werte& w) { return Archiv(w); }},
        {"rueckgaengig",
         {{"rueckgaengig"}, {"die letzte Auswertung zurücknehmen"}},
         "Nimmt die letzte Auswertung zurück: legt die Dateien des zuletzt archivierten Zuges\n"
         "wieder an ihren Platz (schreibt die Welt).",
         true,
         [](CLI::App&, Werte&) {},
         [](const CLI::App&, const Werte& w) { return Rueckgaengig(w); }},
        {"ereignisse",
         {{"ereignisse WOCHE"}, {"Ereignisse einer Woche (0 bis 14)"}},
         "Die Ereigniszeilen einer Woche aus ERGEBNIS.DAT, eine je Zeile.",
         false,
         [](CLI::App& b, Werte& w) {
             // Writes into w.woche, the same field --woche uses elsewhere; it is required here, so
             // the default never applies.
             b.add_option("WOCHE", w.woche, "die Woche, 0 bis 14")
                 ->required()
                 ->transform(Zahl("Woche", StartWoche, EndWoche));
         },
         [](const CLI::App&, const Werte& w) { return Ereignisse(w); }},
        {"nachricht",
         {{"nachricht ABSENDER K [--an-alle]"}, {"die K-te Nachricht eines Reiches"}},
         "Der Text der K-ten Nachricht eines Reiches, wie der Nachrichtenbetrachter ihn zeigt;\n"
         "Exit-Status 1, wenn es sie nicht gibt.",
         false,
         [](CLI::App& b, Werte& w) {
             // Any 32-bit number is accepted here; ZeigeNachricht decides whether the message
             // exists.
             b.add_option("ABSENDER", w.reich, "das Reich, das sie geschickt hat")
                 ->required()
                 ->transform(Zahl("Reich", Min32, Max32));
             b.add_option("K", w.nummer, "die wievielte Nachricht dieses Reiches")
                 ->required()
                 ->transform(Zahl("Nummer", Min32, Max32));
             b.add_flag("--an-alle", w.anAlle, "eine Nachricht an alle statt einer privaten");
         },
         [](const CLI::App&, const Werte& w) { return Nachricht(w); }},
        {"geruecht",
         {{"geruecht K"}, {"das K-te Gerücht"}},
         "Der Text des K-ten Gerüchts; Exit-Status 1, wenn es ihn nicht gibt.",
         false,
         [](CLI::App& b, Werte& w) {
             b.add_option("K", w.nummer, "das wievielte Gerücht")
                 ->required()
                 ->transform(Zahl("Nummer", Min32, Max32));
         },
         [](const CLI::App&, const Werte& w) { return Geruecht(w); }},
        {"karte",
         {{"karte PNG [--mitte X/Y] [--groesse S] [--woche W] [--breite PX] [--hoehe PX]",
           "           [--armee ID]"},
          {"Karte als PNG zeichnen (Standard: Hauptstadt, 15,",
           "Woche 14, 800 x 600); --armee wählt die Armee und", "zeichnet ihren Weg"}},
         "Zeichnet die Karte wie das Kartenfenster in eine PNG-Datei.",
         false,
         [](CLI::App& b, Werte& w) {
             b.add_option("PNG", w.datei, "die Bilddatei")->required();
             b.add_option("--mitte", w.mitte, "das Feld in der Mitte (Standard: die Hauptstadt)")
                 ->type_name("X/Y")
                 ->transform(Position("Position"));
             // HexGroesse ignores blanks in the number, as the map window's size box does.
             b.add_option("--groesse", w.groesse,
                          "Größe der Hexfelder in Punkten, " + std::to_string(MinHexGroesse) +
                              " bis " + std::to_string(MaxHexGroesse) + " (Standard: 15)")
                 ->type_name("S")
                 ->transform(aufruf::HexGroesse("Größe"));
             WocheOption(b, w);
             // The bounds 1 to 8192 also bound the picture's memory.
             b.add_option("--breite", w.breite, "Breite des Bildes, 1 bis 8192 (Standard: 800)")
                 ->type_name("PX")
                 ->transform(Zahl("Breite", 1, 8192));
             b.add_option("--hoehe", w.hoehe, "Höhe des Bildes, 1 bis 8192 (Standard: 600)")
                 ->type_name("PX")
                 ->transform(Zahl("Höhe", 1, 8192));
             b.add_option("--armee", w.armee, "wählt diese Armee und zeichnet ihren Weg")
                 ->type_name("ID")
                 ->transform(Bezeichnung("Armee"));
         },
         [](const CLI::App&, const Werte& w) { return Karte(w); }},
        {"vertraege",
         {{"vertraege [--alle-reiche]"}, {"die Verträge: Reich TAB Vertrag, Kopfzeile zuerst"}},
         "Die Zeilen des Vertragsbetrachters: die Kopfzeile, dann Reich TAB Vertrag.",
         false,
         [](CLI::App& b, Werte& w) {
             b.add_flag("--alle-reiche", w.alleReiche, "alle Reiche, nicht nur die mit Vertrag");
         },
         [](const CLI::App&, const Werte& w) { return Vertraege(w); }},
        {"kultur",
         {{"kultur [REICH]"}, {"die Reiche mit Kultur, oder die Kultur eines Reiches"}},
         "Ohne REICH die Reiche mit Kultur, sonst der Kulturtext des Reiches; Exit-Status 1,\n"
         "wenn es keinen hat.",
         false,
         [](CLI::App& b, Werte& w) {
             // Optional; without it w.reich stays 0.
             b.add_option("REICH", w.reich, "das Reich")->transform(Zahl("Reich", Min32, Max32));
         },
         [](const CLI::App& b, const Werte& w) { return Kultur(w, b.count("REICH") > 0); }},
    };
}
} // namespace

int main(int argc, char** argv) {
    HeapMitGrossenSeiten();
    const std::vector<Befehl> befehle = Befehle();
    aufruf::HilfeTexte texte;
    // The overall help lists the commands in the order of Befehle.
    for (const Befehl& b : befehle) texte.befehle.emplace_back(b.name, b.text);
    texte.fuss = "Exit-Status: 0 fertig, 1 Fehler gefunden oder Befehl gescheitert, 2 falscher "
                 "Aufruf.\n";

    Werte w;
    CLI::App app("Das Velmoria-Hilfsprogramm ohne Fenster.", Programm);
    // Set before the commands are added: they take the help flag, the help texts and the
    // defaults from the program.
    app.formatter(std::make_shared<aufruf::DeutscheHilfe>(texte));
    app.set_help_flag("-h,--help", "diese Hilfe; nach einem Befehl die Hilfe des Befehls");
    // CLI11 raises CallForVersion with this text, and it is printed below.
    app.set_version_flag("--version", std::string(Programm) + " " + VelmVersion,
                         "die Version des Programms");
    // Unknown options and arguments are collected and reported in German below.
    app.allow_extras();
    // Zero commands are allowed, so a call without one reaches the German message below instead of
    // CLI11's.
    app.require_subcommand(0, 1);
    // As before: an option given twice counts with its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // A flag given a value, such as "--fremde=1", becomes a parse error that FehlerText reports as
    // "nimmt keinen Wert".
    app.option_defaults()->disable_flag_override();
    // Declared on the program only, so -C must stand before the command.
    app.add_option("-C", w.verzeichnis, "zuerst in dieses Arbeitsverzeichnis wechseln")
        ->type_name("VERZEICHNIS");

    // Runs parallel to befehle: unter[i] belongs to befehle[i].
    std::vector<CLI::App*> unter;
    for (const Befehl& b : befehle) {
        CLI::App* u = app.add_subcommand(b.name, b.beschreibung);
        // Each command's own -h shows that command's page.
        u->set_help_flag("-h,--help", "diese Hilfe");
        b.deklarieren(*u, w);
        unter.push_back(u);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CLI11's help() passes on to the chosen command when one was named, so the page matches
        // the call.
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        // Every other parse error ends as one German line with status 2.
        return Aufrufsfehler(aufruf::FehlerText(app, e));
    }
    // allow_extras lets leftovers through the parser; they are checked here, before anything else
    // runs.
    if (const std::string rest = aufruf::Uebrige(app); !rest.empty()) return Aufrufsfehler(rest);
    size_t wahl = 0;
    while (wahl < unter.size() && !unter[wahl]->parsed()) ++wahl;
    if (wahl == unter.size()) return Aufrufsfehler("kein Befehl angegeben");
    const Befehl& befehl = befehle[wahl];

    // The folder is changed after parsing and before the world is loaded, so the world and
    // relative files such as DATEI and PNG are found in it.
    if (!w.verzeichnis.empty() && ::chdir(w.verzeichnis.c_str()) != 0) {
        // An errno of 0 falls back to ENOENT, so the message always has a reason.
        const int nr = errno ? errno : ENOENT;
        Fehler(IoFehlerMeldung(nr, "Ordner " + w.verzeichnis + " " + CpToUtf8(LeseFehlerText(nr))));
        return 1;
    }

    Sitzung sitzung;
    // The session is bound for the whole run, before ProgrammStart loads the world.
    SitzungBinden bindung(sitzung);
    // A world that cannot be loaded has been reported on stderr.
    // The commands that write take the folder's lock: never two writers in one world.
    if (const StartErgebnis start = ProgrammStart({}, befehl.schreibt); !start)
        return start.exitCode;
    const int code = befehl.ausfuehren(*unter[wahl], w);
    // stdout is flushed before the command's status is returned.
    std::fflush(stdout);
    return code;
}
