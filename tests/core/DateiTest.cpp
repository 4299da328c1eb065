// Tests of the file layer: reading with error numbers, text numbers, and the replacing writer.
#include "TestSitzung.h"

#include "tools/Datei.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

size_t Eintraege() {
    return static_cast<size_t>(std::distance(fs::directory_iterator("."), {}));
}

TEST(Datei, DateiExistiertOnlyForFiles) {
    TestSitzung t;
    t.Schreibe("a.txt", "");
    fs::create_directory("ordner");
    EXPECT_TRUE(DateiExistiert("a.txt"));
    EXPECT_FALSE(DateiExistiert("ordner"));
    EXPECT_FALSE(DateiExistiert("fehlt"));
    EXPECT_FALSE(DateiExistiert(""));
}

TEST(Datei, LeseDateiLeavesErrorNumbers) {
    TestSitzung t;
    {
        LeseDatei f("fehlt");
        EXPECT_FALSE(f.Offen());
        EXPECT_EQ(f.Fehler(), 2);
        char c;
        EXPECT_FALSE(f.Lesen(&c, 1));
        EXPECT_TRUE(f.Eof());
    }
    EXPECT_EQ(t.s.fehler.ioFehler, 2); // the first error is the one that is pending
    t.s.fehler.ioFehler = 0;

    fs::create_directory("ordner");
    {
        LeseDatei f("ordner");
        EXPECT_FALSE(f.Offen());
        EXPECT_EQ(f.Fehler(), EISDIR);
    }
    t.s.fehler.ioFehler = 0;

    t.Schreibe("be.bin", std::string("\x80\x01\x02\x03\xFF", 5));
    LeseDatei f("be.bin");
    uint32_t w = 0;
    EXPECT_TRUE(f.LeseBE(w));
    EXPECT_EQ(w, 0x80010203u);
    EXPECT_FALSE(f.Eof());
    EXPECT_FALSE(f.LeseBE(w)); // one byte left
    EXPECT_EQ(f.Fehler(), IoNr::LesenHinterEnde);
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(t.s.fehler.ioFehler, IoNr::LesenHinterEnde);
}

TEST(Datei, LeseZeileEndsAtCrLfOrLf) {
    TestSitzung t;
    const char inhalt[] = "eins\r\n\r\nzwei\nd\rrei\r\n\0vier";
    t.Schreibe("z.txt", std::string(inhalt, sizeof inhalt - 1));
    LeseDatei f("z.txt");
    std::string z;
    const std::string erwartet[] = {"eins", "", "zwei", "d\rrei", std::string("\0vier", 5)};
    for (const std::string& e : erwartet) {
        ASSERT_TRUE(f.LeseZeile(z));
        EXPECT_EQ(z, e);
    }
    EXPECT_FALSE(f.LeseZeile(z));
    EXPECT_EQ(z, "");
    EXPECT_EQ(f.Fehler(), 0);
}

TEST(Datei, LeseZahlReadsNumbersAsATextFileReaderDoes) {
    TestSitzung t;
    t.Schreibe("n.txt", "  12 -7\r\n+5\t0\n\n 2147483648 4294967297 -2147483649 "
                        "99999999999999999999\r\n");
    LeseDatei f("n.txt");
    const int32_t erwartet[] = {12, -7, 5, 0, INT32_MIN, 1, INT32_MAX, 1661992959};
    for (int32_t e : erwartet) {
        int32_t w = 12345;
        ASSERT_TRUE(f.LeseZahl(w));
        EXPECT_EQ(w, e);
    }
    // At the end of the file a number reads as 0 without an error.
    int32_t w = 12345;
    EXPECT_TRUE(f.LeseZahl(w));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(f.Fehler(), 0);
}

TEST(Datei, LeseZahlRejectsMalformedNumbers) {
    TestSitzung t;
    for (const char* text : {"12a", "-", "- 5", "x", "--5", "1.5", "+"}) {
        t.Schreibe("n.txt", text);
        t.s.fehler.ioFehler = 0;
        LeseDatei f("n.txt");
        int32_t w = 12345;
        EXPECT_FALSE(f.LeseZahl(w)) << text;
        EXPECT_EQ(w, 0) << text;
        EXPECT_EQ(f.Fehler(), IoNr::ZahlFormat) << text;
        EXPECT_EQ(t.s.fehler.ioFehler, IoNr::ZahlFormat) << text;
    }
    // The rest of a line can be skipped, and the number after it read.
    t.Schreibe("n.txt", "3 Rest der Zeile\r\n4");
    LeseDatei f("n.txt");
    int32_t w = 0;
    ASSERT_TRUE(f.LeseZahl(w));
    f.ZeilenRestUeberspringen();
    ASSERT_TRUE(f.LeseZahl(w));
    EXPECT_EQ(w, 4);
}

