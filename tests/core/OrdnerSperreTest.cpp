// One program at a time in a working folder.
#include "tools/OrdnerSperre.h"

#include "TestSitzung.h"
#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(OrdnerSperre, ZweiteSperreScheitertUndNenntDenProzess) {
    TestSitzung t;
    OrdnerSperre erste;
    ASSERT_TRUE(erste.Nehmen()) << erste.Meldung();
    // The lock file holds the holder's process number and a line end.
    EXPECT_EQ(t.Lies(SperrDatei), std::to_string(::getpid()) + "\n");
    {
        OrdnerSperre zweite;
        // A second lock in the same process fails as well, and it does not count as held.
        EXPECT_FALSE(zweite.Nehmen());
        EXPECT_FALSE(zweite.Gehalten());
        EXPECT_EQ(zweite.Meldung(), W("Diese Welt wird schon benutzt (von Prozess ") +
                                        std::to_string(::getpid()) +
                                        "). Es wird nichts geschrieben.");
    }
    // Another process sees the lock too.
    const pid_t kind = ::fork();
    // The child exits with 0 when it cannot take the lock, so status 0 shows that another process
    // sees the lock too.
    if (kind == 0) {
        OrdnerSperre s;
        ::_exit(s.Nehmen() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(OrdnerSperre, FreigegebenWennDasObjektGeht) {
    TestSitzung t;
    {
        OrdnerSperre erste;
        ASSERT_TRUE(erste.Nehmen());
    }
    OrdnerSperre zweite;
    EXPECT_TRUE(zweite.Nehmen()) << zweite.Meldung();
}

TEST(OrdnerSperre, VerknuepfungUnterDemNamenWirdNichtBeschrieben) {
    TestSitzung t;
    t.Schreibe("ziel.txt", "unberuehrt");
    // A symbolic link stands under the lock file's name and points to an existing file.
    ASSERT_EQ(::symlink("ziel.txt", SperrDatei), 0);
    OrdnerSperre s;
    // The lock is refused rather than written through the link.
    EXPECT_FALSE(s.Nehmen());
    EXPECT_NE(s.Meldung().find("FEHLER: "), std::string::npos);
    // The link's target keeps its bytes.
    EXPECT_EQ(t.Lies("ziel.txt"), "unberuehrt");
}

// A lock file that cannot be made says why, in German: a link under its name, a folder in its
// place.
TEST(OrdnerSperre, WarumNichtGesperrtAufDeutsch) {
    struct Fall {
        const char* was;
        void (*anlegen)();
        std::string meldung;
    } faelle[] = {
        {"link", [] { ASSERT_EQ(::symlink("ziel.txt", SperrDatei), 0); },
         W("FEHLER: Die Sperrdatei VelmHelp.lck lässt sich nicht anlegen: sie ist eine "
           "symbolische Verknüpfung.")},
        {"folder", [] { ASSERT_EQ(::mkdir(SperrDatei, 0755), 0); },
         W("FEHLER: Die Sperrdatei VelmHelp.lck lässt sich nicht anlegen: an ihrer Stelle steht "
           "ein Ordner.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TestSitzung t;
        // Each case puts its obstacle in a fresh folder before the lock is tried.
        f.anlegen();
        OrdnerSperre s;
        EXPECT_FALSE(s.Nehmen());
        EXPECT_EQ(s.Meldung(), f.meldung);
    }
}
