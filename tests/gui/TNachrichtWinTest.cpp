// The message viewer on the evaluated sample result and on a bare index: senders, numbers,
// buttons, private and to-all messages, the resize rules.
#include "BeispielFenster.h"

#include "lists/TNachrichtWin.h"
#include "result/Ergebnis.h"
#include "result/Nachrichten.h"
#include "tools/StringTool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
std::string Text(const QPlainTextEdit* t) {
    return VonQt(t->toPlainText());
}

std::string Gespeichert(int reich, int k, bool anAlle) {
    std::vector<std::string> zeilen;
    EXPECT_TRUE(ZeigeNachricht(reich, k, anAlle, zeilen));
    std::string s;
    for (size_t i = 0; i < zeilen.size(); ++i) s += (i ? "\n" : "") + zeilen[i];
    return s;
}

QStringList Eintraege(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}
} // namespace

TEST(TNachrichtWin, NoMessagesAtAll) {
    BeispielFenster f;
    auto& w = f.Win<TNachrichtWin>(FensterArt::Nachricht);
    QTest::mouseClick(f.Main().NachrichtButton(), Qt::LeftButton);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 0 von 0"));
    EXPECT_FALSE(w.BackButton()->isEnabled());
    EXPECT_FALSE(w.NextButton()->isEnabled());
    EXPECT_TRUE(w.NachrichtMemo()->toPlainText().isEmpty());
    EXPECT_TRUE(w.PrivatCBox()->isChecked());
    EXPECT_EQ(w.ReichCBox()->count(), 0);
    EXPECT_TRUE(f.ui.meldungen.empty());
}

TEST(TNachrichtWin, SendersNumbersAndButtonsOfTheSampleResult) {
    BeispielFenster f(true);
    auto& w = f.Win<TNachrichtWin>(FensterArt::Nachricht);
    w.show();
    // Private senders: the game master, realms 3 and 12; the game master's first is shown.
    EXPECT_EQ(Eintraege(w.ReichCBox()),
              (QStringList{QStringLiteral("Weltenschöpfer"), QStringLiteral("Reich 3 Haldrun"),
                           QStringLiteral("Reich 12 Östliche Marken")}));
    EXPECT_EQ(w.ReichCBox()->currentText(), QStringLiteral("Weltenschöpfer"));
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 1 von 1"));
    EXPECT_EQ(Text(w.NachrichtMemo()), Gespeichert(0, 1, false));

    // Two private messages of realm 12: "Weiter" shows the second and disables itself.
    w.ReichCBox()->setCurrentIndex(2);
    emit w.ReichCBox()->activated(2);
    EXPECT_EQ(w.AktReich(), 12);
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 1 von 2"));
    EXPECT_FALSE(w.BackButton()->isEnabled());
    EXPECT_TRUE(w.NextButton()->isEnabled());
    EXPECT_EQ(Text(w.NachrichtMemo()), Gespeichert(12, 1, false));
    QTest::mouseClick(w.NextButton(), Qt::LeftButton);
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 2 von 2"));
    EXPECT_FALSE(w.NextButton()->isEnabled());
    EXPECT_TRUE(w.BackButton()->isEnabled());
    EXPECT_EQ(Text(w.NachrichtMemo()), Gespeichert(12, 2, false));
    QTest::mouseClick(w.BackButton(), Qt::LeftButton);
    EXPECT_EQ(w.Nummer(), 1);

    // Typing a realm number chooses it; the typed text stays.
    w.ReichCBox()->lineEdit()->setFocus();
    w.ReichCBox()->lineEdit()->selectAll();
    QTest::keyClicks(w.ReichCBox()->lineEdit(), QStringLiteral("3"));
    EXPECT_EQ(w.AktReich(), 3);
    EXPECT_EQ(w.ReichCBox()->currentText(), QStringLiteral("3"));
    EXPECT_EQ(Text(w.NachrichtMemo()), Gespeichert(3, 1, false));

    // Clearing "private Nachrichten" lists the senders to all; realm 0 sent none to all, so the
    // first sender of the list is shown with its first message.
    QTest::mouseClick(w.PrivatCBox(), Qt::LeftButton);
    EXPECT_EQ(Eintraege(w.ReichCBox()),
              (QStringList{QStringLiteral("Reich 3 Haldrun"), QStringLiteral("Reich 21 Sarkand")}));
    EXPECT_EQ(w.AktReich(), 3);
    EXPECT_EQ(w.ReichCBox()->currentText(), QStringLiteral("Reich 3 Haldrun"));
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 1 von 1"));
    EXPECT_EQ(Text(w.NachrichtMemo()), Gespeichert(3, 1, true));
    // Checking it again lists the private senders and shows the game master's message.
    QTest::mouseClick(w.PrivatCBox(), Qt::LeftButton);
    EXPECT_EQ(w.AktReich(), 0);
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 1 von 1"));
    EXPECT_EQ(Text(w.NachrichtMemo()), Gespeichert(0, 1, false));
    QTest::mouseClick(w.PrivatCBox(), Qt::LeftButton);
    w.ReichCBox()->setCurrentIndex(1);
    emit w.ReichCBox()->activated(1);
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 1 von 1"));
    EXPECT_EQ(Text(w.NachrichtMemo()), Gespeichert(21, 1, true));

    // Asking for a private message while to-all ones are shown turns the box back and shows
    // the message asked for.
    w.ZeigeNachrichtNr(12, 2, false);
    EXPECT_TRUE(w.PrivatCBox()->isChecked());
    EXPECT_EQ(w.ReichCBox()->count(), 3);
    EXPECT_EQ(w.AktReich(), 12);
    EXPECT_EQ(w.ReichCBox()->currentText(), QStringLiteral("Reich 12 Östliche Marken"));
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 2 von 2"));
    EXPECT_EQ(Text(w.NachrichtMemo()), Gespeichert(12, 2, false));
    // A sender beyond the realms is the game master.
    w.ZeigeNachrichtNr(250, 1, false);
    EXPECT_EQ(w.AktReich(), 0);
    EXPECT_TRUE(f.ui.meldungen.empty());
}

