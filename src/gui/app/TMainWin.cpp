// The main window: week selector, own/foreign armies, result evaluation, the event list of the
// week, the key facts of the last result, the army search and the buttons to the other windows.
// It tells what happened through its signals; the windows that care are connected to them.
#include "app/TMainWin.h"

#include "app/Archiv.h"
#include "app/Auswertung.h"
#include "app/Programm.h"

#include "app/Sitzung.h"
#include "app/TWeltWahlDlg.h"
#include "app/WeltWahl.h"
#include "listen/EreignisSprung.h"
#include "result/Ergebnis.h"
#include "tools/FokusMarke.h"
#include "tools/ListTool.h"
#include "tools/QtText.h"
#include "tools/StringTool.h"
#include "tools/ZeilenListe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int B = TMainWin::RegelBreite, H = TMainWin::RegelHoehe;

QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text, const QString& hinweis) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    k->setAutoDefault(false);
    return k;
}

QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QGroupBox* Gruppe(QWidget* eltern, const char* name, const QString& titel) {
    auto* g = new QGroupBox(titel, eltern);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

QString WochenText(int woche) {
    if (woche == StartWoche) return QStringLiteral("Startposition");
    if (woche == EndWoche) return QStringLiteral("Endposition");
    return QStringLiteral("Woche %1").arg(woche, 2);
}
} // namespace

const Formular& TMainWin::Form() {
    // The form is 260 pixels wide: 50 more than the form the resize rules were written for (their
    // check box rule keeps its 210), as the substitute font is wider than the one the form was
    // drawn for. Narrower than 248 pixels the result button's text and the groups of the Info
    // page would be cut off, lower than 403 pixels the Info page's last group.
    // Rows with a width range are the width rules (inner width above 140), rows with a height
    // range the height rules (inner height above 300); smaller sizes leave the controls as they
    // are. The pages of PageControl1 follow it by themselves.
    static const Formular form{
        {260, 470},
        {248, 403},
        {
            {"WocheText", Bei(8), Bei(10), Bei(80), Bei(25)},
            {"WocheScrBar", Bei(80), Bei(8), VorRand(9), Bei(25), Ab(B)},
            {"GroupBox1", Bei(8), Bei(32), VorRand(9), Bei(73), Ab(B)},
            {"EigeneCBox", Bei(8), Bei(18), Bei(98), Bei(35)},
            {"FremdeCBox", Haelfte(104, -210), Bei(18), Haelfte(184, -210), Bei(35), Ab(B)},
            // In the group's title row at its right end: the row of the two boxes is full.
            {"RouteCBox", VorRand(87), Bei(0), VorRand(25), Bei(16), Ab(B)},
            {"ErgebnisButton", Bei(8), Bei(80), Haelfte(8, -17), Bei(105), Ab(B)},
            {"EditSpielzugButton", Haelfte(4, 0), Bei(80), VorRand(9), Bei(105), Ab(B)},
            {"ModMapButton", Bei(8), Bei(112), Haelfte(8, -17), Bei(137), Ab(B)},
            {"BauwerkButton", Haelfte(4, 0), Bei(112), VorRand(9), Bei(137), Ab(B)},
            {"ArmeePatternEdit", Bei(8), Bei(146), VorRand(97), Bei(167), Ab(B)},
            {"SearchArmeeButton", VorRand(90), Bei(144), VorRand(9), Bei(169), Ab(B)},
            {"PageControl1", Bei(8), Bleibt(), VorRand(9), Bleibt(), Ab(B)},
            {"PageControl1", Bleibt(), Bei(176), Bleibt(), VorRand(5), Immer, Ab(H)},
            {"EreignisBox", Bei(8), Bleibt(), VorRand(33), Bleibt(), Ab(B)},
            {"EreignisBox", Bleibt(), Bei(8), Bleibt(), VorRand(229), Immer, Ab(H)},
            {"GroupBox4", Bei(8), Bei(8), Bei(227), Bei(65)},
            {"RSchatz", Bei(8), Bei(18), Bei(211), Bei(33)},
            {"SKonto", Bei(8), Bei(36), Bei(211), Bei(51)},
            {"GroupBox3", Bei(8), Bei(72), Bei(227), Bei(147)},
            {"SpielzugLabel", Bei(8), Bei(18), Bei(211), Bei(33)},
            {"JahrLabel", Bei(8), Bei(36), Bei(211), Bei(51)},
            {"JahreszeitLabel", Bei(8), Bei(54), Bei(211), Bei(69)},
            {"GroupBox2", Bei(8), Bei(154), Bei(227), Bei(195)},
            {"AbgabeLabel", Bei(8), Bei(18), Bei(211), Bei(33)},
            {"NachrichtButton", Bei(8), Bei(8), Bei(129), Bei(33)},
            {"GeruechtButton", Bei(8), Bei(40), Bei(129), Bei(65)},
            {"KulturButton", Bei(8), Bei(72), Bei(129), Bei(97)},
            {"VertragButton", Bei(8), Bei(104), Bei(129), Bei(129)},
            {"RueckgaengigButton", Bei(8), Bei(136), Bei(180), Bei(161)},
            {"WeltOeffnenButton", Bei(8), Bei(168), Bei(180), Bei(193)},
        }};
    return form;
}

