// The log window: hidden until the first line, lines appended through the port, list sizing.
#include "TestSitzung.h"

#include "app/Fensterwerk.h"
#include "app/QtOberflaeche.h"
#include "tools/Logfile.h"
#include "tools/TLogWin.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

TEST(TLogWin, ShowsItselfWithTheFirstLineAndKeepsAllLines) {
    TestSitzung t;
    QtOberflaeche ui;
    t.s.ui = &ui;
    {
        // The port reaches the log window through the owner of the windows.
        Fensterwerk fenster(&ui);
        TLogWin& log = *fenster.LogFenster();
        EXPECT_TRUE(t.s.log.fensterExistiert);
        EXPECT_EQ(log.windowTitle(), QStringLiteral("Log-Fenster"));
        EXPECT_FALSE(log.isVisible());

        // Nothing is logged while the log is closed.
        Log(LogQuelle::Ergebnis, "LeseErgebnis");
        EXPECT_FALSE(log.isVisible());
        EXPECT_EQ(log.LogLBox()->count(), 0);

        ASSERT_TRUE(OpenLog("velm.log", 1u << LogQuelle::Ergebnis));
        Log(LogQuelle::Ergebnis, "LeseErgebnis");
        EXPECT_TRUE(log.isVisible());
        Log(LogQuelle::Ergebnis, "SpielerInfo1");
        ASSERT_EQ(log.LogLBox()->count(), 2);
        EXPECT_EQ(log.LogLBox()->item(0)->text(), QStringLiteral("Ergebnis    : LeseErgebnis"));
        EXPECT_EQ(log.LogLBox()->item(1)->text(), QStringLiteral("Ergebnis    : SpielerInfo1"));
        CloseLog(LogQuelle::Ergebnis);
        EXPECT_FALSE(log.isVisible());
    }
    EXPECT_FALSE(t.s.log.fensterExistiert);
}

TEST(TLogWin, ListFollowsTheWindowSize) {
    TestSitzung t;
    TLogWin log;
    log.Zeile(QStringLiteral("eins"));
    ASSERT_TRUE(log.isVisible());
    for (const QSize& s : {QSize(400, 300), QSize(250, 120), QSize(600, 500)}) {
        log.resize(s);
        EXPECT_EQ(log.LogLBox()->width(), s.width() - 18);
        EXPECT_EQ(log.LogLBox()->height(), s.height() - 24);
    }
}

} // namespace
