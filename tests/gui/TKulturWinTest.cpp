// The culture viewer on the sample world: the two cultures, their texts, the buttons.
#include "BeispielFenster.h"

#include "lists/TKulturWin.h"
#include "result/Betrachter.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// Opens the culture viewer through the main window's button on the evaluated sample. The realm box
// lists exactly two realms, 7 and 12, each shown with its number and name.
TEST(TKulturWin, TheCulturesOfRealms7And12) {
    BeispielFenster f(true);
    auto& w = f.Win<TKulturWin>(FensterArt::Kultur);
    QTest::mouseClick(f.Main().KulturButton(), Qt::LeftButton);
    ASSERT_TRUE(w.isVisible());
    ASSERT_EQ(w.ReichCBox()->count(), 2);
    EXPECT_EQ(w.ReichCBox()->itemText(0), QStringLiteral("Reich 7 Velmor"));
    EXPECT_EQ(w.ReichCBox()->itemText(1), QStringLiteral("Reich 12 Östliche Marken"));

    // The button pointers are taken before the loop, because the array is built from the live
    // window.
    struct Fall {
        QPushButton* knopf;
        int reich;
        bool zurueck, weiter;
    } faelle[] = {
        {nullptr, 7, false, true},
        {w.NextButton(), 12, true, false},
        {w.NextButton(), 12, true, false},
        {w.BackButton(), 7, false, true},
    };
    // Next is disabled at realm 12, so the second Next step changes nothing and expects the same
    // state as the first.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.reich);
        if (fall.knopf) fall.knopf->click();
        EXPECT_EQ(w.BackButton()->isEnabled(), fall.zurueck);
        EXPECT_EQ(w.NextButton()->isEnabled(), fall.weiter);
        std::vector<std::string> zeilen;
        // KulturText is read for the realm number, and each of its lines must appear as one block
        // of the memo.
        ASSERT_TRUE(KulturText(fall.reich, zeilen));
        EXPECT_EQ(w.KulturMemo()->blockCount(), static_cast<int>(zeilen.size()));
        EXPECT_EQ(VonQt(w.KulturMemo()->document()->firstBlock().text()), zeilen[0]);
    }
    // The viewer has the same minimum size as the rumour viewer, and its drawn memo is checked the
    // same way, by dark pixels inside a margin.
    EXPECT_EQ(w.minimumSize(), QSize(427, 273));
    w.resize(427, 273);
    ControlsImFenster(w);
    const QImage bild = Abbild(w, "TKulturWin");
    EXPECT_GT(DunklePunkte(bild, w.KulturMemo()->geometry().adjusted(4, 4, -20, -4)), 200);
}
