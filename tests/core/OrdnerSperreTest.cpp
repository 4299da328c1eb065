// One program at a time in a working folder.
#include "tools/OrdnerSperre.h"

#include "TestSitzung.h"
#include "tools/StringTool.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

TEST(OrdnerSperre, ZweiteSperreScheitertUndNenntDenProzess) {
    TestSitzung t;
    OrdnerSperre erste;
    ASSERT_TRUE(erste.Nehmen()) << erste.Meldung();
    EXPECT_EQ(t.Lies(SperrDatei), std::to_string(::getpid()) + "\n");
    {
        OrdnerSperre zweite;
        EXPECT_FALSE(zweite.Nehmen());
        EXPECT_FALSE(zweite.Gehalten());
        EXPECT_EQ(zweite.Meldung(), W("Diese Welt wird schon benutzt (von Prozess ") +
                                        std::to_string(::getpid()) +
                                        "). Es wird nichts geschrieben.");
    }
    // Another process sees the lock too.
    const pid_t kind = ::fork();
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
    ASSERT_EQ(::symlink("ziel.txt", SperrDatei), 0);
    OrdnerSperre s;
    EXPECT_FALSE(s.Nehmen());
    EXPECT_NE(s.Meldung().find("FEHLER: "), std::string::npos);
    EXPECT_EQ(t.Lies("ziel.txt"), "unberuehrt");
}
