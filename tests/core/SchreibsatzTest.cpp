// Several files replaced together: all new or all old, whatever step fails or where the process
// stops.
#include "tools/Schreibsatz.h"

#include "TestSitzung.h"
#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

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

// A process killed after the journal is in place (here: the second rename fails): the next start
// puts the rest in place, and removes what a set without a journal left.
TEST_F(SchreibsatzTest, StartVollendetUnterbrochenenSatz) {
    t.Schreibe("weg.txt", "x");
    {
        Schreibsatz s;
        ASSERT_TRUE(s.Neu("a.map", "neue Karte"));
        ASSERT_TRUE(s.Neu("Armeen.arm", "neue Armeen"));
        s.Entfernen("weg.txt");
        SchreibFehlerBeiArt(SchrittArt::Umbenennen, 2);
        EXPECT_FALSE(s.Festschreiben());
        SchreibFehlerBeiSchritt(0);
    }
    ASSERT_TRUE(fs::exists(JournalDatei));
    EXPECT_EQ(t.Lies("a.map"), "neue Karte");
    EXPECT_EQ(t.Lies("Armeen.arm"), "alte Armeen");
    t.Schreibe(".velmhelp-liegengeblieben-QQQ111", "aus einem Satz ohne Journal");
    SatzFehler f;
    std::string abgelehnt;
    ASSERT_TRUE(JournalAbschliessen(f, &abgelehnt)) << f.Text();
    EXPECT_EQ(abgelehnt, "");
    EXPECT_EQ(t.Lies("a.map"), "neue Karte");
    EXPECT_EQ(t.Lies("Armeen.arm"), "neue Armeen");
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"Armeen.arm", "a.map"}));
}

// A journal as this program writes it for the working directory, with the given entry lines; the
// check sum is computed here on its own, so that a change of the writer's format shows.
std::string Journal(const std::string& eintraege, const std::string& welt = "") {
    struct stat st {};
    ::stat(".", &st);
    std::string text =
        "VELMHELP-JOURNAL 2\nWELT\t" +
        (welt.empty() ? std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) : welt) +
        "\nSATZ\t0123456789abcdef\n" + eintraege;
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char summe[17];
    std::snprintf(summe, sizeof summe, "%016llx", static_cast<unsigned long long>(h));
    return text + "SUMME\t" + summe + "\nENDE\n";
}

// A journal is carried out only where this program wrote it for this folder and every entry names
// a file of the folder or the file's own temporary file: a planted, changed, cut or copied journal
// deletes and replaces nothing, inside or outside the folder, and is kept aside under a new name.
TEST_F(SchreibsatzTest, FremdesJournalWirdNichtAusgefuehrt) {
    const fs::path draussen =
        fs::path(t.Verzeichnis()).parent_path() / ("velm-draussen-" + std::to_string(::getpid()));
    fs::create_directories(draussen);
    const std::string opfer = (draussen / "opfer.txt").string();
    ASSERT_EQ(::mkdir("unter", 0700), 0);
    ASSERT_EQ(::symlink(draussen.c_str(), "hinaus"), 0);
    const std::string temp = ".velmhelp-a.map-ABC123";

    // The control: a journal in this form with sound entries is carried out.
    t.Schreibe(temp, "neue Karte");
    t.Schreibe(JournalDatei, Journal("N\t./" + temp + "\ta.map\n"));
    SatzFehler f;
    std::string abgelehnt;
    ASSERT_TRUE(JournalAbschliessen(f, &abgelehnt)) << f.Text();
    EXPECT_EQ(abgelehnt, "");
    EXPECT_EQ(t.Lies("a.map"), "neue Karte");
    t.Schreibe("a.map", "alte Karte");

    const std::pair<const char*, std::string> faelle[] = {
        {"altes Format", "VELMHELP-JOURNAL 1\nL\ta.map\nENDE\n"},
        {"Pfad draussen", Journal("L\t" + opfer + "\n")},
        {"Pfad mit ..", Journal("L\t../" + draussen.filename().string() + "/opfer.txt\n")},
        {"durch einen Link hinaus", Journal("L\thinaus/opfer.txt\n")},
        {"fremde Datei ueber Armeen.arm", Journal("N\t" + opfer + "\tArmeen.arm\n")},
        {"Temp eines anderen Namens", Journal("N\t./" + temp + "\tArmeen.arm\n")},
        {"aus einer anderen Welt", Journal("L\ta.map\n", "1:2")},
        {"Zeile von Hand dazu",
         [&] {
             std::string j = Journal("N\t./" + temp + "\ta.map\n");
             return j.insert(j.find("SUMME"), "L\tArmeen.arm\n");
         }()},
        {"abgeschnitten", Journal("L\ta.map\n").substr(0, 60)},
        {"Nullbytes", std::string("\0\0\0\0", 4)},
    };
    int n = 0;
    for (const auto& [fall, journal] : faelle) {
        SCOPED_TRACE(fall);
        t.Schreibe(opfer, "liegt draussen");
        t.Schreibe(temp, "neue Karte");
        t.Schreibe(JournalDatei, journal);
        abgelehnt.clear();
        ASSERT_TRUE(JournalAbschliessen(f, &abgelehnt)) << f.Text();
        ++n;
        const std::string beiseite =
            std::string(JournalDatei) + ".abgelehnt" + (n == 1 ? "" : "-" + std::to_string(n));
        EXPECT_NE(abgelehnt.find(beiseite), std::string::npos) << abgelehnt;
        EXPECT_EQ(t.Lies(beiseite), journal);
        EXPECT_FALSE(fs::exists(JournalDatei));
        EXPECT_EQ(t.Lies("a.map"), "alte Karte");
        EXPECT_EQ(t.Lies("Armeen.arm"), "alte Armeen");
        EXPECT_EQ(t.Lies(opfer), "liegt draussen");
        EXPECT_FALSE(fs::exists(temp)); // a temporary file of ours goes in any case
    }
    fs::remove_all(draussen);
}

