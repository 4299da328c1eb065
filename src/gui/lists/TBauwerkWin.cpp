// The building list: the buildings by type, owner and build time; a double click hides the
// list and takes the map to the building.
#include "lists/TBauwerkWin.h"

#include "app/EndAbfrage.h"
#include "tools/FokusMarke.h"
#include "tools/ListenHilfe.h"
#include "tools/QtText.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace {
// BoxHoehe is the vertical pitch of the boxes; BoxAnzahl counts the type boxes plus Eigene, Fremde
// and Bauzeit.
constexpr int BoxHoehe = 19;
constexpr int BoxAnzahl = BauBoxAnzahl + 3;
} // namespace

const Formular& TBauwerkWin::Form() {
    // The group holds eleven boxes and two buttons: 311 inner pixels high at the least. It is
    // 12 pixels wider than the form it follows (the substitute font is wider), the list as
    // much narrower.
    static const Formular form{{500, 340},
                               {140, 311},
                               {
                                   {"Auswahl", Bei(4), Bei(4), Bei(110), Bei(307)},
                                   {"BauwerkLBox", Bei(112), Bei(11), VorRand(6), VorRand(11)},
                               }};
    return form;
}

TBauwerkWin::TBauwerkWin(QWidget* parent) : VelmFenster(FensterArt::Bauwerk, parent) {
    setWindowTitle(QStringLiteral("Bauwerke"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const TFensterPlatz platz = EntwurfsPlatz("Bauwerk");
    move(platz.Left, platz.Top);

    gruppe_ = new QGroupBox(QStringLiteral("Auswahl"), this);
    gruppe_->setObjectName(QStringLiteral("Auswahl"));
    struct Box {
        const char* name;
        const char* text;
        bool an;
    };
    // Order matters: the constructor takes the first BauBoxAnzahl entries as the type boxes,
    // indexed as TypBox indexes them by BauBox, and the last three as Eigene, Fremde and Bauzeit.
    static const Box boxen[BoxAnzahl] = {
        {"BurgCBox", "&Burg", true},
        {"StadtCBox", "&Stadt", true},
        {"FestungCBox", "&Festung", true},
        {"HauptstadtCBox", "&Hauptstadt", true},
        {"TempelstadtCBox", "&Tempelstadt", true},
        {"TempelCBox", "Tem&pel", true},
        {"MineCBox", "&Mine", true},
        {"WeltentorCBox", "&Weltentor", true},
        {"EigeneCBox", "&Eigene", true},
        {"FremdeCBox", "&Fremde", false},
        {"BauzeitCBox", "Bau&zeit > 0", false},
    };
    std::array<QCheckBox*, BoxAnzahl> alle{};
    for (int i = 0; i < BoxAnzahl; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(boxen[i].text), gruppe_);
        c->setObjectName(QString::fromLatin1(boxen[i].name));
        c->setChecked(boxen[i].an);
        // Box i sits at y = 18 + 19·i: the eleventh (i = 10) at 208, ending at 227.
        c->setGeometry(6, 18 + i * BoxHoehe, 98, BoxHoehe);
        // Only clicked is connected: the All and Keine buttons change boxes with setChecked, which
        // emits no clicked, so they start no further refills.
        connect(c, &QCheckBox::clicked, this, [this, c] { CheckBoxClick(c); });
        alle[static_cast<size_t>(i)] = c;
    }
    for (int i = 0; i < BauBoxAnzahl; ++i)
        typBoxen_[static_cast<size_t>(i)] = alle[static_cast<size_t>(i)];
    eigeneCBox_ = alle[BauBoxAnzahl];
    fremdeCBox_ = alle[BauBoxAnzahl + 1];
    bauzeitCBox_ = alle[BauBoxAnzahl + 2];

    // 18 + 11 · 19 + 4 = 231; the second button then starts at 260 and ends at 285.
    const int knopfOben = 18 + BoxAnzahl * BoxHoehe + 4;
    allButton_ = new QPushButton(QStringLiteral("&Alle"), gruppe_);
    allButton_->setObjectName(QStringLiteral("AllButton"));
    allButton_->setGeometry(6, knopfOben, 94, 25);
    nullButton_ = new QPushButton(QStringLiteral("&Keine"), gruppe_);
    nullButton_->setObjectName(QStringLiteral("NullButton"));
    nullButton_->setGeometry(6, knopfOben + 29, 94, 25);
    for (QPushButton* k : {allButton_, nullButton_}) {
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, [this, k] { CheckBoxClick(k); });
    }

    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("BauwerkLBox"));
    liste_->setFont(ListenSchrift());
    liste_->setUniformItemSizes(true);
    liste_->setToolTip(QStringLiteral("Doppelklick: Position anspringen"));
    FokusMarkeAnbringen(liste_);
    connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { OnDblClick(); });
    liste_->installEventFilter(this);

    FormularEinrichten(*this, Form());
}

// Reads the boxes as they are now; nothing is cached, so the list always follows the visible
// state.
BauwerkAuswahl TBauwerkWin::Auswahl() const {
    BauwerkAuswahl a;
    for (int i = 0; i < BauBoxAnzahl; ++i)
        a.boxen[static_cast<size_t>(i)] = typBoxen_[static_cast<size_t>(i)]->isChecked();
    a.eigene = eigeneCBox_->isChecked();
    a.fremde = fremdeCBox_->isChecked();
    a.bauzeit = bauzeitCBox_->isChecked();
    return a;
}

// A null sender (from showEvent) or any box only rebuilds the list. All and Keine first set the
// type boxes alone, leaving Eigene, Fremde and Bauzeit as they were.
void TBauwerkWin::CheckBoxClick(QObject* sender) {
    if (sender == allButton_ || sender == nullButton_)
        for (QCheckBox* c : typBoxen_) c->setChecked(sender == allButton_);
    ListeFuellen(*liste_, BauwerkZeilen(Auswahl()));
}

void TBauwerkWin::OnDblClick() {
    QListWidgetItem* eintrag = liste_->currentItem();
    if (!eintrag || !eintrag->isSelected()) return;
    // A line starts with its position after leading blanks; one that gives no readable position,
    // or one without a field, leaves the window as it is.
    std::string text = VonQt(eintrag->text());
    SkipBlanks(text);
    bool err = false;
    TPosition pos;
    ReadPos(text, err, pos);
    if (err || !HatFeld(pos)) return;
    // The window hides before the signal, so the map it takes the player to is not covered by the
    // list.
    hide();
    emit feldGewaehlt(pos);
}

void TBauwerkWin::showEvent(QShowEvent* e) {
    VelmFenster::showEvent(e);
    // Spontaneous shows come from the window system, for example when the window is restored; then
    // the list keeps its lines, and only a show by the program refills it and brings it to the
    // front.
    if (e->spontaneous()) return;
    CheckBoxClick(nullptr);
    raise();
}

void TBauwerkWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormularAnwenden(*this, Form(), e->size());
}

bool TBauwerkWin::eventFilter(QObject* objekt, QEvent* e) {
    // Enter on a line goes to the building as the double click does.
    if (objekt == liste_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            OnDblClick();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}