// Without a private message of the game master, a showing names the first sender that has one;
// each showing reads the senders anew (an evaluation may have brought them).
TEST(TNachrichtWin, ShowingNamesTheFirstSenderWithMessages) {
    BeispielFenster f;
    auto& w = f.Win<TNachrichtWin>(FensterArt::Nachricht);
    w.show();
    EXPECT_EQ(w.ReichCBox()->count(), 0);
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 0 von 0"));
    w.hide();

    f.t.Schreibe("NACHRICH.DAT", "#$N12,1\r\nerste von 12\r\n#$N12,2\r\nzweite von 12\r\n"
                                 "#$A3,1\r\nan alle von 3\r\n");
    SetzeWert("NACHRICHTEN", "n12-2n");
    SetzeWert("AN_ALLE", "n3-1n");
    w.show();
    EXPECT_TRUE(w.PrivatCBox()->isChecked());
    EXPECT_EQ(Eintraege(w.ReichCBox()), (QStringList{QStringLiteral("Reich 12 Östliche Marken")}));
    EXPECT_EQ(w.AktReich(), 12);
    EXPECT_EQ(w.ReichCBox()->currentText(), QStringLiteral("Reich 12 Östliche Marken"));
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 1 von 2"));
    EXPECT_TRUE(w.NextButton()->isEnabled());
    EXPECT_EQ(Text(w.NachrichtMemo()), "erste von 12");

    // A showing after the to-all messages were looked at starts with the private ones again.
    QTest::mouseClick(w.PrivatCBox(), Qt::LeftButton);
    EXPECT_EQ(w.AktReich(), 3);
    EXPECT_EQ(w.NachrichtLabel()->text(), QStringLiteral("Nachricht 1 von 1"));
    EXPECT_EQ(Text(w.NachrichtMemo()), "an alle von 3");
    w.hide();
    w.show();
    EXPECT_TRUE(w.PrivatCBox()->isChecked());
    EXPECT_EQ(w.AktReich(), 12);
    EXPECT_EQ(w.ReichCBox()->count(), 1);
    for (const std::string& m : f.ui.meldungen) ADD_FAILURE() << m;
}

TEST(TNachrichtWin, ResizeRulesMinimumAndPicture) {
    BeispielFenster f(true);
    auto& w = f.Win<TNachrichtWin>(FensterArt::Nachricht);
    EXPECT_EQ(w.minimumSize(), QSize(590, 273));
    for (const QSize groesse : {QSize(590, 273), QSize(800, 500)}) {
        w.resize(groesse);
        w.show();
        ASSERT_EQ(w.size(), groesse);
        EXPECT_EQ(w.NachrichtMemo()->geometry(),
                  QRect(0, 32, groesse.width(), groesse.height() - 32));
        ControlsImFenster(w);
    }
    w.resize(590, 273);
    // The row of controls: each whole, none over the next.
    const QLabel* absender = w.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(absender, nullptr);
    EXPECT_GE(absender->width(), absender->sizeHint().width());
    for (QWidget* c :
         {static_cast<QWidget*>(w.PrivatCBox()), static_cast<QWidget*>(w.NachrichtLabel()),
          static_cast<QWidget*>(w.BackButton()), static_cast<QWidget*>(w.NextButton())}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_GE(c->width(), c->sizeHint().width());
    }
    w.ZeigeNachrichtNr(12, 1, false);
    const QImage bild = Abbild(w, "TNachrichtWin");
    EXPECT_GT(DunklePunkte(bild, w.NachrichtMemo()->geometry().adjusted(4, 4, -20, -4)), 200);
}
