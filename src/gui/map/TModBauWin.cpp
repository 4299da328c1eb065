// The building dialog of map editing: edits the building record of one field (types, name,
// condition, armament, build time, world-gate code) and stores it in the building register.
#include "map/TModBauWin.h"

#include "app/Sitzung.h"
#include "tools/Logfile.h"
#include "tools/QtText.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"

#include <QComboBox>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <cstdio>

namespace {
// Log source tag that every Log call of this dialog passes.
constexpr uint8_t Q = LogQuelle::ModBauwerke;

// Builds an editable box whose entry i is text(i), so a box index equals the code it stands for;
// the box starts on entry 0, and its object name is the one listed in Form().
QComboBox* Liste(QWidget* eltern, const char* name, int anzahl, const std::string& (*text)(int)) {
    auto* box = new QComboBox(eltern);
    box->setObjectName(QString::fromLatin1(name));
    // Typed text is taken when it names an entry; any other text is refused on confirmation.
    box->setEditable(true);
    // Typed text never adds an entry, so the list stays exactly the anzahl codes and Eintrag can
    // map text back to a code.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 0; i < anzahl; ++i) box->addItem(ZuQt(text(i)));
    box->setCurrentIndex(0);
    return box;
}

// A line edit with its starting text and the object name Form() lists for it.
QLineEdit* Feld(QWidget* eltern, const char* name, const QString& text) {
    auto* e = new QLineEdit(text, eltern);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// setBuddy lets the label's & mnemonic move the focus to fuer; adjustSize gives the label the size
// of its text before Form() places it.
QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text, QWidget* fuer) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->adjustSize();
    l->setBuddy(fuer);
    return l;
}

// The entry the box's text names (case aside); -1 when it names none.
int Eintrag(const QComboBox* box) {
    return box->findText(box->currentText(), Qt::MatchFixedString);
}
} // namespace

// Built once on first call and shared by every dialog; each entry gives a named control four
// edges, e.g. OkayButton from 8 to 117 and CancelButton from 124 to 225 share the row from 168 to
// 193.
const Formular& TModBauWin::Form() {
    // 40 pixels wider than designed, so that "Erleuchtete Stadt" and "leicht beschädigt" fit
    // the boxes in the substitute font.
    static const Formular form{{233, 201},
                               {233, 201},
                               {
                                   {"Bevel1", Bei(8), Bei(0), Bei(225), Bei(33)},
                                   {"ShortInfo", Bei(16), Bei(9), Bei(217), Bei(24)},
                                   {"BauCBox", Bei(8), Bei(40), Bei(117), Bei(61)},
                                   {"NeuBauCBox", Bei(124), Bei(40), Bei(225), Bei(61)},
                                   {"Label3", Bei(8), Bei(68), Bleibt(), Bleibt()},
                                   {"NameEdit", Bei(64), Bei(64), Bei(225), Bei(85)},
                                   {"Label1", Bei(8), Bei(92), Bleibt(), Bleibt()},
                                   {"TZeitEdit", Bei(64), Bei(88), Bei(117), Bei(109)},
                                   {"WTOLabel", Bei(124), Bei(92), Bleibt(), Bleibt()},
                                   {"WTOCodeEdit", Bei(164), Bei(88), Bei(225), Bei(109)},
                                   {"Label4", Bei(8), Bei(116), Bleibt(), Bleibt()},
                                   {"ZustandCBox", Bei(64), Bei(112), Bei(225), Bei(133)},
                                   {"Label6", Bei(8), Bei(140), Bleibt(), Bleibt()},
                                   {"RuestEdit", Bei(64), Bei(136), Bei(225), Bei(157)},
                                   {"OkayButton", Bei(8), Bei(168), Bei(117), Bei(193)},
                                   {"CancelButton", Bei(124), Bei(168), Bei(225), Bei(193)},
                               }};
    return form;
}

