// "Ergebnis auswerten" as the player uses it: refused non-results and older turns change nothing,
// a failed write at any step leaves the whole world as it was, and the undo gives it back.
#include "app/Auswertung.h"

#include "TestSitzung.h"
#include "app/Archiv.h"
#include "app/Programm.h"
#include "result/Ergebnis.h"
#include "tools/Schreibsatz.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgReiche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The world files of the working directory (not the archive, not the lock file).
std::map<std::string, std::string> Welt(const TestSitzung& t) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(t.Verzeichnis()))
        if (e.is_regular_file() && e.path().filename() != "VelmHelp.lck")
            m[e.path().filename().string()] = t.Lies(e.path().filename().string());
    return m;
}

// The names of the files in which two worlds differ ("" when they are the same): a failure names
// the files instead of printing whole maps.
std::string Unterschiede(const std::map<std::string, std::string>& a,
                         const std::map<std::string, std::string>& b) {
    std::string namen;
    for (const auto& [name, inhalt] : a) {
        auto it = b.find(name);
        if (it == b.end() || it->second != inhalt) namen += name + " ";
    }
    for (const auto& [name, inhalt] : b)
        if (!a.count(name)) namen += name + " ";
    return namen;
}

class AuswertungTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
            fs::copy(e.path(), fs::path(t.Verzeichnis()) / e.path().filename());
        t.s.konsole.stumm = true;
        ASSERT_TRUE(ProgrammStart({}, true));
        vorher = Welt(t);
    }
    void TearDown() override { SchreibFehlerBeiSchritt(0); }
    TestSitzung t;
    std::map<std::string, std::string> vorher;
};