TMainWin::TMainWin(QWidget* parent) : VelmFenster(FensterArt::Main, parent) {
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    setWindowTitle(QStringLiteral("VelmHelp"));

    wocheText_ = Beschriftung(this, "WocheText", QStringLiteral("Startposition"));
    wocheScrBar_ = new QScrollBar(Qt::Horizontal, this);
    wocheScrBar_->setObjectName(QStringLiteral("WocheScrBar"));
    wocheScrBar_->setRange(StartWoche, EndWoche);
    wocheScrBar_->setSingleStep(1);
    wocheScrBar_->setPageStep(1);
    wocheScrBar_->setValue(EndWoche);
    wocheScrBar_->setToolTip(QStringLiteral("Woche auswählen"));
    // Reached with TAB like every other control, and showing when it has the focus.
    wocheScrBar_->setFocusPolicy(Qt::StrongFocus);
    FokusMarkeAnbringen(wocheScrBar_);

    groupBox1_ = Gruppe(this, "GroupBox1", QStringLiteral("Armeen anzeigen"));
    eigeneCBox_ = new QCheckBox(QStringLiteral("&Eigene"), groupBox1_);
    eigeneCBox_->setObjectName(QStringLiteral("EigeneCBox"));
    eigeneCBox_->setChecked(true);
    eigeneCBox_->setToolTip(QStringLiteral("Eigene Armeen darstellen"));
    fremdeCBox_ = new QCheckBox(QStringLiteral("&Fremde"), groupBox1_);
    fremdeCBox_->setObjectName(QStringLiteral("FremdeCBox"));
    fremdeCBox_->setChecked(true);
    fremdeCBox_->setToolTip(QStringLiteral("Fremde Armeen darstellen"));
    routeCBox_ = new QCheckBox(QStringLiteral("&Route"), groupBox1_);
    routeCBox_->setObjectName(QStringLiteral("RouteCBox"));
    routeCBox_->setChecked(true);
    routeCBox_->setToolTip(QStringLiteral("Weg der gewählten Armee über die Wochen zeigen"));
    routeCBox_->setAutoFillBackground(true);

    ergebnisButton_ = Knopf(this, "ErgebnisButton", QStringLiteral("Ergebnis &auswerten"),
                            QStringLiteral("Ergebnis auswerten"));
    editSpielzugButton_ = Knopf(this, "EditSpielzugButton", QStringLiteral("Spiel&zug"),
                                QStringLiteral("Spielzug ändern"));
    modMapButton_ = Knopf(this, "ModMapButton", QStringLiteral("&Karte ändern"),
                          QStringLiteral("Karte ändern"));
    bauwerkButton_ = Knopf(this, "BauwerkButton", QStringLiteral("&Bauwerke"),
                           QStringLiteral("Bauwerke auflisten"));

    armeePatternEdit_ = new QLineEdit(QStringLiteral("?.?.? ?"), this);
    armeePatternEdit_->setObjectName(QStringLiteral("ArmeePatternEdit"));
    armeePatternEdit_->setToolTip(QStringLiteral("Suchmuster"));
    searchArmeeButton_ = Knopf(this, "SearchArmeeButton", QStringLiteral("Armee &suchen"),
                               QStringLiteral("Suche Armeen nach Suchmuster"));

    pageControl1_ = new QTabWidget(this);
    pageControl1_->setObjectName(QStringLiteral("PageControl1"));

    auto* tabSheet1 = new QWidget;
    tabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    ereignisBox_ = new ZeilenListe(tabSheet1);
    ereignisBox_->setObjectName(QStringLiteral("EreignisBox"));
    ereignisBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    ereignisBox_->setToolTip(QStringLiteral("Doppelcklick: Position anspringen"));
    // A list without events draws no focus of its own.
    FokusMarkeAnbringen(ereignisBox_);
    pageControl1_->addTab(tabSheet1, QStringLiteral("Ereignisse"));

    auto* tabSheet3 = new QWidget;
    tabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto* groupBox4 = Gruppe(tabSheet3, "GroupBox4", QStringLiteral("Gelder"));
    rSchatz_ = Beschriftung(groupBox4, "RSchatz", QStringLiteral("Reichsschatz:"));
    sKonto_ = Beschriftung(groupBox4, "SKonto", QStringLiteral("Spielerkonto:"));
    auto* groupBox3 = Gruppe(tabSheet3, "GroupBox3", QStringLiteral("Spielzug"));
    spielzugLabel_ = Beschriftung(groupBox3, "SpielzugLabel", QStringLiteral("Spielzug:"));
    jahrLabel_ = Beschriftung(groupBox3, "JahrLabel", QStringLiteral("Jahr:"));
    jahreszeitLabel_ = Beschriftung(groupBox3, "JahreszeitLabel", QStringLiteral("Jahreszeit:"));
    auto* groupBox2 = Gruppe(tabSheet3, "GroupBox2", QStringLiteral("Abgabetermin"));
    abgabeLabel_ = Beschriftung(groupBox2, "AbgabeLabel", QStringLiteral("Termin:"));
    pageControl1_->addTab(tabSheet3, QStringLiteral("Info"));

    auto* tabSheet4 = new QWidget;
    tabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    nachrichtButton_ = Knopf(tabSheet4, "NachrichtButton", QStringLiteral("&Nachrichten"),
                             QStringLiteral("Nachrichten anzeigen"));
    geruechtButton_ = Knopf(tabSheet4, "GeruechtButton", QStringLiteral("&Gerüchte"),
                            QStringLiteral("Gerüchte anzeigen"));
    kulturButton_ = Knopf(tabSheet4, "KulturButton", QStringLiteral("K&ultur"),
                          QStringLiteral("Kulturen anzeigen"));
    vertragButton_ = Knopf(tabSheet4, "VertragButton", QStringLiteral("&Verträge"),
                           QStringLiteral("Zeige alle Verträge"));
    rueckgaengigButton_ =
        Knopf(tabSheet4, "RueckgaengigButton", QStringLiteral("Auswertung &rückgängig"),
              QStringLiteral("Die Welt wie vor der letzten Auswertung"));
    weltOeffnenButton_ = Knopf(tabSheet4, "WeltOeffnenButton", QStringLiteral("&Welt öffnen..."),
                               QStringLiteral("Die Welt eines anderen Ordners öffnen"));
    pageControl1_->addTab(tabSheet4, QStringLiteral("Sonstiges"));

    FormularEinrichten(*this, Form());

    // The turn editor and the map editing window are not part of the program yet: their
    // buttons stand in the form, disabled, and are connected when their windows arrive.

    connect(wocheScrBar_, &QScrollBar::valueChanged, this, [this] { WocheScrBarChange(); });
    umbruchTakt_ = new QTimer(this);
    umbruchTakt_->setSingleShot(true);
    connect(umbruchTakt_, &QTimer::timeout, this, [this] {
        ereignisBox_->Vormerken(EreignisseUmbrechen());
        // The view places every row anew when rows come: they are handed over when they are
        // as many again as the list shows, and at the end.
        const bool fertig = offeneEreignisse_.empty();
        if (fertig || ereignisBox_->Vorgemerkt() >= ereignisBox_->count())
            ereignisBox_->ZeigeVorgemerkte();
        if (!fertig) umbruchTakt_->start(0);
    });
    connect(eigeneCBox_, &QCheckBox::toggled, this, [this] { EigeneCBoxClick(); });
    connect(fremdeCBox_, &QCheckBox::toggled, this, [this] { EigeneCBoxClick(); });
    connect(routeCBox_, &QCheckBox::toggled, this, &TMainWin::routeUmgeschaltet);
    connect(ergebnisButton_, &QPushButton::clicked, this, [this] { ErgebnisButtonClick(); });
    connect(rueckgaengigButton_, &QPushButton::clicked, this,
            [this] { RueckgaengigButtonClick(); });
    connect(weltOeffnenButton_, &QPushButton::clicked, this, [this] { WeltOeffnenButtonClick(); });
    connect(editSpielzugButton_, &QPushButton::clicked, this, &TMainWin::spielzugGewaehlt);
    connect(modMapButton_, &QPushButton::clicked, this, &TMainWin::karteAendernGewaehlt);
    connect(ereignisBox_, &QAbstractItemView::doubleClicked, this,
            [this] { EreignisDoubleClick(); });
    connect(searchArmeeButton_, &QPushButton::clicked, this, [this] { SearchArmeeClick(); });
    const std::pair<QPushButton*, FensterArt> fensterKnoepfe[] = {
        {bauwerkButton_, FensterArt::Bauwerk},
        {nachrichtButton_, FensterArt::Nachricht},
        {geruechtButton_, FensterArt::Geruecht},
        {kulturButton_, FensterArt::Kultur},
        {vertragButton_, FensterArt::Vertrag}};
    for (const auto& [knopf, art] : fensterKnoepfe)
        connect(knopf, &QPushButton::clicked, this, [this, art = art] { emit fensterZeigen(art); });

    // Every key reaches the window's own handler first, whichever control has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    setWindowTitle(QStringLiteral("VelmHelp Reich %1").arg(Akt().programm.EigenesReich));
    UpdateInfo();
}