TEST(Datei, SchreibDateiReplacesTheFileWhenComplete) {
    TestSitzung t;
    t.Schreibe("welt.map", "alt");
    {
        SchreibDatei f("welt.map");
        ASSERT_TRUE(f.Offen());
        EXPECT_TRUE(f.Schreiben("neu"));
        EXPECT_TRUE(f.SchreibeBE(0x01020304u));
        EXPECT_TRUE(f.SchreibeZeile("z"));
        EXPECT_EQ(t.Lies("welt.map"), "alt"); // the old content until the new one is complete
        EXPECT_TRUE(f.Schliessen());
    }
    EXPECT_EQ(t.Lies("welt.map"), "neu\x01\x02\x03\x04z\r\n");
    EXPECT_EQ(Eintraege(), 1u);
    EXPECT_EQ(t.s.fehler.ioFehler, 0);
}

TEST(Datei, SchreibDateiWithoutSchliessenKeepsTheOldFile) {
    TestSitzung t;
    t.Schreibe("welt.map", "alt");
    {
        SchreibDatei f("welt.map");
        f.Schreiben("halb");
    }
    EXPECT_EQ(t.Lies("welt.map"), "alt");
    EXPECT_EQ(Eintraege(), 1u);
}

TEST(Datei, SchreibDateiInAMissingFolderFails) {
    TestSitzung t;
    SchreibDatei f("fehlt/welt.map");
    EXPECT_FALSE(f.Offen());
    EXPECT_FALSE(f.Schreiben("x"));
    EXPECT_FALSE(f.Schliessen());
    EXPECT_EQ(f.Fehler(), ENOENT);
    EXPECT_EQ(t.s.fehler.ioFehler, ENOENT);
    EXPECT_EQ(Eintraege(), 0u);
}

TEST(Datei, SchreibDateiOverAFolderFailsAndLeavesTheFolder) {
    TestSitzung t;
    fs::create_directory("welt.map");
    t.Schreibe("welt.map/drin", "a");
    SchreibDatei f("welt.map");
    EXPECT_FALSE(f.Schreiben("neu")); // refused before anything is written
    EXPECT_FALSE(f.Schliessen());
    EXPECT_EQ(f.Fehler(), EISDIR);
    EXPECT_EQ(t.s.fehler.ioFehler, EISDIR);
    EXPECT_EQ(t.Lies("welt.map/drin"), "a");
    EXPECT_EQ(Eintraege(), 1u);
}

// A link planted under a name the program might use for its temporary file must not redirect
// the data, and a world file that is a link keeps its link and gets its target replaced.
TEST(Datei, SchreibDateiFolgtKeinerUntergeschobenenVerknuepfung) {
    TestSitzung t;
    t.Schreibe("opfer", "unberuehrt");
    t.Schreibe("echt.map", "alt");
    for (const char* falle : {"welt.map.neu~", ".velmhelp-welt.map-XXXXXX", "welt.map~"})
        ASSERT_EQ(::symlink("opfer", falle), 0);
    ASSERT_EQ(::symlink("echt.map", "welt.map"), 0);
    SchreibDatei f("welt.map");
    EXPECT_TRUE(f.Schreiben("neu"));
    EXPECT_TRUE(f.Schliessen());
    EXPECT_EQ(t.Lies("opfer"), "unberuehrt");
    EXPECT_EQ(t.Lies("echt.map"), "neu");
    EXPECT_TRUE(fs::is_symlink("welt.map"));
}

// Only regular files are read: a FIFO would block the program for ever.
TEST(Datei, LeseDateiNimmtNurGewoehnlicheDateien) {
    TestSitzung t;
    ASSERT_EQ(::mkfifo("welt.map", 0600), 0);
    LeseDatei f("welt.map");
    EXPECT_FALSE(f.Offen());
    EXPECT_EQ(f.Fehler(), EINVAL);
    std::string inhalt;
    EXPECT_EQ(LeseGanzeDatei("welt.map", inhalt, 100), EINVAL);
    EXPECT_EQ(LeseGanzeDatei("/dev/zero", inhalt, 100), EINVAL);
    t.Schreibe("klein", std::string(100, 'x'));
    EXPECT_EQ(LeseGanzeDatei("klein", inhalt, 100), 0);
    EXPECT_EQ(inhalt.size(), 100u);
    EXPECT_EQ(LeseGanzeDatei("klein", inhalt, 99), EFBIG);
    EXPECT_TRUE(inhalt.empty());
    EXPECT_EQ(LeseGanzeDatei("fehlt", inhalt, 100), ENOENT);
    t.s.fehler.ioFehler = 0;
}

