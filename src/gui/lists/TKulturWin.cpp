// The culture viewer: the culture texts of the realms that have a culture file.
#include "lists/TKulturWin.h"

#include "app/EndAbfrage.h"
#include "result/Betrachter.h"
#include "tools/ListenHilfe.h"
#include "tools/QtText.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

// The controls sit in one row 32 pixels high; the memo starts below that row, and its right and
// bottom edges are given by VorRand rather than Bei, so it fills the rest of the window.
const Formular& TKulturWin::Form() {
    static const Formular form{{427, 273},
                               {427, 273},
                               {
                                   {"Label1", Bei(8), Bei(8), Bei(44), Bei(24)},
                                   {"ReichCBox", Bei(46), Bei(5), Bei(250), Bei(27)},
                                   {"BackButton", Bei(256), Bei(4), Bei(338), Bei(28)},
                                   {"NextButton", Bei(342), Bei(4), Bei(424), Bei(28)},
                                   {"KulturMemo", Bei(0), Bei(32), VorRand(0), VorRand(0)},
                               }};
    return form;
}

// The object names set below are the names listed in Form(), so that FormularEinrichten and
// FormularAnwenden can place each widget.
TKulturWin::TKulturWin(QWidget* parent) : VelmFenster(FensterArt::Kultur, parent) {
    setWindowTitle(QStringLiteral("Kulturen"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const TFensterPlatz platz = EntwurfsPlatz("Kultur");
    move(platz.Left, platz.Top);

    auto* label1 = new QLabel(QStringLiteral("&Reich:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    reichCBox_ = new QComboBox(this);
    reichCBox_->setObjectName(QStringLiteral("ReichCBox"));
    reichCBox_->setToolTip(QStringLiteral("Kultur dieses Reiches"));
    // The buddy makes the label's &R mnemonic move the focus to the realm box.
    label1->setBuddy(reichCBox_);
    backButton_ = new QPushButton(QStringLiteral("<< &Zurück"), this);
    backButton_->setObjectName(QStringLiteral("BackButton"));
    nextButton_ = new QPushButton(QStringLiteral("&Weiter >>"), this);
    nextButton_->setObjectName(QStringLiteral("NextButton"));
    memo_ = NeuerTextBereich(this, "KulturMemo");

    FormularEinrichten(*this, Form());

    // activated fires only on the user's choice, not on setCurrentIndex, so Schritt and showEvent
    // call OnChange themselves.
    connect(reichCBox_, &QComboBox::activated, this, [this] { OnChange(); });
    connect(backButton_, &QPushButton::clicked, this, [this] { Schritt(-1); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { Schritt(1); });
}

// When the box text does not parse as a realm, the memo keeps its old text; the buttons follow the
// index either way, e.g. with 3 entries at index 2 only Zurück is on, and at index -1 both are
// off.
void TKulturWin::OnChange() {
    const std::optional<int> reich = ReichAusLabel(VonQt(reichCBox_->currentText()));
    if (reich) {
        std::vector<std::string> zeilen;
        KulturText(*reich, zeilen);
        TextFuellen(*memo_, zeilen);
    }
    const int i = reichCBox_->currentIndex();
    backButton_->setEnabled(i > 0);
    nextButton_->setEnabled(i >= 0 && i < reichCBox_->count() - 1);
}

// A step past either end leaves the index as it is, but OnChange still runs and refreshes the memo
// and buttons.
void TKulturWin::Schritt(int richtung) {
    const int i = reichCBox_->currentIndex() + richtung;
    if (i >= 0 && i < reichCBox_->count()) reichCBox_->setCurrentIndex(i);
    OnChange();
}

void TKulturWin::showEvent(QShowEvent* e) {
    VelmFenster::showEvent(e);
    // Spontaneous show events come from the window system, not from show(); only a show() reads
    // the realm list anew.
    if (e->spontaneous()) return;
    reichCBox_->clear();
    for (int r : KulturReiche()) reichCBox_->addItem(ZuQt(ReichLabel(r)));
    // An empty list leaves no entry selected, so OnChange disables both buttons.
    reichCBox_->setCurrentIndex(reichCBox_->count() > 0 ? 0 : -1);
    OnChange();
}

void TKulturWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Form() is applied again at every resize, so the widgets follow the new window size.
    FormularAnwenden(*this, Form(), e->size());
}
