// The message viewer: the stored messages of the last result by sender, private or to all.
#include "lists/TNachrichtWin.h"

#include "app/EndAbfrage.h"
#include "result/Betrachter.h"
#include "result/Nachrichten.h"
#include "tools/ListenHilfe.h"
#include "tools/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

namespace {
constexpr int MaxAbsender = 100;
} // namespace

const Formular& TNachrichtWin::Form() {
    // The row of controls is 590 pixels long, 53 more than the form it follows, as the
    // substitute font is wider; the text fills the rest.
    static const Formular form{{590, 273},
                               {590, 273},
                               {
                                   {"Label1", Bei(6), Bei(8), Bei(62), Bei(24)},
                                   {"ReichCBox", Bei(64), Bei(5), Bei(184), Bei(27)},
                                   {"PrivatCBox", Bei(188), Bei(6), Bei(322), Bei(26)},
                                   {"NachrichtLabel", Bei(324), Bei(8), Bei(422), Bei(24)},
                                   {"BackButton", Bei(424), Bei(4), Bei(504), Bei(28)},
                                   {"NextButton", Bei(506), Bei(4), Bei(586), Bei(28)},
                                   {"NachrichtMemo", Bei(0), Bei(32), VorRand(0), VorRand(0)},
                               }};
    return form;
}

TNachrichtWin::TNachrichtWin(QWidget* parent) : VelmFenster(FensterArt::Nachricht, parent) {
    setWindowTitle(QStringLiteral("Nachrichten"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const TFensterPlatz platz = EntwurfsPlatz("Nachricht");
    move(platz.Left, platz.Top);

    auto* label1 = new QLabel(QStringLiteral("&Absender:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    reichCBox_ = new QComboBox(this);
    reichCBox_->setObjectName(QStringLiteral("ReichCBox"));
    reichCBox_->setEditable(true);
    reichCBox_->setInsertPolicy(QComboBox::NoInsert);
    reichCBox_->setCompleter(nullptr);
    reichCBox_->setToolTip(QStringLiteral("Nachrichten von diesem Reich"));
    label1->setBuddy(reichCBox_);
    privatCBox_ = new QCheckBox(QStringLiteral("&private Nachrichten"), this);
    privatCBox_->setObjectName(QStringLiteral("PrivatCBox"));
    privatCBox_->setToolTip(QStringLiteral("keine öffentlichen Nachrichten"));
    nachrichtLabel_ = new QLabel(QStringLiteral("Nachricht 0 von 0"), this);
    nachrichtLabel_->setObjectName(QStringLiteral("NachrichtLabel"));
    backButton_ = new QPushButton(QStringLiteral("<< &Zurück"), this);
    backButton_->setObjectName(QStringLiteral("BackButton"));
    backButton_->setToolTip(QStringLiteral("vorherige Nachricht"));
    nextButton_ = new QPushButton(QStringLiteral("&Weiter >>"), this);
    nextButton_->setObjectName(QStringLiteral("NextButton"));
    nextButton_->setToolTip(QStringLiteral("nächste Nachricht"));
    memo_ = NeuerTextBereich(this, "NachrichtMemo");

    FormularEinrichten(*this, Form());

    connect(privatCBox_, &QCheckBox::clicked, this, [this] { PrivatCBoxClick(); });
    // The sender changes when the user picks one or types; the program's own settings of the
    // box do not count.
    connect(reichCBox_, &QComboBox::activated, this, [this] { ReichChange(); });
    connect(reichCBox_->lineEdit(), &QLineEdit::textEdited, this, [this] { ReichChange(); });
    connect(backButton_, &QPushButton::clicked, this,
            [this] { ZeigeNachrichtNr(reich_, nummer_ - 1, !privat_); });
    connect(nextButton_, &QPushButton::clicked, this,
            [this] { ZeigeNachrichtNr(reich_, nummer_ + 1, !privat_); });
}

void TNachrichtWin::ZeigeNachrichtNr(int reich, int nummer, bool anAlle) {
    if (reich < 0 || reich > MaxAbsender) reich = 0;
    reich_ = reich;
    privat_ = !anAlle;
    anzahl_ = NachrichtAnzahl(reich, anAlle);
    nummer_ = std::min(std::max(nummer, 1), anzahl_);
    if (privatCBox_->isChecked() != privat_) {
        // The box follows the kind of message, and the sender list with it; the message asked
        // for is still the one shown.
        privatCBox_->setChecked(privat_);
        AbsenderFuellen(privat_);
    }
    reichCBox_->setEditText(ZuQt(AbsenderLabel(reich)));
    reichCBox_->lineEdit()->setCursorPosition(0);
    backButton_->setEnabled(nummer_ > 1);
    nextButton_->setEnabled(nummer_ < anzahl_);
    nachrichtLabel_->setText(QStringLiteral("Nachricht %1 von %2").arg(nummer_).arg(anzahl_));
    std::vector<std::string> zeilen;
    if (anzahl_ <= 0)
        TextFuellen(*memo_, {});
    else if (ZeigeNachricht(reich_, nummer_, !privat_, zeilen))
        TextFuellen(*memo_, zeilen);
}

void TNachrichtWin::AbsenderFuellen(bool privat) {
    reichCBox_->clear();
    for (int r : NachrichtAbsender(!privat)) reichCBox_->addItem(ZuQt(AbsenderLabel(r)));
    reichCBox_->setCurrentIndex(reichCBox_->count() > 0 ? 0 : -1);
}

void TNachrichtWin::PrivatCBoxClick() {
    const bool privat = privatCBox_->isChecked();
    AbsenderFuellen(privat);
    // The first sender of the list is shown, so that the box and the message agree.
    ZeigeNachrichtNr(ErsterAbsender(!privat), nummer_, !privat);
}

void TNachrichtWin::ReichChange() {
    const std::optional<int> reich = AbsenderAusLabel(VonQt(reichCBox_->currentText()));
    if (!reich) return;
    // The typed text stays as typed.
    const QString text = reichCBox_->currentText();
    const int pos = reichCBox_->lineEdit()->cursorPosition();
    ZeigeNachrichtNr(*reich, nummer_, !privat_);
    reichCBox_->setEditText(text);
    reichCBox_->lineEdit()->setCursorPosition(pos);
}

void TNachrichtWin::showEvent(QShowEvent* e) {
    VelmFenster::showEvent(e);
    if (e->spontaneous()) return;
    // The senders are read anew at each showing: an evaluation may have brought others.
    privatCBox_->setChecked(true);
    AbsenderFuellen(true);
    ZeigeNachrichtNr(ErsterAbsender(false), 1, false);
}

void TNachrichtWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormularAnwenden(*this, Form(), e->size());
}