void TMainWin::UpdateInfo() {
    // A world open for reading only says so in the caption, as long as it is shown.
    setWindowTitle(QStringLiteral("VelmHelp Reich %1").arg(Akt().programm.EigenesReich) +
                   (NurLesenGrund().empty() ? QString() : QStringLiteral(" - nur lesen")));
    rSchatz_->setText(QStringLiteral("Reichsschatz: ") + ZuQt(HoleWert("SCHATZ")));
    sKonto_->setText(QStringLiteral("Spielerkonto: ") + ZuQt(HoleWert("KONTO")));
    spielzugLabel_->setText(QStringLiteral("Spielzug: ") + ZuQt(HoleWert("SPIELZUG")));
    jahrLabel_->setText(QStringLiteral("Jahr: ") + ZuQt(HoleWert("JAHR")));
    jahreszeitLabel_->setText(QStringLiteral("Jahreszeit: ") + ZuQt(HoleWert("JAHRESZEIT")));
    abgabeLabel_->setText(ZuQt(HoleWert("ABGABE")));
    FuelleEreignisse(Akt().programm.AktWoche);
}

void TMainWin::WeltNeuZeigen() {
    // A week the store does not have keeps the list as it is; the old world's lines go first.
    umbruchTakt_->stop();
    std::vector<std::string>().swap(offeneEreignisse_);
    naechstesEreignis_ = 0;
    ereignisBox_->Setzen({});
    wocheScrBar_->setValue(EndWoche);
    UpdateInfo();
}

