// The rumour viewer: the stored rumours of the last result, one at a time.
#include "lists/TGeruechtWin.h"

#include "app/EndAbfrage.h"
#include "result/Betrachter.h"
#include "result/Nachrichten.h"
#include "tools/ListenHilfe.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

const Formular& TGeruechtWin::Form() {
    // The minimum equals the first size, 427 x 273, so the window never becomes smaller than its
    // layout.
    static const Formular form{{427, 273},
                               {427, 273},
                               {
                                   {"GeruechtLabel", Bei(8), Bei(8), Bei(200), Bei(24)},
                                   {"BackButton", Bei(256), Bei(4), Bei(338), Bei(28)},
                                   {"NextButton", Bei(342), Bei(4), Bei(424), Bei(28)},
                                   {"GeruechtMemo", Bei(0), Bei(32), VorRand(0), VorRand(0)},
                               }};
    return form;
}

TGeruechtWin::TGeruechtWin(QWidget* parent) : VelmFenster(FensterArt::Geruecht, parent) {
    setWindowTitle(QStringLiteral("Gerüchte"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const TFensterPlatz platz = EntwurfsPlatz("Geruecht");
    move(platz.Left, platz.Top);

    label_ = new QLabel(QStringLiteral("Gerücht 0 von 0"), this);
    label_->setObjectName(QStringLiteral("GeruechtLabel"));
    backButton_ = new QPushButton(QStringLiteral("<< &Zurück"), this);
    backButton_->setObjectName(QStringLiteral("BackButton"));
    backButton_->setToolTip(QStringLiteral("vorheriges Gerücht"));
    nextButton_ = new QPushButton(QStringLiteral("&Weiter >>"), this);
    nextButton_->setObjectName(QStringLiteral("NextButton"));
    nextButton_->setToolTip(QStringLiteral("nächstes Gerücht"));
    memo_ = NeuerTextBereich(this, "GeruechtMemo");

    FormularEinrichten(*this, Form());

    // The buttons step by one; ZeigeGeruechtNr clamps the number, so an end is never passed.
    connect(backButton_, &QPushButton::clicked, this, [this] { ZeigeGeruechtNr(nummer_ - 1); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { ZeigeGeruechtNr(nummer_ + 1); });
}

void TGeruechtWin::ZeigeGeruechtNr(int nummer) {
    // Without a stored count the previous one stays.
    if (const std::optional<int> anzahl = GeruechtAnzahl()) anzahl_ = *anzahl;
    // Clamped to 1..anzahl_: with 5 rumours, 7 gives 5 and 0 gives 1. With none, min(1, 0) gives
    // 0, both buttons are off, and the label reads "Gerücht 0 von 0".
    nummer_ = std::min(std::max(nummer, 1), anzahl_);
    backButton_->setEnabled(nummer_ > 1);
    nextButton_->setEnabled(nummer_ < anzahl_);
    label_->setText(QStringLiteral("Gerücht %1 von %2").arg(nummer_).arg(anzahl_));
    // No rumour shows an empty text, not the one shown before.
    std::vector<std::string> zeilen;
    if (nummer_ <= 0)
        TextFuellen(*memo_, {});
    else if (ZeigeGeruecht(nummer_, zeilen))
        TextFuellen(*memo_, zeilen);
}

void TGeruechtWin::showEvent(QShowEvent* e) {
    VelmFenster::showEvent(e);
    // Each show made by the program reads the count again and starts at the first rumour; a
    // restore by the window system keeps the rumour shown.
    if (!e->spontaneous()) ZeigeGeruechtNr(1);
}

void TGeruechtWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormularAnwenden(*this, Form(), e->size());
}