TEST_F(AuswertungTest, NichtErgebnisseAendernNichts) {
    t.Schreibe("leer.txt", "");
    t.Schreibe("bild.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    std::string fremd = t.Lies("Ergebnis.txt");
    fremd.replace(fremd.find("Reich 7 (Menschen)"), 18, "Reich 12 (Elfen)");
    t.Schreibe("fremd.txt", fremd);
    t.Schreibe("halb.txt", t.Lies("Ergebnis.txt").substr(0, 150));
    // Cut after the header and after 200 of 939 lines; converted to UTF-8; numbers that would
    // wrap to turn 13 and to a strength of 0.
    const std::string ergebnis = t.Lies("Ergebnis.txt");
    auto ersteZeilen = [&](int n) {
        size_t p = 0;
        for (int i = 0; i < n; ++i) p = ergebnis.find('\n', p) + 1;
        return ergebnis.substr(0, p);
    };
    auto ersetzt = [&](const std::string& alt, const std::string& neu) {
        std::string text = ergebnis;
        text.replace(text.find(alt), alt.size(), neu);
        return text;
    };
    t.Schreibe("kopf.txt", ersteZeilen(12));
    t.Schreibe("zweihundert.txt", ersteZeilen(200));
    t.Schreibe("utf8.txt", CpToUtf8(DosToWin(ergebnis)));
    t.Schreibe("zug.txt", ersetzt("Spielzug: 12", "Spielzug: 4294967309"));
    t.Schreibe("armee.txt", ersetzt("H.L   1   1200", "H.L   1   9223372036854775808"));
    vorher = Welt(t);
    const std::pair<const char*, std::string> faelle[] = {
        {"leer.txt", "leer.txt ist kein Spielergebnis"},
        {"Reiche.txt", "Reiche.txt ist kein Spielergebnis"},
        {"Kultur07.txt", "Kultur07.txt ist kein Spielergebnis"},
        {"bild.txt", "bild.txt ist kein Spielergebnis"},
        {"fremd.txt", "fremd.txt ist das Ergebnis von Reich 12, dies ist Reich 7."},
        {"halb.txt", "halb.txt ist kein Spielergebnis"},
        {"gibtsnicht.txt", "Ergebnis gibtsnicht.txt konnte nicht geladen werden!"},
        {"kopf.txt", W("kopf.txt ist unvollständig: \"Start Armeen:\" fehlt")},
        {"zweihundert.txt", W("zweihundert.txt ist unvollständig: nach Zeile 197 fehlt")},
        {"utf8.txt", "utf8.txt ist nicht in der Codeseite des Spiels gespeichert, sondern in "
                     "UTF-8 (zuerst in Zeile 9)"},
        {"zug.txt", "zug.txt, Zeile 11: die Zahl 4294967309 ist zu gro"},
        {"armee.txt", "armee.txt, Zeile 20: die Zahl 9223372036854775808 ist zu gro"},
    };
    const size_t armeen = ArmeeAnzahl();
    for (const auto& [datei, meldung] : faelle) {
        SCOPED_TRACE(datei);
        const AuswertungsBericht b = ErgebnisAuswerten(datei, AelteresErgebnis::Fragen);
        EXPECT_FALSE(b.ausgewertet);
        EXPECT_EQ(b.meldung.rfind(meldung, 0), 0u) << b.meldung;
        EXPECT_EQ(Unterschiede(Welt(t), vorher), "");
        EXPECT_EQ(ArmeeAnzahl(), armeen);
    }
    EXPECT_FALSE(fs::exists("Archiv"));
    EXPECT_TRUE(t.s.konsole.fragen.empty());
}

TEST_F(AuswertungTest, AuswertenUndRueckgaengigGibtDieWeltByteGenauZurueck) {
    const AuswertungsBericht b = ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Fragen);
    ASSERT_TRUE(b.ausgewertet) << b.meldung;
    EXPECT_EQ(b.meldung, W("Zug 12 ausgewertet: 7 eigene, 12 fremde Armeen, 6 Nachrichten, "
                           "3 Gerüchte"));
    EXPECT_NE(Unterschiede(Welt(t), vorher), "");
    EXPECT_FALSE(fs::exists(JournalDatei));
    ASSERT_EQ(ArchivierteZuege().size(), 1u);
    EXPECT_EQ(ArchivierteZuege()[0].ordner, "Archiv/Zug 000");

    // The same result again: asked first (No is the default); No changes nothing.
    const auto nachher = Welt(t);
    t.s.konsole.antwort = false;
    EXPECT_FALSE(ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Fragen).ausgewertet);
    ASSERT_EQ(t.s.konsole.fragen.size(), 1u);
    EXPECT_EQ(t.s.konsole.fragen[0],
              "Ergebnis.txt ist Zug 12, ausgewertet ist schon Zug 12. Trotzdem auswerten?");
    EXPECT_TRUE(t.s.konsole.fragenMitNeinVorgabe[0]);
    EXPECT_EQ(Unterschiede(Welt(t), nachher), "");
    EXPECT_FALSE(ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Ablehnen).ausgewertet);
    EXPECT_EQ(Unterschiede(Welt(t), nachher), "");
    EXPECT_EQ(ArchivierteZuege().size(), 1u);

    const RueckgaengigBericht r = AuswertungRueckgaengig();
    ASSERT_TRUE(r.zurueck) << r.meldung;
    EXPECT_EQ(r.zug, 0);
    EXPECT_EQ(Unterschiede(Welt(t), vorher), "");
    EXPECT_TRUE(ArchivierteZuege().empty());
    // The world in memory is the one of the files again.
    EXPECT_EQ(LetzterZug(), 0);
}

// A text whose world line stands after the turn line: the readers that search on from line to
// line pass the turn line by, but the turn stored and reported is the one the header names, so a
// later result of the same turn is still recognised as already evaluated.
TEST_F(AuswertungTest, DerGespeicherteZugIstDerDesKopfes) {
    std::string text = t.Lies("Ergebnis.txt");
    const std::string welt = "Welt       : Beispiel\r\n";
    ASSERT_NE(text.find(welt), std::string::npos);
    text.erase(text.find(welt), welt.size());
    const size_t nachZug = text.find("\r\n", text.find("Spielzug: 12")) + 2;
    text.insert(nachZug, welt);
    t.Schreibe("vertauscht.txt", text);

    const AuswertungsBericht b = ErgebnisAuswerten("vertauscht.txt", AelteresErgebnis::Fragen);
    ASSERT_TRUE(b.ausgewertet) << b.meldung;
    EXPECT_EQ(b.zug, 12);
    EXPECT_EQ(LetzterZug(), 12);
    t.s.konsole.antwort = false;
    EXPECT_FALSE(ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Fragen).ausgewertet);
    ASSERT_EQ(t.s.konsole.fragen.size(), 1u);
    EXPECT_EQ(t.s.konsole.fragen[0],
              "Ergebnis.txt ist Zug 12, ausgewertet ist schon Zug 12. Trotzdem auswerten?");
}