// A journal copied with the rest of a world into another folder ("cp A/* B") is not carried out
// there: it would put A's half commit into B.
TEST_F(SchreibsatzTest, KopiertesJournalGiltNurInSeinerWelt) {
    {
        Schreibsatz s;
        ASSERT_TRUE(s.Neu("a.map", "neue Karte"));
        s.Entfernen("Armeen.arm");
        SchreibFehlerBeiArt(SchrittArt::Umbenennen, 1);
        EXPECT_FALSE(s.Festschreiben());
        SchreibFehlerBeiSchritt(0);
    }
    TestSitzung b;
    for (const auto& e : fs::directory_iterator(t.Verzeichnis()))
        fs::copy(e.path(), fs::path(b.Verzeichnis()) / e.path().filename());
    SatzFehler f;
    std::string abgelehnt;
    ASSERT_TRUE(JournalAbschliessen(f, &abgelehnt)) << f.Text();
    EXPECT_NE(abgelehnt, "");
    EXPECT_EQ(b.Lies("a.map"), "alte Karte");
    EXPECT_EQ(b.Lies("Armeen.arm"), "alte Armeen");
}

// The steps of a commit by kind: before the journal's folder is synced a failure refuses the set
// with the file named and leaves every old file and no journal; from the renames on the set is
// decided and the next start finishes it.
TEST_F(SchreibsatzTest, JedeSchrittArtHatIhrenAusgang) {
    struct Fall {
        SchrittArt art;
        bool festgeschrieben; // what Festschreiben says
        const char* datei;    // the file its failure names ("" when it succeeds)
        bool neuNachStart;    // the files after the next start
    };
    const Fall faelle[] = {
        {SchrittArt::TempSchreiben, false, "a.map", false},
        {SchrittArt::TempSync, false, "a.map", false},
        {SchrittArt::JournalSchreiben, false, "VelmHelp.jrn", false},
        {SchrittArt::JournalSync, false, "VelmHelp.jrn", false},
        {SchrittArt::JournalUmbenennen, false, "VelmHelp.jrn", false},
        {SchrittArt::JournalOrdnerSync, false, "VelmHelp.jrn", false},
        {SchrittArt::Umbenennen, false, "a.map", true},
        {SchrittArt::OrdnerSync, false, ".", true},
        {SchrittArt::JournalEntfernen, true, "", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(static_cast<int>(fall.art));
        t.Schreibe("a.map", "alte Karte");
        t.Schreibe("Armeen.arm", "alte Armeen");
        SchreibFehlerBeiArt(fall.art);
        Schreibsatz s;
        const bool ok =
            s.Neu("a.map", "neue Karte") && s.Neu("Armeen.arm", "neue Armeen") && s.Festschreiben();
        SchreibFehlerBeiSchritt(0);
        EXPECT_EQ(ok, fall.festgeschrieben);
        EXPECT_EQ(s.Fehler().datei, fall.datei);
        if (!fall.neuNachStart) {
            EXPECT_FALSE(fs::exists(JournalDatei));
            EXPECT_EQ(t.Lies("a.map"), "alte Karte");
        }
        SatzFehler f;
        ASSERT_TRUE(JournalAbschliessen(f)) << f.Text();
        const bool neu = t.Lies("a.map") == "neue Karte" && t.Lies("Armeen.arm") == "neue Armeen";
        const bool alt = t.Lies("a.map") == "alte Karte" && t.Lies("Armeen.arm") == "alte Armeen";
        EXPECT_TRUE(fall.neuNachStart ? neu : alt);
        EXPECT_EQ(Dateien(), (std::vector<std::string>{"Armeen.arm", "a.map"}));
    }
}

// What a name stands for must be a regular file of the world folder: a link to a FIFO, a device or
// out of the folder is refused before anything is written, and its target stays as it is.
TEST_F(SchreibsatzTest, NurGewoehnlicheDateienImWeltordner) {
    const fs::path draussen =
        fs::path(t.Verzeichnis()).parent_path() / ("velm-ziel-" + std::to_string(::getpid()));
    fs::create_directories(draussen);
    const std::string echt = (draussen / "echt.dat").string();
    t.Schreibe(echt, "draussen");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    const std::pair<const char*, const char*> faelle[] = {
        {"ERGEBNIS.DAT", "fifo"},
        {"NACHRICH.DAT", "/dev/null"},
        {"Armeen.arm", echt.c_str()},
        {"b.map", "gibt-es-nicht"},
    };
    for (const auto& [name, ziel] : faelle) {
        SCOPED_TRACE(name);
        fs::remove(name);
        ASSERT_EQ(::symlink(ziel, name), 0);
        Schreibsatz s;
        EXPECT_FALSE(s.Neu(name, "neu"));
        EXPECT_EQ(s.Fehler().datei, name);
        EXPECT_NE(s.Fehler().Text().find(W("ihr wird nicht gefolgt")) == std::string::npos
                      ? s.Fehler().Text().find(W("keine gewöhnliche Datei"))
                      : 0,
                  std::string::npos)
            << s.Fehler().Text();
        EXPECT_FALSE(s.Festschreiben());
    }
    // A FIFO or a folder under the name itself.
    ASSERT_EQ(::mkdir("ordner.map", 0700), 0);
    for (const auto& [name, nr] :
         {std::pair<const char*, int>{"fifo", SatzNr::KeineDatei}, {"ordner.map", EISDIR}}) {
        Schreibsatz s;
        EXPECT_FALSE(s.Neu(name, "neu"));
        EXPECT_EQ(s.Fehler().nr, nr);
    }
    EXPECT_EQ(t.Lies(echt), "draussen");
    struct stat st {};
    EXPECT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    fs::remove_all(draussen);
}

// A crash leaves the temporary file of a linked world file beside the link's target: the next
// start removes it there, and only the temporary files of that target.
TEST_F(SchreibsatzTest, TempBeimZielEinerVerknuepfungWirdAufgeraeumt) {
    ASSERT_EQ(::mkdir("karten", 0700), 0);
    t.Schreibe("karten/echt.map", "alt");
    ASSERT_EQ(::symlink("karten/echt.map", "link.map"), 0);
    t.Schreibe("karten/.velmhelp-echt.map-ABC123", "halb");
    t.Schreibe("karten/.velmhelp-anderes-ABC123", "nicht von diesem Ziel");
    SatzFehler f;
    ASSERT_TRUE(JournalAbschliessen(f)) << f.Text();
    EXPECT_FALSE(fs::exists("karten/.velmhelp-echt.map-ABC123"));
    EXPECT_TRUE(fs::exists("karten/.velmhelp-anderes-ABC123"));
    EXPECT_EQ(t.Lies("karten/echt.map"), "alt");
}

// New files follow the umask as any program's new files do; a replaced file keeps its mode.
TEST_F(SchreibsatzTest, RechteNeuerUndErsetzterDateien) {
    ASSERT_EQ(::chmod("a.map", 0604), 0); // a mode no umask gives
    const mode_t alt = ::umask(027);
    Schreibsatz s;
    ASSERT_TRUE(s.Neu("a.map", "neu"));
    ASSERT_TRUE(s.Neu("ERGEBNIS.DAT", "neu"));
    ASSERT_TRUE(s.Festschreiben());
    ::umask(alt);
    struct stat st {};
    ASSERT_EQ(::stat("a.map", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    ASSERT_EQ(::stat("ERGEBNIS.DAT", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // 0666 & ~027
}

} // namespace