// A write that fails half-way (the file size limit stands in for a full disk) must leave the
// old file whole and no temporary file behind.
TEST(Datei, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    TestSitzung t;
    const std::string alt(3000, 'a');
    t.Schreibe("welt.map", alt);

    rlimit vorher{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
    auto signalVorher = std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze = vorher;
    grenze.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    bool geschrieben = true, geschlossen = true;
    int fehler = 0;
    {
        SchreibDatei f("welt.map");
        const std::string block(1000, 'n');
        for (int i = 0; i < 100 && geschrieben; ++i) geschrieben = f.Schreiben(block);
        geschlossen = f.Schliessen();
        fehler = f.Fehler();
    }
    ::setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, signalVorher);

    EXPECT_FALSE(geschrieben);
    EXPECT_FALSE(geschlossen);
    EXPECT_EQ(fehler, EFBIG);
    EXPECT_EQ(t.s.fehler.ioFehler, EFBIG);
    EXPECT_EQ(t.Lies("welt.map"), alt);
    EXPECT_EQ(Eintraege(), 1u);
}

// A kept content is given while the file is the same and read again once it changed, whoever
// changed it; a file that is gone, a folder or a file over the bound gives its error.
TEST(Datei, LeseGemerktFolgtDerDatei) {
    TestSitzung t;
    const std::string* text = nullptr;
    auto lies = [&](size_t grenze = 100) {
        const int nr = LeseGemerkt("s.dat", grenze, text);
        EXPECT_EQ(nr == 0, text != nullptr);
        return nr == 0 ? *text : "Fehler " + std::to_string(nr);
    };
    auto aussen = [](const std::string& name, const std::string& inhalt, std::ios::openmode art) {
        std::ofstream f(name, std::ios::binary | art);
        f << inhalt;
    };
    EXPECT_EQ(lies(), "Fehler " + std::to_string(ENOENT));
    aussen("s.dat", "eins\n", std::ios::trunc);
    EXPECT_EQ(lies(), "eins\n");
    EXPECT_EQ(lies(), "eins\n");
    aussen("s.dat", "zwei\n", std::ios::app); // grows
    EXPECT_EQ(lies(), "eins\nzwei\n");
    aussen("neu.dat", "drei\nvier\n", std::ios::trunc); // the same size, another file
    fs::rename("neu.dat", "s.dat");
    EXPECT_EQ(lies(), "drei\nvier\n");
    {
        SchreibDatei f("s.dat"); // the program's own write, the same size again
        f.Schreiben(std::string("fuenf\nsex\n"));
        ASSERT_TRUE(f.Schliessen());
    }
    EXPECT_EQ(lies(), "fuenf\nsex\n");
    EXPECT_EQ(lies(4), "Fehler " + std::to_string(EFBIG));
    EXPECT_EQ(lies(), "fuenf\nsex\n");
    fs::remove("s.dat");
    EXPECT_EQ(lies(), "Fehler " + std::to_string(ENOENT));
    fs::create_directory("s.dat");
    EXPECT_EQ(lies(), "Fehler " + std::to_string(EISDIR));
    EXPECT_EQ(t.s.fehler.ioFehler, 0); // nothing recorded: the caller decides
}

TEST(Datei, NaechsteZeileEndetAnLfMitOderOhneCr) {
    const std::string text = "a\r\nb\n\r\n\rc\r\rd";
    std::vector<std::string> zeilen;
    std::string z;
    for (size_t pos = 0; NaechsteZeile(text, pos, z);) zeilen.push_back(z);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"a", "b", "", "\rc\r\rd"}));
    size_t ende = text.size();
    EXPECT_FALSE(NaechsteZeile(text, ende, z));
}

TEST(Datei, LittleEndianHelpers) {
    TestSitzung t;
    unsigned char b[4];
    for (int32_t v : {0, 1, -1, 9999, INT32_MIN, INT32_MAX, 0x12345678}) {
        PutLE32(b, v);
        EXPECT_EQ(GetLE32(b), v);
    }
    PutLE32(b, 0x12345678);
    EXPECT_EQ(b[0], 0x78);
    EXPECT_EQ(b[3], 0x12);
    const unsigned char hoch[4] = {0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(GetLE32(hoch), INT32_MIN);
}

} // namespace