// The result names realms up to 12; realm 21 of the realm file, which it does not name, keeps its
// record (and so its name) even without Reiche.txt to name it again.
TEST_F(AuswertungTest, RealmsTheResultDoesNotNameKeepTheirRecords) {
    ASSERT_EQ(Reich(21).Name, "Sarkand");
    fs::remove("Reiche.txt");
    ASSERT_TRUE(ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Fragen).ausgewertet);
    ASSERT_TRUE(WeltNeuLaden());
    EXPECT_EQ(Reich(21).Nummer, 21);
    EXPECT_EQ(Reich(21).Name, "Sarkand");
    EXPECT_EQ(ReichAnzahl(), 21);
}

// A result that names more armies than the register holds: the register is filled to its bound,
// and the player is told that the rest was left out (the evaluation does not end in silence).
TEST_F(AuswertungTest, ArmeenUeberDerGrenzeWerdenGemeldet) {
    std::string text = "Welt       : Beispiel\r\nReich 7 (Menschen): Velmor  Spieler: Ida\r\n"
                       "Spielzug: 13 Jahr: 3 Jahreszeit: Herbst\r\nStart Armeen:\r\n";
    text.reserve(MaxArmeen * 24);
    for (size_t nr = 1; nr <= MaxArmeen + 1; ++nr)
        text += "K.L " + std::to_string(nr) + " 10 0/0\r\n";
    text += "Ende Armeen\r\n";
    for (int w = ErsteZugWoche; w <= LetzteZugWoche; ++w)
        text += (w < 10 ? "W0" : "W") + std::to_string(w) +
                " ;\r\nEreignisse:\r\nSichtungen:\r\nSicht Ende\r\n";
    t.Schreibe("voll.txt", text);
    const AuswertungsBericht b = ErgebnisAuswerten("voll.txt", AelteresErgebnis::Fragen);
    ASSERT_TRUE(b.ausgewertet) << b.meldung;
    EXPECT_TRUE(b.begrenzt);
    EXPECT_EQ(static_cast<size_t>(b.eigeneArmeen), MaxArmeen);
    const std::string meldung = W("Das Ergebnis nennt mehr Armeen, als ein Spiel halten kann");
    EXPECT_TRUE(std::any_of(t.s.konsole.meldungen.begin(), t.s.konsole.meldungen.end(),
                            [&](const std::string& m) { return m.rfind(meldung, 0) == 0; }));
}