void TMainWin::FuelleEreignisse(int woche) {
    std::vector<std::string> ereignisse;
    if (!ZeigeEreignisse(woche, ereignisse)) return;
    umbruchTakt_->stop();
    offeneEreignisse_ = std::move(ereignisse);
    naechstesEreignis_ = 0;
    umbruchBreite_ = ereignisBox_->width();
    // Each character's width alone guesses where a line ends; a week of a million events is
    // then measured two or three times a line instead of a dozen.
    const QFontMetrics metrik(ereignisBox_->font());
    for (int c = 0; c < 256; ++c)
        zeichenBreite_[static_cast<size_t>(c)] =
            metrik.horizontalAdvance(ZuQt(std::string(1, static_cast<char>(c))));
    ereignisBox_->Setzen(EreignisseUmbrechen());
    if (naechstesEreignis_ < offeneEreignisse_.size()) umbruchTakt_->start(0);
}

bool TMainWin::EreignisseVollstaendig() const {
    return offeneEreignisse_.empty() && ereignisBox_->Vorgemerkt() == 0;
}

std::vector<std::string> TMainWin::EreignisseUmbrechen() {
    // A slice of a few dozen milliseconds: a week of usual size is done in the first, a very
    // large one goes on in the message loop while the window answers the player (its first
    // rows are shown at once).
    const QFontMetrics metrik(ereignisBox_->font());
    const auto textBreite = [&metrik](const std::string& text) {
        return metrik.horizontalAdvance(ZuQt(text));
    };
    QElapsedTimer uhr;
    uhr.start();
    std::vector<std::string> zeilen;
    while (naechstesEreignis_ < offeneEreignisse_.size()) {
        std::string& ereignis = offeneEreignisse_[naechstesEreignis_++];
        AddWrappedGeschaetzt(zeilen, ereignis, umbruchBreite_, textBreite, zeichenBreite_);
        std::string().swap(ereignis); // its lines are made: its memory goes now

        if ((naechstesEreignis_ & 255) == 0 && uhr.elapsed() >= 40) break;
    }
    if (naechstesEreignis_ >= offeneEreignisse_.size()) {
        std::vector<std::string>().swap(offeneEreignisse_);
        naechstesEreignis_ = 0;
    }
    return zeilen;
}

