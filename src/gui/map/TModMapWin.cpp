// The map editing window: chooses what a click on the map paints (height, terrain, realm, yield,
// building, road, bridge, wall, river) and its value, saves and loads maps, and keeps the edits
// on an undo stack.
#include "map/TModMapWin.h"

#include "app/KarteWechsel.h"
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "karte/KartenText.h"
#include "map/TMapWin.h"
#include "tools/Logfile.h"
#include "tools/QtText.h"
#include "tools/StringTool.h"
#include "world/ChgKarte.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// Log source tag that every Log call of the map window passes.
constexpr uint8_t Q = LogQuelle::ModKarte;

// The radio items in their order, with the mode each chooses.
struct Eintrag {
    const char* text;
    KartenModus modus;
};
// An array index is the id the constructor gives the radio button, so SetModifyMap turns a checked
// id straight into its mode.
constexpr Eintrag Eintraege[9] = {
    {"Höhe", KartenModus::Hoehe},      {"Gelände", KartenModus::Gelaende},
    {"Reich", KartenModus::Reich},     {"Ertrag", KartenModus::Ertrag},
    {"Bauwerk", KartenModus::Bauwerk}, {"Straße", KartenModus::Strasse},
    {"Brücke", KartenModus::Bruecke},  {"Wall", KartenModus::Wall},
    {"Fluß", KartenModus::Fluss},
};

// With autoDefault off, the button never becomes a default button that Enter would press.
QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    return k;
}

// "Fluß 3/-2": what a step did and where.
QString SchrittText(const EditSchritt& s) {
    // Works on a copy made relative by MakeRel; this text labels the undo and redo buttons and the
    // list in AenderungenText.
    TPosition p = s.pos;
    MakeRel(p);
    return ZuQt(KartenModusWort(static_cast<int>(s.modus))) +
           QStringLiteral(" %1/%2").arg(p.RelX).arg(p.RelY);
}

// Converts to the local 8-bit file name encoding, as the world functions take std::string paths.
std::string DateiName(const QString& datei) {
    return QFile::encodeName(datei).toStdString();
}
} // namespace

// One edit on the undo stack. It is pushed after the edit has been done, so its first redo
// does nothing.
class KartenSchritt : public QUndoCommand {
public:
    // Holds a raw pointer to the window, which the window's destructor keeps valid by clearing the
    // stack first.
    KartenSchritt(TModMapWin* fenster, EditSchritt schritt)
        : QUndoCommand(SchrittText(schritt)), fenster_(fenster), schritt_(std::move(schritt)) {}
    // Takes the step back in the world, then lets the window redraw its fields and drop any begun
    // edge.
    void undo() override {
        SchrittZurueck(schritt_);
        fenster_->SchrittGezeigt(schritt_);
    }
    void redo() override {
        // QUndoStack::push calls redo at once; without this flag, an edit that was already done
        // would be applied a second time.
        if (erstes_) {
            erstes_ = false;
            return;
        }
        SchrittVor(schritt_);
        fenster_->SchrittGezeigt(schritt_);
    }

private:
    TModMapWin* fenster_;
    EditSchritt schritt_;
    bool erstes_ = true;
};

// Built once and shared; undo and redo span the full width from 8 to 249, and the info line gets
// 60 pixels of height (304 to 364) for wrapped messages.
const Formular& TModMapWin::Form() {
    // 40 pixels wider than designed: the substitute font is wider, and "Meereshöhe" must fit the
    // value boxes. Below the file buttons: undo, redo and the line that says why a click did not
    // paint as asked.
    static const Formular form{{257, 372},
                               {257, 372},
                               {
                                   {"RadModMap", Bei(8), Bei(8), Bei(113), Bei(233)},
                                   {"HoeheCBox", Bei(120), Bei(16), Bei(241), Bei(37)},
                                   {"GelaendeCBox", Bei(120), Bei(40), Bei(241), Bei(61)},
                                   {"ReichEdit", Bei(120), Bei(64), Bei(241), Bei(85)},
                                   {"ErtragEdit", Bei(120), Bei(88), Bei(241), Bei(109)},
                                   {"Bevel1", Bei(120), Bei(120), Bei(241), Bei(193)},
                                   {"SaveButton", Bei(128), Bei(128), Bei(233), Bei(153)},
                                   {"LoadButton", Bei(128), Bei(160), Bei(233), Bei(185)},
                                   {"ModMapExitButton", Bei(120), Bei(208), Bei(241), Bei(233)},
                                   {"UndoButton", Bei(8), Bei(240), Bei(249), Bei(265)},
                                   {"RedoButton", Bei(8), Bei(272), Bei(249), Bei(297)},
                                   {"InfoZeile", Bei(8), Bei(304), Bei(249), Bei(364)},
                               }};
    return form;
}

