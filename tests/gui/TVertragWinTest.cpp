// The treaty viewer on the sample world: the rows with and without "Alle Reiche", the button.
#include "BeispielFenster.h"

#include "lists/TVertragWin.h"
#include "result/Betrachter.h"
#include "world/ChgReiche.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {
// Returns the header texts as the first pair, then one pair per row, so the result holds rowCount
// + 1 entries.
std::vector<std::pair<std::string, std::string>> Reihen(const QTableWidget* g) {
    std::vector<std::pair<std::string, std::string>> r{
        {VonQt(g->horizontalHeaderItem(0)->text()), VonQt(g->horizontalHeaderItem(1)->text())}};
    for (int i = 0; i < g->rowCount(); ++i)
        r.emplace_back(VonQt(g->item(i, 0)->text()), VonQt(g->item(i, 1)->text()));
    return r;
}
} // namespace

TEST(TVertragWin, TreatiesOfTheSampleWorld) {
    BeispielFenster f(true);
    auto& w = f.Win<TVertragWin>(FensterArt::Vertrag);
    QTest::mouseClick(f.Main().VertragButton(), Qt::LeftButton);
    ASSERT_TRUE(w.isVisible());
    QTableWidget* g = w.VertragGrid();
    EXPECT_EQ(g->columnCount(), 2);
    EXPECT_EQ(g->columnWidth(0), 150);
    EXPECT_EQ(g->columnWidth(1), 236);
    EXPECT_EQ(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    const auto mitVertrag = Reihen(g);
    EXPECT_EQ(mitVertrag, VertragZeilen(false));
    // With the header counted first, at least 3 entries means at least two treaty rows.
    ASSERT_GE(mitVertrag.size(), 3u);
    // Starts at 1 to skip the header pair; without "Alle Reiche" every listed row has a treaty.
    for (size_t i = 1; i < mitVertrag.size(); ++i) EXPECT_NE(mitVertrag[i].second, "Kein Vertrag");

    // Every other realm up to the realm count, the own one left out.
    QTest::mouseClick(w.AlleReicheCBox(), Qt::LeftButton);
    const auto alle = Reihen(g);
    EXPECT_EQ(alle, VertragZeilen(true));
    // The header adds one entry, so N realms give N - 1 rows plus the header, exactly N entries.
    EXPECT_EQ(static_cast<int>(alle.size()), ReichAnzahl());
    for (const auto& r : alle) EXPECT_NE(r.first.substr(0, 2), "7 ");
    const QImage bild = Abbild(w, "TVertragWin");
    // Requires more than 300 dark points within the grid's area of the captured image, so the rows
    // were actually painted.
    EXPECT_GT(DunklePunkte(bild, g->geometry()), 300);

    QTest::mouseClick(w.OkayButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}