// Every write, sync and rename of an evaluation made to fail in turn: the world is wholly as
// before (with a message that names the file), or, when the set was decided already, wholly after.
TEST_F(AuswertungTest, JederGescheiterteSchrittLaesstDieWeltGanz) {
    SchreibFehlerBeiSchritt(0);
    ASSERT_TRUE(ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Auswerten).ausgewertet);
    const int schritte = SchreibFehlerBeiSchritt(0);
    const auto nachher = Welt(t);
    ASSERT_GT(schritte, 10);
    for (int k = 1; k <= schritte; ++k) {
        SCOPED_TRACE("Schritt " + std::to_string(k));
        // Back to the world before, from the files.
        for (const auto& [name, inhalt] : vorher) t.Schreibe(name, inhalt);
        fs::remove("ERGEBNIS.DAT");
        fs::remove("NACHRICH.DAT");
        fs::remove_all("Archiv");
        ASSERT_TRUE(WeltNeuLaden());
        t.s.konsole.meldungen.clear();
        SchreibFehlerBeiSchritt(k);
        const AuswertungsBericht b = ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Auswerten);
        SchreibFehlerBeiSchritt(0);
        const auto welt = Welt(t);
        if (b.ausgewertet) {
            // A journal left behind by a failed removal repeats at the next start what is done.
            SatzFehler f;
            ASSERT_TRUE(JournalAbschliessen(f)) << f.Text();
            EXPECT_EQ(Unterschiede(Welt(t), nachher), "");
        } else {
            EXPECT_EQ(Unterschiede(welt, vorher), "");
            ASSERT_FALSE(t.s.konsole.meldungen.empty());
            const std::string& m = t.s.konsole.meldungen.back();
            EXPECT_NE(m.find(W("kein Platz mehr auf dem Datenträger")), std::string::npos) << m;
            EXPECT_TRUE(m.find("Armeen.arm") != std::string::npos ||
                        m.find("ERGEBNIS.DAT") != std::string::npos ||
                        m.find("NACHRICH.DAT") != std::string::npos ||
                        m.find("Beispiel.") != std::string::npos ||
                        m.find(JournalDatei) != std::string::npos)
                << m;
            // Nothing to undo: the failed attempt kept no turn.
            EXPECT_TRUE(ArchivierteZuege().empty());
            // The memory holds the world of the files again.
            EXPECT_EQ(LetzterZug(), 0);
        }
    }
}

// A failed evaluation keeps every kept turn (the oldest goes only after a commit), and the week
// selector returns to the end of the turn, where the reloaded world's armies stand.
TEST_F(AuswertungTest, GescheiterteAuswertungBehaeltAlteZuegeUndZeigtWoche14) {
    SatzFehler f;
    for (int zug = 100; zug < 100 + ArchivZuege; ++zug)
        ASSERT_TRUE(ArchiviereWelt(zug, "Beispiel", f)) << f.Text();
    ASSERT_EQ(ArchivierteZuege().size(), static_cast<size_t>(ArchivZuege));
    struct WochenPort : KonsolenOberflaeche {
        std::vector<int> wochen;
        void SetzeWoche(int woche) override { wochen.push_back(woche); }
    } port;
    port.stumm = true;
    t.s.ui = &port;
    SchreibFehlerBeiArt(SchrittArt::JournalSchreiben);
    const AuswertungsBericht b = ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Auswerten);
    SchreibFehlerBeiSchritt(0);
    t.s.ui = &t.s.konsole;
    EXPECT_FALSE(b.ausgewertet);
    EXPECT_EQ(Unterschiede(Welt(t), vorher), "");
    const std::vector<ArchivZug> zuege = ArchivierteZuege();
    ASSERT_EQ(zuege.size(), static_cast<size_t>(ArchivZuege));
    EXPECT_EQ(zuege.front().ordner, "Archiv/Zug 100");
    ASSERT_FALSE(port.wochen.empty());
    EXPECT_EQ(port.wochen.back(), EndWoche);

    // The same evaluation done: now the oldest goes, the newest is turn 0's world.
    ASSERT_TRUE(ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Auswerten).ausgewertet);
    ASSERT_EQ(ArchivierteZuege().size(), static_cast<size_t>(ArchivZuege));
    EXPECT_EQ(ArchivierteZuege().front().ordner, "Archiv/Zug 101");
    EXPECT_EQ(ArchivierteZuege().back().ordner, "Archiv/Zug 000");
}

// A world file the start could not read (here: a FIFO in its place, a file again later) is never
// claimed by an evaluation: it is refused before anything is kept or written.
TEST_F(AuswertungTest, UngelesenerWeltdateiWegenWirdNichtAusgewertet) {
    fs::remove("Armeen.arm");
    ASSERT_EQ(::mkfifo("Armeen.arm", 0600), 0);
    ASSERT_TRUE(WeltNeuLaden());
    fs::remove("Armeen.arm");
    t.Schreibe("Armeen.arm", std::string(ArmeeRecordGroesse, '\0'));
    vorher = Welt(t);
    t.s.konsole.meldungen.clear();
    const AuswertungsBericht b = ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Auswerten);
    EXPECT_FALSE(b.ausgewertet);
    EXPECT_NE(b.meldung.find("Armeen.arm"), std::string::npos) << b.meldung;
    EXPECT_NE(b.meldung.find("nicht ausgewertet"), std::string::npos) << b.meldung;
    EXPECT_EQ(Unterschiede(Welt(t), vorher), "");
    EXPECT_FALSE(fs::exists("Archiv/Zug 000"));
}