TModMapWin::TModMapWin(QWidget* parent) : VelmFenster(FensterArt::ModKarte, parent) {
    setWindowTitle(QStringLiteral("Karte ändern"));
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(11);
    setFont(schrift);
    move(0, 108);

    radModMap_ = new QGroupBox(QStringLiteral("Karteninhalt"), this);
    radModMap_->setObjectName(QStringLiteral("RadModMap"));
    radios_ = new QButtonGroup(this);
    // The buttons stand 22 pixels apart, so the ninth (i = 8) starts at y = 194 inside the group
    // box; id i is the index into Eintraege.
    for (int i = 0; i < 9; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(Eintraege[i].text), radModMap_);
        r->setObjectName(QStringLiteral("Radio%1").arg(i));
        r->setGeometry(8, 18 + i * 22, 92, 20);
        radios_->addButton(r, i);
    }
    // Height is checked first, which is why only hoeheCBox_ starts enabled below.
    radios_->button(0)->setChecked(true);

    hoeheCBox_ = new QComboBox(this);
    hoeheCBox_->setObjectName(QStringLiteral("HoeheCBox"));
    hoeheCBox_->setEditable(true);
    hoeheCBox_->setInsertPolicy(QComboBox::NoInsert);
    // Entry h is height h, the index HoehenFuer relies on when it greys entries.
    for (int h = 0; h <= 4; ++h) hoeheCBox_->addItem(ZuQt(HoehenName(h)));
    hoeheCBox_->setCurrentIndex(0);

    // Created with the terrain names in code order, "Wasser" first, "Unbekannt" last.
    gelaendeCBox_ = new QComboBox(this);
    gelaendeCBox_->setObjectName(QStringLiteral("GelaendeCBox"));
    gelaendeCBox_->setEditable(true);
    gelaendeCBox_->setInsertPolicy(QComboBox::NoInsert);
    for (int g = 0; g < GelaendeAnzahl; ++g) gelaendeCBox_->addItem(ZuQt(GelaendeName(g)));
    // Starts on Ebene and stays disabled until terrain mode is chosen.
    gelaendeCBox_->setCurrentIndex(Gel::Ebene);
    gelaendeCBox_->setEnabled(false);

    // Starting values: realm 0, yield 100.
    reichEdit_ = new QLineEdit(QStringLiteral("0"), this);
    reichEdit_->setObjectName(QStringLiteral("ReichEdit"));
    reichEdit_->setEnabled(false);
    ertragEdit_ = new QLineEdit(QStringLiteral("100"), this);
    ertragEdit_->setObjectName(QStringLiteral("ErtragEdit"));
    ertragEdit_->setEnabled(false);

    bevel1_ = new QFrame(this);
    bevel1_->setObjectName(QStringLiteral("Bevel1"));
    bevel1_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    saveButton_ = Knopf(this, "SaveButton", QStringLiteral("&Speichern"));
    loadButton_ = Knopf(this, "LoadButton", QStringLiteral("&Laden"));
    exitButton_ = Knopf(this, "ModMapExitButton", QStringLiteral("Karte &fertig"));
    undoButton_ = Knopf(this, "UndoButton", QStringLiteral("&Rückgängig"));
    redoButton_ = Knopf(this, "RedoButton", QStringLiteral("&Wiederholen"));

    infoZeile_ = new QLabel(this);
    infoZeile_->setObjectName(QStringLiteral("InfoZeile"));
    infoZeile_->setWordWrap(true);
    infoZeile_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    FormularEinrichten(*this, Form());
    setTabOrder(radios_->button(0), hoeheCBox_);
    setTabOrder(hoeheCBox_, gelaendeCBox_);
    setTabOrder(gelaendeCBox_, reichEdit_);
    setTabOrder(reichEdit_, ertragEdit_);
    setTabOrder(ertragEdit_, saveButton_);
    setTabOrder(saveButton_, loadButton_);
    setTabOrder(loadButton_, exitButton_);
    setTabOrder(exitButton_, undoButton_);
    setTabOrder(undoButton_, redoButton_);

    // anlage_ records which map the steps belong to: while kartenAnlagen still equals it,
    // SchritteGelten holds.
    undo_ = new QUndoStack(this);
    anlage_ = AktDienste().kartenAnlagen;
    // Labels and enabled state of undo and redo follow each change of index or clean state.
    connect(undo_, &QUndoStack::indexChanged, this, [this] { ButtonsAuffrischen(); });
    connect(undo_, &QUndoStack::cleanChanged, this, [this] { ButtonsAuffrischen(); });
    ButtonsAuffrischen();

    // A radio click changes the mode; every change of a value control sends all four values to the
    // map again.
    connect(radios_, &QButtonGroup::idClicked, this, [this] { SetModifyMap(); });
    connect(hoeheCBox_, &QComboBox::currentTextChanged, this, [this] { SetModMapInfo(); });
    connect(gelaendeCBox_, &QComboBox::currentTextChanged, this, [this] { SetModMapInfo(); });
    connect(reichEdit_, &QLineEdit::textChanged, this, [this] { SetModMapInfo(); });
    connect(ertragEdit_, &QLineEdit::textChanged, this, [this] { SetModMapInfo(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { CallSaveDialog(); });
    connect(loadButton_, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
    connect(exitButton_, &QPushButton::clicked, this, [this] { ModMapExit(); });
    connect(undoButton_, &QPushButton::clicked, this, [this] { Rueckgaengig(); });
    connect(redoButton_, &QPushButton::clicked, this, [this] { Wiederholen(); });
    auto* zurueck = new QShortcut(QKeySequence::Undo, this);
    connect(zurueck, &QShortcut::activated, this, [this] { Rueckgaengig(); });
    // Redo uses a fixed Ctrl+Y, while undo follows the platform key.
    auto* vor = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
    connect(vor, &QShortcut::activated, this, [this] { Wiederholen(); });
}

TModMapWin::~TModMapWin() {
    // The commands draw through this window: they go before it.
    undo_->clear();
}

// The cast holds because the constructor puts only radio buttons into the group.
QRadioButton* TModMapWin::Radio(int index) const {
    return static_cast<QRadioButton*>(radios_->button(index));
}

// Only a show started by the program, not a restore by the window system, enters the editing
// status.
void TModMapWin::showEvent(QShowEvent* e) {
    VelmFenster::showEvent(e);
    if (!e->spontaneous()) SetPStatus();
}

void TModMapWin::hideEvent(QHideEvent* e) {
    VelmFenster::hideEvent(e);
    // Minimising is no end of editing.
    if (!e->spontaneous()) ModMapExit();
}

// Does nothing while already editing or when writing is refused; show() then leads through
// showEvent to SetPStatus.
void TModMapWin::Oeffnen() {
    if (Akt().programm.PStatus == ProgrammStatus::KarteAendern) return;
    if (SchreibenAbgelehnt(W("Die Karte ändern"))) return;
    show();
    raise();
    activateWindow();
}

// Sets the status first, then passes the checked mode and values to the map.
void TModMapWin::SetPStatus() {
    Log(Q, "SetPStatus");
    Akt().programm.PStatus = ProgrammStatus::KarteAendern;
    SetModifyMap();
}

// An id outside 0 to 8 falls back to viewing; in an exclusive group a checked button cannot be
// unchecked, so exclusivity is switched off for that moment.
void TModMapWin::SetModifyMap() {
    Log(Q, "SetModifyMap");
    const int index = radios_->checkedId();
    KartenModus mode = KartenModus::Ansehen;
    if (index >= 0 && index < 9) {
        mode = Eintraege[index].modus;
    } else if (QAbstractButton* b = radios_->checkedButton()) {
        radios_->setExclusive(false);
        b->setChecked(false);
        radios_->setExclusive(true);
    }
    ActualizeModMapWin(mode);
    SetModMapInfo();
}

// Enables only the value control of the chosen mode; building, road, bridge, wall and river modes
// enable none.
void TModMapWin::ActualizeModMapWin(KartenModus mode) {
    Log(Q, "ActualizeModMapWin");
    hoeheCBox_->setEnabled(mode == KartenModus::Hoehe);
    gelaendeCBox_->setEnabled(mode == KartenModus::Gelaende);
    reichEdit_->setEnabled(mode == KartenModus::Reich);
    ertragEdit_->setEnabled(mode == KartenModus::Ertrag);
    infoZeile_->clear();
    if (karte_) karte_->SetMapMode(mode);
}

// Names that match nothing fall back: unknown terrain text sends Ebene and unknown height text
// sends 0.
void TModMapWin::SetModMapInfo() {
    Log(Q, "SetModMapInfo");
    const int g = GelaendeAusName(VonQt(gelaendeCBox_->currentText()));
    const uint8_t gelaende = static_cast<uint8_t>(g < 0 ? Gel::Ebene : g);
    const int h = HoeheAusName(VonQt(hoeheCBox_->currentText()));
    const int32_t hoehe = h < 0 ? 0 : h;
    const int32_t reich = ReichAusText(VonQt(reichEdit_->text()));
    const uint8_t ertrag = ErtragAusText(VonQt(ertragEdit_->text()));
    Log(Q, W("Höhe   :") + std::to_string(hoehe));
    Log(Q, W("Gelände:") + std::to_string(gelaende));
    Log(Q, "Reich  :" + std::to_string(reich));
    Log(Q, "Ertrag :" + std::to_string(ertrag));
    if (karte_) karte_->SetMapInfo(hoehe, gelaende, ertrag, reich);
}

// The guard makes the second call, coming from hideEvent, return at once. The map goes back to
// viewing, without a marker or edit position.
void TModMapWin::ModMapExit() {
    Log(Q, "ModMapExit");
    if (Akt().programm.PStatus != ProgrammStatus::KarteAendern) return;
    // The status goes first: hiding this window leads here again.
    Akt().programm.PStatus = ProgrammStatus::Normal;
    hide();
    emit bearbeitungBeendet();
    if (!karte_) return;
    karte_->SetMapMode(KartenModus::Ansehen);
    karte_->ClearMapPos();
    karte_->SetMarker(KeinePos);
}

// The caller owns the returned dialog; the world's name is preselected in the current folder.
QFileDialog* TModMapWin::SaveKarteDialog(QWidget* eltern, const QString& vorschlag) {
    auto* dialog = new QFileDialog(eltern, QStringLiteral("Karte Speichern"));
    dialog->setNameFilter(QStringLiteral("Karte (*.map)"));
    dialog->setDefaultSuffix(QStringLiteral("map"));
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // A copy replaces up to four files: the window asks once, naming them all.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setDirectory(QDir::current());
    dialog->selectFile(vorschlag);
    return dialog;
}

// ExistingFile lets only existing files be chosen.
QFileDialog* TModMapWin::LoadKarteDialog(QWidget* eltern) {
    auto* dialog = new QFileDialog(eltern, QStringLiteral("Karte laden"));
    dialog->setNameFilter(QStringLiteral("Karte (*.map)"));
    dialog->setDefaultSuffix(QStringLiteral("map"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setDirectory(QDir::current());
    return dialog;
}

namespace {
// When dateiWaehlen is set it replaces the modal run; an empty result means cancelled to each
// caller.
QString Waehle(QFileDialog& dialog, const std::function<QString(QFileDialog&)>& waehlen) {
    if (waehlen) return waehlen(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return {};
}
} // namespace

// Stale steps are dropped first. A non-empty grund refuses; the world's own file goes through
// WeltSpeichern. Any other name is written as a copy, which leaves the stack unclean, so the world
// still counts as unsaved. Returns true only when a file was written.
bool TModMapWin::CallSaveDialog() {
    Log(Q, "CallSaveDialog");
    if (!SchritteGelten()) SchritteVerwerfen();
    const std::string weltName = Akt().programm.WeltName;
    std::unique_ptr<QFileDialog> dialog(SaveKarteDialog(this, ZuQt(weltName + ".map")));
    const QString datei = Waehle(*dialog, dateiWaehlen);
    if (datei.isEmpty()) {
        Log(Q, "Filename: Abgebrochen");
        return false;
    }
    Log(Q, "Filename: " + DateiName(datei));
    Oberflaeche& ui = *AktDienste().ui;
    const KartenWahl wahl = KarteZumSpeichern(DateiName(datei));
    if (!wahl.grund.empty()) {
        ui.Meldung(wahl.grund);
        return false;
    }
    if (wahl.eigeneWelt) return WeltSpeichern();
    // Every file of the copy that would be replaced is named, not only the map.
    if (!wahl.vorhanden.empty() && !ui.FrageJaNein(ErsetzenFrage(wahl), true)) {
        Log(Q, "Filename: Abgebrochen");
        return false;
    }
    std::string meldung;
    if (!KarteSichern(wahl.name, meldung)) {
        ui.Meldung(meldung);
        return false;
    }
    // Utf8ToCp converts the copy's name before it goes into the info line.
    Zeige("Kopie gespeichert: " + Utf8ToCp(wahl.name) + ".map; die Welt bleibt " + weltName +
          ".map.");
    Log(Q, "Okay");
    return true;
}

// Once the files are written, the current index becomes the clean one, or stale steps are dropped.
// fremdGeladen_ is cleared because the loaded map now sits in the world's own file.
bool TModMapWin::WeltSpeichern() {
    const std::string weltName = Akt().programm.WeltName;
    std::string meldung;
    if (!KarteSichern(weltName, meldung)) {
        AktDienste().ui->Meldung(meldung);
        return false;
    }
    if (SchritteGelten())
        undo_->setClean();
    else
        SchritteVerwerfen();
    fremdGeladen_.clear();
    Zeige("Gespeichert: " + weltName + ".map");
    Log(Q, "Okay");
    return true;
}

// The file is checked before anything is asked, so an unusable file costs no question. "No" to
// saving lets the edits go; a cancelled save dialog stops the loading.
void TModMapWin::LoadButtonClick() {
    Log(Q, "LoadButtonClick");
    std::unique_ptr<QFileDialog> dialog(LoadKarteDialog(this));
    const QString datei = Waehle(*dialog, dateiWaehlen);
    if (datei.isEmpty()) {
        Log(Q, "Filename: Abgebrochen");
        return;
    }
    Log(Q, "Filename: " + DateiName(datei));
    Oberflaeche& ui = *AktDienste().ui;
    // A map that is not there is no new empty world, and nothing is asked for it.
    const KartenWahl wahl = KarteZumLaden(DateiName(datei));
    std::string meldung = wahl.grund;
    if (!meldung.empty() || !KartePruefen(wahl, meldung)) {
        ui.Meldung(meldung);
        return;
    }
    // Edits not saved yet are not given up silently.
    if (Ungespeichert() &&
        ui.FrageJaNein(W("Die Karte hat ungespeicherte Änderungen (") + AenderungenText() +
                       W("). Vorher speichern? (Nein: sie gehen verloren)")) &&
        !CallSaveDialog())
        return;
    // Any failure here leaves the undo stack untouched.
    if (!KarteWechseln(wahl, meldung)) {
        ui.Meldung(meldung);
        return;
    }
    // SchritteVerwerfen reads kartenAnlagen after the switch, so new steps count for the new map.
    SchritteVerwerfen();
    const std::string weltName = Akt().programm.WeltName;
    if (wahl.eigeneWelt) {
        Zeige("Geladen: " + weltName + ".map");
    } else {
        // In the world folder the file's name, from elsewhere the whole path.
        fremdGeladen_ = Utf8ToCp(wahl.name) + ".map";
        Zeige("Geladen: " + fremdGeladen_ + W(". Sie ist jetzt die Karte der Welt und wird als ") +
              weltName + ".map gespeichert.");
    }
    // The map is redrawn around its midpoint in the current edit mode, with no marker left from
    // the old map.
    if (karte_) {
        karte_->SetMarker(KeinePos);
        karte_->ClearMapPos();
        karte_->SetMapMode(karte_->ModMode());
        karte_->DrawMap(karte_->MidPos());
    }
}

// False once kartenAnlagen has changed since anlage_ was taken; the steps then describe another
// map.
bool TModMapWin::SchritteGelten() const {
    return anlage_ == AktDienste().kartenAnlagen;
}

// Clears the steps and takes the current kartenAnlagen, so later steps count again.
void TModMapWin::SchritteVerwerfen() {
    undo_->clear();
    fremdGeladen_.clear();
    anlage_ = AktDienste().kartenAnlagen;
    if (karte_) {
        karte_->SetMarker(KeinePos);
        karte_->ClearMapPos();
    }
    // The building dialog's record belongs to the world that was there.
    emit karteGeladen();
}

// A clean stack after loading a foreign map is unsaved; stale steps never are.
bool TModMapWin::Ungespeichert() const {
    return SchritteGelten() && (!undo_->isClean() || !fremdGeladen_.empty());
}

// With clean index 2 and index 5, steps 2 to 4 are listed; with index 1 they read "zurückgenommen:
// " plus step 1. Fourteen parts become ten plus "und 4 weitere". With clean index -1 and index 0
// nothing is listed, so the fallback text is used.
std::string TModMapWin::AenderungenText() const {
    if (!Ungespeichert()) return {};
    std::vector<std::string> teile;
    if (!fremdGeladen_.empty()) teile.push_back("Karte " + fremdGeladen_ + " geladen");
    const int index = undo_->index(), sauber = undo_->cleanIndex();
    if (sauber >= 0 && index < sauber) {
        // Undone past the last save: what the files hold and the map does not.
        for (int i = index; i < sauber; ++i)
            teile.push_back(W("zurückgenommen: ") + VonQt(undo_->text(i)));
    } else {
        for (int i = std::max(sauber, 0); i < index; ++i) teile.push_back(VonQt(undo_->text(i)));
    }
    constexpr size_t Hoechstens = 10;
    if (teile.size() > Hoechstens) {
        const size_t mehr = teile.size() - Hoechstens;
        teile.resize(Hoechstens);
        teile.push_back("und " + std::to_string(mehr) + " weitere");
    }
    if (teile.empty()) teile.push_back(W("rückgängig gemachte Änderungen"));
    std::string text;
    for (const std::string& t : teile) text += (text.empty() ? "" : ", ") + t;
    return text;
}

// Only offers a copy: answering No, or cancelling the save dialog, returns without changing
// anything here.
void TModMapWin::VorDemEnde(bool weltWechsel) {
    if (!Ungespeichert()) return;
    const std::string& welt = Akt().programm.WeltName;
    const std::string frage = W("Die Karte hat ungespeicherte Änderungen (") + AenderungenText() +
                              W(weltWechsel ? "). Sie werden vor dem Wechsel der Welt als "
                                            : "). Sie werden beim Beenden als ") +
                              welt +
                              W(".map gespeichert. Stattdessen nur als Kopie unter einem anderen "
                                "Namen speichern? (") +
                              welt + W(".map bleibt dann, wie sie ist.)");
    if (!AktDienste().ui->FrageJaNein(frage) || !CallSaveDialog()) return;
    // Saved as a copy: the world's files stay as they are.
    if (Ungespeichert()) SetKarteGeaendert(false);
}

// True when nothing is unsaved; false when the question is declined; otherwise whatever
// WeltSpeichern returns.
bool TModMapWin::VorAuswertung() {
    if (!Ungespeichert()) return true;
    const std::string& welt = Akt().programm.WeltName;
    const std::string frage =
        W("Die Karte hat ungespeicherte Änderungen (") + AenderungenText() +
        W("). Die Auswertung speichert sie mit der Welt als ") + welt +
        W(".map; scheitert sie, wird die Welt neu geladen und sie wären verloren. Jetzt speichern "
          "und auswerten? (Nein: nicht auswerten)");
    if (!AktDienste().ui->FrageJaNein(frage)) return false;
    return WeltSpeichern();
}

// Steps are dropped when they are stale or the world changed during the run.
void TModMapWin::NachAuswertung(bool weltGeaendert) {
    if (!SchritteGelten() || weltGeaendert) SchritteVerwerfen();
    // Loading the world again set the program back to normal operation: the open window goes on
    // editing the world that is shown.
    if (isVisible() && Akt().programm.PStatus != ProgrammStatus::KarteAendern) SetPStatus();
}

// ---- edits -----------------------------------------------------------------------------------

void TModMapWin::ModifyField(KartenModus mode, TPosition pos) {
    // Copies the begun edge and values from the map window, lets the world-level ModifyField act,
    // then writes the edge state back. The step is recorded before the building dialog is asked
    // for.
    if (!karte_ || mode == KartenModus::Ansehen) return;
    if (!SchritteGelten()) SchritteVerwerfen();
    KantenStand stand{karte_->EditPos(), karte_->EdgeFrom(), karte_->EdgeTo()};
    const ModWerte werte{karte_->ModHoehe(), karte_->ModGelaende(), karte_->ModErtrag(),
                         karte_->ModReich()};
    EditErgebnis e = ::ModifyField(mode, pos, werte, stand);
    karte_->EditPos() = stand.editPos;
    karte_->EdgeFrom() = stand.edgeFrom;
    karte_->EdgeTo() = stand.edgeTo;
    Zeige(e.meldung);
    // Reads the field after the edit, so the offered heights fit its new terrain.
    HoehenFuer(GetOFeld(pos));
    SchrittAufnehmen(e.schritt);
    // Brought to the front before the building dialog opens, which stays above it.
    if (isVisible()) raise();
    if (e.bauDialog) emit bauwerkBearbeiten(pos);
    karte_->SetMarker(stand.editPos);
}

// Finishes a begun edge; the result is recorded like any other step.
void TModMapWin::CompleteEdge(KartenModus mode) {
    if (!karte_) return;
    if (!SchritteGelten()) SchritteVerwerfen();
    KantenStand stand{karte_->EditPos(), karte_->EdgeFrom(), karte_->EdgeTo()};
    EditErgebnis e = ::CompleteEdge(mode, stand);
    SchrittAufnehmen(e.schritt);
    if (isVisible()) raise();
}

// An empty step makes no entry. The changed fields are drawn before the push, whose first redo
// does nothing.
void TModMapWin::SchrittAufnehmen(const EditSchritt& schritt) {
    if (schritt.Leer()) return;
    if (!SchritteGelten()) SchritteVerwerfen();
    if (karte_)
        for (const TPosition& p : SchrittFelder(schritt)) karte_->DrawField(p);
    undo_->push(new KartenSchritt(this, schritt));
}

// Only while editing; stale steps are dropped first, so an undo never reaches into another map.
void TModMapWin::Rueckgaengig() {
    if (Akt().programm.PStatus != ProgrammStatus::KarteAendern) return;
    if (!SchritteGelten()) SchritteVerwerfen();
    undo_->undo();
}

void TModMapWin::Wiederholen() {
    if (Akt().programm.PStatus != ProgrammStatus::KarteAendern) return;
    if (!SchritteGelten()) SchritteVerwerfen();
    undo_->redo();
}

// Called after each undo and redo. A changed building is announced so that an open building dialog
// on that field reloads.
void TModMapWin::SchrittGezeigt(const EditSchritt& schritt) {
    Zeige({});
    if (karte_) {
        // An edge begun before the step no longer fits the map: it is dropped.
        karte_->SetMarker(KeinePos);
        karte_->EditPos() = KeinePos;
        karte_->EdgeFrom() = KeinePos;
        karte_->EdgeTo() = KeinePos;
        for (const TPosition& p : SchrittFelder(schritt)) karte_->DrawField(p);
    }
    if (schritt.bau) emit bauwerkGeaendert(schritt.bau->pos);
}

// Greyed entries stay in the list but cannot be picked; when the model is not a
// QStandardItemModel, nothing changes.
void TModMapWin::HoehenFuer(const TFeld& feld) {
    // The heights the clicked field's terrain can be kept at are offered; the others are grey.
    auto* modell = qobject_cast<QStandardItemModel*>(hoeheCBox_->model());
    if (!modell) return;
    for (int h = 0; h < hoeheCBox_->count(); ++h)
        if (QStandardItem* item = modell->item(h))
            item->setEnabled(KarteHaelt(feld.Gelaende, static_cast<uint8_t>(h)));
}

void TModMapWin::Zeige(const std::string& meldung) {
    infoZeile_->setText(ZuQt(meldung));
}

// The texts name the step, e.g. "&Rückgängig: Fluß 3/-2".
void TModMapWin::ButtonsAuffrischen() {
    undoButton_->setEnabled(undo_->canUndo());
    redoButton_->setEnabled(undo_->canRedo());
    undoButton_->setText(undo_->canUndo() ? QStringLiteral("&Rückgängig: ") + undo_->undoText()
                                          : QStringLiteral("&Rückgängig"));
    redoButton_->setText(undo_->canRedo() ? QStringLiteral("&Wiederholen: ") + undo_->redoText()
                                          : QStringLiteral("&Wiederholen"));
}
