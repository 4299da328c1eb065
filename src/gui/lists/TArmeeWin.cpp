// The army list: the armies matching a designation pattern or standing on a field, in the week
// the main window shows; a double click goes to the army on the map.
#include "lists/TArmeeWin.h"

#include "app/EndAbfrage.h"
#include "app/Sitzung.h"
#include "tools/FokusMarke.h"
#include "tools/ListenHilfe.h"
#include "tools/QtText.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>

namespace {
QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QFrame* Rahmen(QWidget* eltern, const char* name) {
    auto* r = new QFrame(eltern);
    r->setObjectName(QString::fromLatin1(name));
    r->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return r;
}
} // namespace

const Formular& TArmeeWin::Form() {
    // A line of a listing with week numbers is 29 letters of 7 pixels wide: narrower than 240
    // inner pixels the list would need its horizontal bar; lower than 180 it shows no line.
    constexpr Bereich B = Ab(40), H = Ab(120);
    static const Formular form{{300, 360},
                               {240, 180},
                               {
                                   {"WochenCBox", Bei(8), Bei(6), Bei(200), Bei(24)},
                                   {"Bevel1", Bei(8), Bei(28), VorRand(6), Bei(53), B, H},
                                   {"InfoLabel", Bei(16), Bei(33), VorRand(14), Bei(48), B, H},
                                   {"ArmeeBox", Bei(8), Bei(60), VorRand(6), VorRand(47), B, H},
                                   {"Bevel2", Bei(8), VorRand(44), VorRand(6), VorRand(4), B, H},
                                   {"Label1", Bei(16), VorRand(36), Bei(120), VorRand(21), B, H},
                                   {"Eigene", Bei(124), VorRand(36), Bei(200), VorRand(21), B, H},
                                   {"Label2", Bei(16), VorRand(20), Bei(120), VorRand(5), B, H},
                                   {"Fremde", Bei(124), VorRand(20), Bei(200), VorRand(5), B, H},
                               }};
    return form;
}

TArmeeWin::TArmeeWin(QWidget* parent) : VelmFenster(FensterArt::Armee, parent) {
    setWindowTitle(QStringLiteral("Armeen"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const TFensterPlatz platz = EntwurfsPlatz("Armee");
    move(platz.Left, platz.Top);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));

    wochenCBox_ = new QCheckBox(QStringLiteral("&Wocheninformationen"), this);
    wochenCBox_->setObjectName(QStringLiteral("WochenCBox"));
    wochenCBox_->setToolTip(QStringLiteral("Alle Wochensichtungen"));
    bevel1_ = Rahmen(this, "Bevel1");
    infoLabel_ = Beschriftung(this, "InfoLabel", QStringLiteral("Armeen: ?.?.? ?"));
    infoLabel_->setAlignment(Qt::AlignCenter);
    infoLabel_->setFont(ListenSchrift());
    armeeBox_ = new QListWidget(this);
    armeeBox_->setObjectName(QStringLiteral("ArmeeBox"));
    armeeBox_->setFont(ListenSchrift());
    armeeBox_->setUniformItemSizes(true);
    armeeBox_->setToolTip(QStringLiteral("Doppelklick: Position anspringen"));
    FokusMarkeAnbringen(armeeBox_);
    bevel2_ = Rahmen(this, "Bevel2");
    label1_ = Beschriftung(this, "Label1", QStringLiteral("Eigene Armeen:"));
    eigene_ = Beschriftung(this, "Eigene", QStringLiteral("0"));
    label2_ = Beschriftung(this, "Label2", QStringLiteral("Fremde Armeen:"));
    fremde_ = Beschriftung(this, "Fremde", QStringLiteral("0"));
    // The frames lie behind the texts they enclose.
    bevel1_->lower();
    bevel2_->lower();

    FormularEinrichten(*this, Form());

    connect(wochenCBox_, &QCheckBox::toggled, this, [this] { RefreshArmeeListe(); });
    connect(armeeBox_, &QListWidget::itemDoubleClicked, this, [this] { ArmeeDoubleClick(); });
    armeeBox_->installEventFilter(this);
}

void TArmeeWin::Zeigen() {
    // While the map is edited, a click on it lists the armies but the focus stays there.
    FensterZeigen(*this, Akt().programm.PStatus != ProgrammStatus::KarteAendern);
    emit gelistet();
}

void TArmeeWin::Fuellen(const ArmeeListe& liste) {
    ListeFuellen(*armeeBox_, liste.zeilen);
    infoLabel_->setText(ZuQt(liste.info));
    eigene_->setText(QString::number(liste.eigene));
    fremde_->setText(QString::number(liste.fremde));
}

void TArmeeWin::ListArmeenMuster(const std::string& muster, int woche) {
    const std::optional<ArmeeListe> liste = ::ListArmeenMuster(muster, woche);
    if (!liste) return;
    modus_ = ArmeeListenModus::Muster;
    Fuellen(*liste);
    for (const ArmeeSprung& s : liste->spruenge) emit armeeGewaehlt(s.id, s.pos);
    muster_ = muster;
    Zeigen();
}

void TArmeeWin::ListArmeenAnPos(TPosition pos, int woche) {
    modus_ = ArmeeListenModus::Position;
    Fuellen(::ListArmeenAnPos(pos, woche, wochenCBox_->isChecked()));
    pos_ = pos;
    Zeigen();
}

void TArmeeWin::RefreshArmeeListe() {
    const int woche = Akt().programm.AktWoche;
    if (modus_ == ArmeeListenModus::Muster)
        ListArmeenMuster(muster_, woche);
    else
        ListArmeenAnPos(pos_, woche);
}

void TArmeeWin::WocheGeaendert(int) {
    if (isVisible()) RefreshArmeeListe();
}

void TArmeeWin::ArmeeDoubleClick() {
    QListWidgetItem* eintrag = armeeBox_->currentItem();
    if (!eintrag || !eintrag->isSelected()) return;
    TArmeeId id;
    if (!ArmeeAusZeile(VonQt(eintrag->text()), id)) return;
    // The map shows the army where it stands in the program's week, not in the line's week.
    TPosition pos;
    ArmeePos(id, Akt().programm.AktWoche, pos);
    if (HatFeld(pos)) emit armeeGewaehlt(id, pos);
    emit armeeZeileSuchen(id);
}

void TArmeeWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormularAnwenden(*this, Form(), e->size());
}

bool TArmeeWin::eventFilter(QObject* objekt, QEvent* e) {
    // Enter on a line goes to the army as the double click does.
    if (objekt == armeeBox_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            ArmeeDoubleClick();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}