// An undo restores the world of its archive only; under another world's name it changes nothing.
TEST_F(AuswertungTest, RueckgaengigInEinerUmbenanntenWeltAendertNichts) {
    ASSERT_TRUE(ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Auswerten).ausgewertet);
    const auto nachher = Welt(t);
    t.s.programm.WeltName = "Andere";
    const RueckgaengigBericht r = AuswertungRueckgaengig();
    EXPECT_FALSE(r.zurueck);
    EXPECT_NE(r.meldung.find(W("gehört zur Welt Beispiel")), std::string::npos) << r.meldung;
    EXPECT_EQ(Unterschiede(Welt(t), nachher), "");
    t.s.programm.WeltName = "Beispiel";
    const RueckgaengigBericht zurueck = AuswertungRueckgaengig();
    ASSERT_TRUE(zurueck.zurueck) << zurueck.meldung;
    EXPECT_EQ(zurueck.ersetzt, "Archiv/Ersetzt 000");
    EXPECT_EQ(Unterschiede(Welt(t), vorher), "");
}

// Each kind of step of the evaluation's commit made to fail, with its exact outcome: before the
// journal's folder is synced the evaluation is refused, naming the file, and the world is wholly
// as before with no journal; from the renames on the set is decided and finished at once.
TEST_F(AuswertungTest, JedeSchrittArtDesFestschreibens) {
    struct Fall {
        SchrittArt art;
        bool ausgewertet;
        const char* datei; // named in the message of a refusal
    };
    const Fall faelle[] = {
        {SchrittArt::TempSchreiben, false, "NACHRICH.DAT"},
        {SchrittArt::TempSync, false, "NACHRICH.DAT"},
        {SchrittArt::JournalSchreiben, false, "VelmHelp.jrn"},
        {SchrittArt::JournalSync, false, "VelmHelp.jrn"},
        {SchrittArt::JournalUmbenennen, false, "VelmHelp.jrn"},
        {SchrittArt::JournalOrdnerSync, false, "VelmHelp.jrn"},
        {SchrittArt::Umbenennen, true, ""},
        {SchrittArt::OrdnerSync, true, ""},
        {SchrittArt::JournalEntfernen, true, ""},
    };
    SchreibFehlerBeiSchritt(0);
    ASSERT_TRUE(ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Auswerten).ausgewertet);
    const auto nachher = Welt(t);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(static_cast<int>(fall.art));
        for (const auto& [name, inhalt] : vorher) t.Schreibe(name, inhalt);
        fs::remove("ERGEBNIS.DAT");
        fs::remove("NACHRICH.DAT");
        fs::remove(JournalDatei);
        fs::remove_all("Archiv");
        ASSERT_TRUE(WeltNeuLaden());
        t.s.konsole.meldungen.clear();
        SchreibFehlerBeiArt(fall.art);
        const AuswertungsBericht b = ErgebnisAuswerten("Ergebnis.txt", AelteresErgebnis::Auswerten);
        SchreibFehlerBeiSchritt(0);
        EXPECT_EQ(b.ausgewertet, fall.ausgewertet) << b.meldung;
        if (fall.ausgewertet) {
            SatzFehler f;
            ASSERT_TRUE(JournalAbschliessen(f)) << f.Text();
            EXPECT_EQ(Unterschiede(Welt(t), nachher), "");
            EXPECT_EQ(LetzterZug(), 12);
        } else {
            EXPECT_EQ(Unterschiede(Welt(t), vorher), "");
            EXPECT_FALSE(fs::exists(JournalDatei));
            EXPECT_NE(b.meldung.find(std::string(fall.datei) + W(": kein Platz mehr")),
                      std::string::npos)
                << b.meldung;
            EXPECT_TRUE(ArchivierteZuege().empty());
            EXPECT_EQ(LetzterZug(), 0);
        }
    }
}

} // namespace