TModBauWin::TModBauWin(QWidget* parent) : VelmFenster(FensterArt::ModBau, parent) {
    setWindowTitle(QStringLiteral("Bauwerk"));
    // No border icons: the dialog is left with "Be&enden" (or Escape).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The 11-pixel font is the one the widths in Form() were widened for.
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(11);
    setFont(schrift);
    move(6, 67);

    bevel1_ = new QFrame(this);
    bevel1_->setObjectName(QStringLiteral("Bevel1"));
    bevel1_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    shortInfo_ = new QLabel(this);
    shortInfo_->setObjectName(QStringLiteral("ShortInfo"));
    shortInfo_->setAlignment(Qt::AlignCenter);
    // A monospaced font keeps the padded columns of the info line in SetModBauPosInit aligned from
    // field to field.
    QFont info(QStringLiteral("Liberation Mono"));
    info.setPixelSize(12);
    info.setStyleHint(QFont::Monospace);
    shortInfo_->setFont(info);
    QPalette schwarz = shortInfo_->palette();
    schwarz.setColor(QPalette::WindowText, Qt::black);
    shortInfo_->setPalette(schwarz);

    // Both boxes list the same building types: the first for the present building, the second for
    // the one under construction.
    bauCBox_ = Liste(this, "BauCBox", BauTypAnzahl, &BauwerkName);
    neuBauCBox_ = Liste(this, "NeuBauCBox", BauTypAnzahl, &BauwerkName);
    nameEdit_ = Feld(this, "NameEdit", {});
    tZeitEdit_ = Feld(this, "TZeitEdit", QStringLiteral("0"));
    wtoCodeEdit_ = Feld(this, "WTOCodeEdit", QStringLiteral("0"));
    // Four conditions, codes 0 to 3; SetModBauPosInit leaves the box empty for any larger code.
    zustandCBox_ = Liste(this, "ZustandCBox", 4, &ZustandName);
    ruestEdit_ = Feld(this, "RuestEdit", QStringLiteral("0"));
    // The labels are not kept: their parent owns them, and only their mnemonics matter after
    // creation.
    Beschriftung(this, "Label3", QStringLiteral("&Name"), nameEdit_);
    Beschriftung(this, "Label1", QStringLiteral("Bau&zeit"), tZeitEdit_);
    Beschriftung(this, "WTOLabel", QStringLiteral("&WTO"), wtoCodeEdit_);
    Beschriftung(this, "Label4", QStringLiteral("Zu&stand"), zustandCBox_);
    Beschriftung(this, "Label6", QStringLiteral("&Rüstung"), ruestEdit_);
    okayButton_ = new QPushButton(QStringLiteral("&Bestätigen"), this);
    okayButton_->setObjectName(QStringLiteral("OkayButton"));
    cancelButton_ = new QPushButton(QStringLiteral("Be&enden"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));

    // Placement runs once every control named in Form() has been created.
    FormularEinrichten(*this, Form());
    setTabOrder(bauCBox_, neuBauCBox_);
    setTabOrder(neuBauCBox_, nameEdit_);
    setTabOrder(nameEdit_, tZeitEdit_);
    setTabOrder(tZeitEdit_, wtoCodeEdit_);
    setTabOrder(wtoCodeEdit_, zustandCBox_);
    setTabOrder(zustandCBox_, ruestEdit_);
    setTabOrder(ruestEdit_, okayButton_);
    setTabOrder(okayButton_, cancelButton_);

    // Each change of the build-time text updates arbeit_.Bauzeit at once and switches the
    // construction box, before any confirmation.
    connect(tZeitEdit_, &QLineEdit::textChanged, this, [this] { SetTBauzeit(); });
    connect(okayButton_, &QPushButton::clicked, this, [this] { OkayButtonClick(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    // Enter in a text box confirms, Escape leaves.
    for (QLineEdit* e : {nameEdit_, tZeitEdit_, wtoCodeEdit_, ruestEdit_})
        connect(e, &QLineEdit::returnPressed, this, [this] { OkayButtonClick(); });
    // The shortcut belongs to the window, so Escape leaves from any control.
    auto* weg = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(weg, &QShortcut::activated, this, [this] { CancelButtonClick(); });
}

// PosBauwerk fills rec with the record stored at pos, and the dialog opens on it.
void TModBauWin::SetModBauPos(TPosition pos) {
    TBauwerk rec;
    PosBauwerk(pos, rec);
    SetModBauPosInit(pos, rec);
}

// Reloading from the register also discards whatever was typed but not confirmed in the controls.
void TModBauWin::BauwerkGeaendert(TPosition pos) {
    if (isVisible() && GleichePos(pos, pos_)) SetModBauPos(pos_);
}

void TModBauWin::SetModBauPosInit(const TPosition& pos, const TBauwerk& rec) {
    Log(Q, "SetModBauPosInit");
    LogPos(Q, pos);
    // pos_ changes only for a position that has a field; otherwise the previous pos_ stays, and it
    // is where a confirmation stores.
    if (HatFeld(pos)) pos_ = pos;
    const TFeld f = GetOFeld(pos);
    // MakeRel works on a copy, so pos_ keeps its absolute coordinates.
    TPosition rel = pos_;
    MakeRel(rel);
    char zeile[96];
    // For relative 3/-2, yield 75 and realm 4 the line reads "  3/ -2 <terrain>  75%  4": %3d and
    // %2d pad with spaces.
    std::snprintf(zeile, sizeof zeile, "%3d/%3d %s %3d%% %2d", rel.RelX, rel.RelY,
                  GelaendeCode(f.Gelaende, f.Hoehe).c_str(), f.Ertrag, f.Reich);
    shortInfo_->setText(ZuQt(zeile));
    // Show, raise and activate bring the dialog forward even when it is already open on another
    // field.
    show();
    raise();
    activateWindow();
    // arbeit_ is assigned before the build-time text is set, so the textChanged call into
    // SetTBauzeit writes back the same value.
    arbeit_ = rec;
    // A code outside the list leaves the box without a selection instead of showing a wrong entry.
    bauCBox_->setCurrentIndex(arbeit_.Typ < BauTypAnzahl ? arbeit_.Typ : -1);
    neuBauCBox_->setCurrentIndex(arbeit_.NeuBau < BauTypAnzahl ? arbeit_.NeuBau : -1);
    tZeitEdit_->setText(QString::number(arbeit_.Bauzeit));
    ruestEdit_->setText(QString::number(arbeit_.Ruestung));
    nameEdit_->setText(ZuQt(arbeit_.Name));
    zustandCBox_->setCurrentIndex(arbeit_.Zustand < 4 ? arbeit_.Zustand : -1);
    wtoCodeEdit_->setText(QString::number(arbeit_.WTOCode));
    // Same rule as in SetTBauzeit: the construction box is usable only while build time remains.
    neuBauCBox_->setEnabled(arbeit_.Bauzeit != 0);
    bauCBox_->setFocus(Qt::OtherFocusReason);
}

void TModBauWin::SetTBauzeit() {
    std::string s = VonQt(tZeitEdit_->text());
    if (OnlyDigits(s)) {
        long long n = 0;
        // The clamp at each step keeps n from overflowing: "2147483650" reaches 214748365, then
        // 2147483650, which is cut to 2147483647.
        for (char c : s) n = std::min<long long>(n * 10 + (c - '0'), INT32_MAX);
        arbeit_.Bauzeit = static_cast<int32_t>(n);
    }
    // A building under construction can be chosen only while building time remains.
    neuBauCBox_->setEnabled(arbeit_.Bauzeit != 0);
}

// Text that names no entry reaches BauwerkAusEingabe as -1. A refusal shows its message and stores
// nothing, so the dialog stays open with the input as typed.
void TModBauWin::OkayButtonClick() {
    const BauEingabe e{Eintrag(bauCBox_),          Eintrag(neuBauCBox_),
                       Eintrag(zustandCBox_),      VonQt(nameEdit_->text()),
                       VonQt(tZeitEdit_->text()),  VonQt(ruestEdit_->text()),
                       VonQt(wtoCodeEdit_->text())};
    std::string meldung;
    if (!BauwerkAusEingabe(e, arbeit_, meldung)) {
        AktDienste().ui->Meldung(meldung);
        return;
    }
    // The store at pos_ returns one step, which is emitted for the map window's undo stack.
    const EditSchritt schritt = BauwerkSpeichern(arbeit_, pos_);
    if (!HatFeld(arbeit_.Pos)) arbeit_.Pos = pos_;
    emit schrittGetan(schritt);
}

// Only hides: arbeit_ and pos_ stay, and nothing typed since the last confirmation is stored.
void TModBauWin::CancelButtonClick() {
    hide();
}