void TMainWin::WocheScrBarChange() {
    const int woche = wocheScrBar_->value();
    wocheText_->setText(WochenText(woche));
    FuelleEreignisse(woche);
    // The week is the program's before the others hear of it: the map's caption shows it.
    Akt().programm.AktWoche = woche;
    emit wocheGeaendert(woche);
}

void TMainWin::EigeneCBoxClick() {
    const uint8_t flags = (eigeneCBox_->isChecked() ? ArmeeAnzeige::Eigene : ArmeeAnzeige::Keine) |
                          (fremdeCBox_->isChecked() ? ArmeeAnzeige::Fremde : ArmeeAnzeige::Keine);
    emit armeenUmgeschaltet(flags);
}

QFileDialog* TMainWin::ErgebnisDialog(QWidget* eltern) {
    auto* dialog = new QFileDialog(eltern, QStringLiteral("Ergebnis auswerten"));
    dialog->setNameFilters({QStringLiteral("Texte (*.txt)"), QStringLiteral("Alles (*)")});
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setDirectory(QDir::current());
    return dialog;
}

void TMainWin::ErgebnisButtonClick() {
    if (SchreibenAbgelehnt("Auswerten")) return;
    QString datei;
    if (dateiWaehlen) {
        datei = dateiWaehlen();
    } else {
        std::unique_ptr<QFileDialog> dialog(ErgebnisDialog(this));
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            datei = dialog->selectedFiles().constFirst();
    }
    if (!datei.isEmpty()) Auswerten(datei);
}

bool TMainWin::Auswerten(const QString& datei) {
    if (SchreibenAbgelehnt("Auswerten")) return false;
    if (vorAuswertung && !vorAuswertung()) return false;
    // A file in the working directory is named relative to it, as the player knows it; the name
    // goes to the file layer in the file system's encoding.
    QString name = datei;
    const QString relativ = QDir::current().relativeFilePath(datei);
    if (!relativ.startsWith(QStringLiteral("..")) && !QDir::isAbsolutePath(relativ)) name = relativ;
    const AuswertungsBericht b =
        ErgebnisAuswerten(QFile::encodeName(name).toStdString(), AelteresErgebnis::Fragen);
    UpdateInfo();
    emit auswertungVorbei(b.ausgewertet);
    // A refused or failed evaluation has said why; the windows only follow a new world.
    if (b.ausgewertet) {
        AktDienste().ui->Meldung(b.meldung);
        emit ergebnisAusgewertet();
    }
    return b.ausgewertet;
}

