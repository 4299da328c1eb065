// The treaty viewer: the own realm's treaties with the other realms.
#include "lists/TVertragWin.h"

#include "result/Betrachter.h"
#include "tools/QtText.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTableWidget>

// The grid keeps 8 pixels to each edge and 40 to the bottom; the check box and the button sit in
// that bottom strip.
const Formular& TVertragWin::Form() {
    // The two columns are 386 pixels wide together; the grid shows at least four rows.
    static const Formular form{
        {427, 273},
        {300, 160},
        {
            {"VertragGrid", Bei(8), Bei(8), VorRand(8), VorRand(40)},
            {"AlleReicheCBox", Bei(8), VorRand(32), Bei(150), VorRand(10)},
            {"OkayButton", VorRand(108), VorRand(34), VorRand(8), VorRand(8)},
        }};
    return form;
}

TVertragWin::TVertragWin(QWidget* parent) : VelmFenster(FensterArt::Vertrag, parent) {
    setWindowTitle(QStringLiteral("Verträge"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    // A fixed place, unlike the other list windows, which take theirs from EntwurfsPlatz.
    move(320, 200);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("VertragGrid"));
    grid_->setColumnCount(2);
    grid_->setColumnWidth(0, 150);
    grid_->setColumnWidth(1, 236);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setHighlightSections(false);
    // The cells are read-only; a single cell or row can still be selected.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    okayButton_ = new QPushButton(QStringLiteral("In &Ordnung"), this);
    okayButton_->setObjectName(QStringLiteral("OkayButton"));
    okayButton_->setDefault(true);
    alleCBox_ = new QCheckBox(QStringLiteral("Alle &Reiche"), this);
    alleCBox_->setObjectName(QStringLiteral("AlleReicheCBox"));

    FormularEinrichten(*this, Form());

    // The button only hides the window, so it can be shown again and showEvent then refills the
    // grid.
    connect(okayButton_, &QPushButton::clicked, this, &QWidget::hide);
    // toggled also fires when the box is set by the program, so any change of the check box
    // refills the grid.
    connect(alleCBox_, &QCheckBox::toggled, this, [this] { Fuellen(); });
}

// The first pair of VertragZeilen is the column headers and the rest are the rows, e.g. 4 pairs
// give 2 headers and 3 rows; setItem gives each new item to the table, which replaces the previous
// one.
void TVertragWin::Fuellen() {
    const auto zeilen = VertragZeilen(alleCBox_->isChecked());
    grid_->setHorizontalHeaderLabels({ZuQt(zeilen[0].first), ZuQt(zeilen[0].second)});
    grid_->setRowCount(static_cast<int>(zeilen.size()) - 1);
    for (size_t i = 1; i < zeilen.size(); ++i) {
        const int r = static_cast<int>(i) - 1;
        grid_->setItem(r, 0, new QTableWidgetItem(ZuQt(zeilen[i].first)));
        grid_->setItem(r, 1, new QTableWidgetItem(ZuQt(zeilen[i].second)));
    }
}

void TVertragWin::showEvent(QShowEvent* e) {
    VelmFenster::showEvent(e);
    // Every show() reads the treaties anew; a spontaneous show from the window system keeps the
    // grid.
    if (!e->spontaneous()) Fuellen();
}

void TVertragWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Re-lays out the grid, check box and button for the new size.
    FormularAnwenden(*this, Form(), e->size());
}
