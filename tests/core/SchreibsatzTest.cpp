// Several files replaced together: all new or all old, whatever step fails or where the process
// stops.
#include "tools/Schreibsatz.h"

#include "TestSitzung.h"
#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<std::string> Dateien() {
    std::vector<std::string> namen;
    if (DIR* d = ::opendir(".")) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.' || std::string(e->d_name).rfind(".velmhelp-", 0) == 0)
                namen.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

class SchreibsatzTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.Schreibe("a.map", "alte Karte");
        t.Schreibe("Armeen.arm", "alte Armeen");
    }
    void TearDown() override { SchreibFehlerBeiSchritt(0); }
    TestSitzung t;
};

TEST_F(SchreibsatzTest, FestschreibenErsetztAlleUndLaesstNichtsLiegen) {
    Schreibsatz s;
    ASSERT_TRUE(s.Neu("a.map", "neue Karte"));
    ASSERT_TRUE(s.Neu("Armeen.arm", "neue Armeen"));
    ASSERT_TRUE(s.Neu("ERGEBNIS.DAT", "#$ERGEBNIS=x\r\n"));
    // Nothing is replaced before the set is committed.
    EXPECT_EQ(t.Lies("a.map"), "alte Karte");
    EXPECT_NE(::access("ERGEBNIS.DAT", F_OK), 0);
    ASSERT_TRUE(s.Festschreiben()) << s.Fehler().Text();
    EXPECT_EQ(t.Lies("a.map"), "neue Karte");
    EXPECT_EQ(t.Lies("Armeen.arm"), "neue Armeen");
    EXPECT_EQ(t.Lies("ERGEBNIS.DAT"), "#$ERGEBNIS=x\r\n");
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"Armeen.arm", "ERGEBNIS.DAT", "a.map"}));
}

TEST_F(SchreibsatzTest, VerworfenerSatzLaesstAlteDateienUndKeineTemp) {
    {
        Schreibsatz s;
        ASSERT_TRUE(s.Neu("a.map", "neue Karte"));
        ASSERT_TRUE(s.Neu("neu.txt", "x"));
    } // dropped without Festschreiben
    EXPECT_EQ(t.Lies("a.map"), "alte Karte");
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"Armeen.arm", "a.map"}));
}

TEST_F(SchreibsatzTest, EntfernenGehoertZumSatz) {
    Schreibsatz s;
    ASSERT_TRUE(s.Neu("a.map", "neue Karte"));
    s.Entfernen("Armeen.arm");
    s.Entfernen("gibt-es-nicht");
    ASSERT_TRUE(s.Festschreiben()) << s.Fehler().Text();
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"a.map"}));
}

TEST_F(SchreibsatzTest, ZweimalDieselbeDateiGiltDasLetzte) {
    Schreibsatz s;
    ASSERT_TRUE(s.Neu("a.map", "erst"));
    ASSERT_TRUE(s.Neu("a.map", "dann"));
    ASSERT_NE(s.Inhalt("a.map"), nullptr);
    EXPECT_EQ(*s.Inhalt("a.map"), "dann");
    EXPECT_EQ(s.Inhalt("Armeen.arm"), nullptr);
    ASSERT_TRUE(s.Festschreiben());
    EXPECT_EQ(t.Lies("a.map"), "dann");
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"Armeen.arm", "a.map"}));
}