void TMainWin::RueckgaengigButtonClick() {
    if (SchreibenAbgelehnt(W("Die Auswertung rückgängig machen"))) return;
    const std::vector<ArchivZug> zuege = ArchivierteZuege();
    if (zuege.empty()) {
        AktDienste().ui->Meldung(
            W("Es gibt keine ausgewertete Runde, die sich rückgängig machen ließe."));
        return;
    }
    std::string frage = W("Die letzte Auswertung rückgängig machen? Die Welt kehrt zum Stand vor "
                          "ihr zurück (Zug ") +
                        std::to_string(zuege.back().zug) + ").";
    if (const std::string karte = ungespeicherteKarte ? ungespeicherteKarte() : std::string();
        !karte.empty())
        frage += W(" Die ungespeicherten Kartenänderungen gehen dabei verloren: ") + karte + ".";
    if (!AktDienste().ui->FrageJaNein(frage, true)) return;
    const RueckgaengigBericht r = AuswertungRueckgaengig();
    // The world was loaded again from the files: every window shows it anew.
    WeltNeuZeigen();
    AktDienste().ui->KarteNeuZeichnen();
    emit auswertungVorbei(r.zurueck);
    if (r.zurueck) {
        emit auswertungZurueckgenommen();
        AktDienste().ui->Meldung(r.meldung);
        emit ergebnisAusgewertet();
    }
}

void TMainWin::WeltOeffnenButtonClick() {
    const QString ordner =
        ordnerWaehlen ? ordnerWaehlen()
                      : OrdnerWaehlen(this, QStringLiteral("Welt öffnen"), QDir::currentPath());
    if (ordner.isEmpty()) return;
    WeltWahlFragen fragen;
    fragen.jaNein = [](const QString& frage) {
        return AktDienste().ui->FrageJaNein(VonQt(frage), true);
    };
    if (OrdnerAnnehmen(fragen, ordner)) emit weltGewaehlt(ordner);
}

void TMainWin::EreignisDoubleClick() {
    const int zeile = ereignisBox_->GewaehlteZeile();
    if (zeile < 0) return;
    const auto ziel = EreignisSprung(ereignisBox_->Zeile(zeile), Akt().programm.AktWoche);
    if (!ziel) return;
    if (ziel->istArmee)
        emit armeeGewaehlt(ziel->id, ziel->pos);
    else
        emit feldGewaehlt(ziel->pos);
}

void TMainWin::SearchArmeeClick() {
    emit armeenSuchen(VonQt(armeePatternEdit_->text()), Akt().programm.AktWoche);
}

void TMainWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormularAnwenden(*this, Form(), e->size());
    if (e->size().width() >= RegelBreite) WocheScrBarChange();
}

void TMainWin::closeEvent(QCloseEvent* e) {
    if (!beendenFrage || beendenFrage()) {
        e->accept();
        emit geschlossen();
    } else {
        e->ignore();
    }
}

bool TMainWin::WocheTaste(int taste) {
    // The week selector moves with the arrow and page keys the way the weeks run: left and up
    // to the earlier week, right and down to the later one.
    QAbstractSlider::SliderAction schritt;
    switch (taste) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        schritt = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        schritt = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        schritt = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        schritt = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        schritt = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        schritt = QAbstractSlider::SliderToMaximum;
        break;
    default:
        return false;
    }
    wocheScrBar_->triggerAction(schritt);
    return true;
}

bool TMainWin::eventFilter(QObject* objekt, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            // Enter on a selected event jumps as the double click does; elsewhere it is
            // swallowed and moves the focus on, as TAB does.
            if (objekt == ereignisBox_ && ereignisBox_->GewaehlteZeile() >= 0)
                EreignisDoubleClick();
            else
                focusNextChild();
            return true;
        }
        if (objekt == wocheScrBar_ && WocheTaste(taste)) return true;
    } else if (e->type() == QEvent::FocusOut && objekt == armeePatternEdit_) {
        // Leaving the pattern for another control of this window searches; going to another
        // window or to a menu of the edit does not.
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason)
            SearchArmeeClick();
    }
    return QWidget::eventFilter(objekt, e);
}
