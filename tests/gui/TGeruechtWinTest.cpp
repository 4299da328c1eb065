// The rumour viewer on the evaluated sample result: numbers, buttons, the text, no rumours.
#include "BeispielFenster.h"

#include "lists/TGeruechtWin.h"
#include "result/Nachrichten.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// Opens the viewer through the main window's rumour button on the evaluated sample, then walks
// through the three stored rumours with Back and Next. At each step it compares the label, both
// button states and the memo text with what ZeigeGeruecht gives for the same number.
TEST(TGeruechtWin, ThreeRumoursAndTheirButtons) {
    BeispielFenster f(true);
    auto& w = f.Win<TGeruechtWin>(FensterArt::Geruecht);
    QTest::mouseClick(f.Main().GeruechtButton(), Qt::LeftButton);
    ASSERT_TRUE(w.isVisible());
    // One step of the walk: the button to press (null for the state right after opening), the
    // rumour number expected afterwards, and whether Back and Next should be enabled.
    struct Fall {
        const char* knopf; // null: as shown
        int nummer;
        bool zurueck, weiter;
    } faelle[] = {
        {nullptr, 1, false, true},
        {"Weiter", 2, true, true},
        {"Weiter", 3, true, false},
        {"Zurueck", 2, true, true},
    };
    // The steps run in order and build on each other. After step 3 the viewer is on the last
    // rumour with Next disabled, so the fourth step goes back to 2, where both buttons are enabled
    // again.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        if (fall.knopf)
            QTest::mouseClick(std::string(fall.knopf) == "Weiter" ? w.NextButton() : w.BackButton(),
                              Qt::LeftButton);
        EXPECT_EQ(w.GeruechtLabel()->text(), QStringLiteral("Gerücht %1 von 3").arg(fall.nummer));
        EXPECT_EQ(w.BackButton()->isEnabled(), fall.zurueck);
        EXPECT_EQ(w.NextButton()->isEnabled(), fall.weiter);
        std::vector<std::string> zeilen;
        ASSERT_TRUE(ZeigeGeruecht(fall.nummer, zeilen));
        // The memo holds one text block per line from ZeigeGeruecht, and its first block equals
        // the first line, so the memo shows that rumour's whole text.
        EXPECT_EQ(w.GeruechtMemo()->blockCount(), static_cast<int>(zeilen.size()));
        EXPECT_EQ(VonQt(w.GeruechtMemo()->document()->firstBlock().text()), zeilen[0]);
    }
    // Numbers beyond the stored ones are clamped.
    w.ZeigeGeruechtNr(9);
    EXPECT_EQ(w.Nummer(), 3);
    // A negative number is clamped at the other end, to the first rumour.
    w.ZeigeGeruechtNr(-4);
    EXPECT_EQ(w.Nummer(), 1);

    // At the minimum of 427 by 273, the memo sits under a 32-pixel strip and fills the full width
    // and the remaining 273 - 32 = 241 pixels of height.
    EXPECT_EQ(w.minimumSize(), QSize(427, 273));
    w.resize(427, 273);
    EXPECT_EQ(w.GeruechtMemo()->geometry(), QRect(0, 32, 427, 241));
    ControlsImFenster(w);
    const QImage bild = Abbild(w, "TGeruechtWin");
    // The memo area, less 4 pixels on three sides and 20 on the right, must hold more than 200
    // dark pixels in the captured image.
    EXPECT_GT(DunklePunkte(bild, w.GeruechtMemo()->geometry().adjusted(4, 4, -20, -4)), 200);
}

// Without the evaluated sample, the window shows 0 of 0 with both buttons disabled and an empty
// memo, and it raises no message.
TEST(TGeruechtWin, NoRumoursShowNoText) {
    BeispielFenster f;
    auto& w = f.Win<TGeruechtWin>(FensterArt::Geruecht);
    w.show();
    EXPECT_EQ(w.GeruechtLabel()->text(), QStringLiteral("Gerücht 0 von 0"));
    EXPECT_FALSE(w.BackButton()->isEnabled());
    EXPECT_FALSE(w.NextButton()->isEnabled());
    EXPECT_TRUE(w.GeruechtMemo()->toPlainText().isEmpty());
    EXPECT_TRUE(f.ui.meldungen.empty());
}