// A planted link under a name the set writes must not redirect the data; a world file that is a
// link keeps its link and gets its target replaced.
TEST_F(SchreibsatzTest, VerknuepfteDateiWirdImZielErsetzt) {
    ASSERT_EQ(::mkdir("anderswo", 0700), 0);
    t.Schreibe("anderswo/echt.map", "alt");
    ASSERT_EQ(::symlink("anderswo/echt.map", "link.map"), 0);
    Schreibsatz s;
    ASSERT_TRUE(s.Neu("link.map", "neu"));
    ASSERT_TRUE(s.Festschreiben()) << s.Fehler().Text();
    struct stat st {};
    ASSERT_EQ(::lstat("link.map", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(t.Lies("anderswo/echt.map"), "neu");
}

TEST_F(SchreibsatzTest, GescheiterterSchrittLaesstAllesAlt) {
    // Every write, sync and rename before the journal is in place, made to fail in turn.
    int schritte = 0;
    {
        SchreibFehlerBeiSchritt(0);
        Schreibsatz s;
        ASSERT_TRUE(s.Neu("a.map", "neue Karte"));
        ASSERT_TRUE(s.Neu("Armeen.arm", "neue Armeen"));
        ASSERT_TRUE(s.Festschreiben());
        schritte = SchreibFehlerBeiSchritt(0);
        t.Schreibe("a.map", "alte Karte");
        t.Schreibe("Armeen.arm", "alte Armeen");
    }
    ASSERT_GT(schritte, 6);
    for (int k = 1; k <= schritte; ++k) {
        SCOPED_TRACE("Schritt " + std::to_string(k));
        SchreibFehlerBeiSchritt(k);
        bool ok;
        SatzFehler fehler;
        {
            Schreibsatz s;
            ok = s.Neu("a.map", "neue Karte") && s.Neu("Armeen.arm", "neue Armeen") &&
                 s.Festschreiben();
            fehler = s.Fehler();
        }
        SchreibFehlerBeiSchritt(0);
        // The last steps come after every file is in place: the set is done then.
        if (!ok) {
            EXPECT_NE(fehler.Text().find(W(": kein Platz mehr auf dem Datenträger")),
                      std::string::npos)
                << fehler.Text();
        }
        // The state the next start finds, after it has looked at the journal.
        SatzFehler nachStart;
        ASSERT_TRUE(JournalAbschliessen(nachStart)) << nachStart.Text();
        const std::string karte = t.Lies("a.map"), armeen = t.Lies("Armeen.arm");
        const bool alt = karte == "alte Karte" && armeen == "alte Armeen";
        const bool neu = karte == "neue Karte" && armeen == "neue Armeen";
        EXPECT_TRUE(alt || neu) << karte << " / " << armeen;
        EXPECT_EQ(Dateien(), (std::vector<std::string>{"Armeen.arm", "a.map"}));
        t.Schreibe("a.map", "alte Karte");
        t.Schreibe("Armeen.arm", "alte Armeen");
    }
}

// A process killed after the journal is in place: the next start puts the rest in place.
TEST_F(SchreibsatzTest, StartVollendetUnterbrochenenSatz) {
    t.Schreibe(".velmhelp-a.map-ABC123", "neue Karte");
    t.Schreibe(JournalDatei, "VELMHELP-JOURNAL 1\n"
                             "N\t./.velmhelp-a.map-ABC123\t./a.map\n"
                             "N\t./.velmhelp-Armeen.arm-XYZ789\t./Armeen.arm\n" // renamed already
                             "L\tweg.txt\n"
                             "ENDE\n");
    t.Schreibe("weg.txt", "x");
    t.Schreibe(".velmhelp-liegengeblieben-QQQ111", "aus einem Satz ohne Journal");
    SatzFehler f;
    ASSERT_TRUE(JournalAbschliessen(f)) << f.Text();
    EXPECT_EQ(t.Lies("a.map"), "neue Karte");
    EXPECT_EQ(t.Lies("Armeen.arm"), "alte Armeen");
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"Armeen.arm", "a.map"}));
}

// A journal that was cut or is not ours was never in force: nothing is renamed.
TEST_F(SchreibsatzTest, UnvollstaendigesJournalGiltNicht) {
    const std::string faelle[] = {
        "VELMHELP-JOURNAL 1\nN\t./.velmhelp-a.map-ABC123\t./a.map\n",       // no end line
        "VELMHELP-JOURNAL 1\nN\t./.velmhelp-a.map-ABC123\t./a.map\nENDE",   // end line cut
        "IRGENDWAS\nN\t./.velmhelp-a.map-ABC123\t./a.map\nENDE\n",          // not ours
        "VELMHELP-JOURNAL 1\nX\t./.velmhelp-a.map-ABC123\t./a.map\nENDE\n", // unknown entry
        std::string("\0\0\0\0", 4),
    };
    for (const std::string& journal : faelle) {
        t.Schreibe(".velmhelp-a.map-ABC123", "neue Karte");
        t.Schreibe(JournalDatei, journal);
        SatzFehler f;
        ASSERT_TRUE(JournalAbschliessen(f)) << f.Text();
        EXPECT_EQ(t.Lies("a.map"), "alte Karte");
        EXPECT_EQ(Dateien(), (std::vector<std::string>{"Armeen.arm", "a.map"}));
    }
}

} // namespace
