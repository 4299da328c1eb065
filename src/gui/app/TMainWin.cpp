// The main window: week selector, own/foreign armies, result evaluation, the event list of the
// week, the key facts of the last result, the army search and the buttons to the other windows.
#include "app/TMainWin.h"

#include "app/EndAbfrage.h"
#include "app/Fenster.h"
#include "app/Sitzung.h"
#include "listen/EreignisSprung.h"
#include "map/TMapWin.h"
#include "result/Ergebnis.h"
#include "tools/ListTool.h"
#include "tools/QtText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <memory>

#include <string>
#include <vector>

namespace {
// The resize rules are those of a form with an inner width of 210 pixels (the check box rule
// below keeps that number). The window opens 50 pixels wider, as its substitute font is wider
// than the one the form was drawn for: at 210 pixels the button texts would be cut off.
constexpr int RegelBreite = 210;
constexpr int EntwurfBreite = 260, EntwurfHoehe = 470;

QPushButton* Knopf(QWidget* eltern, const QString& text, const QString& hinweis,
                   const QRect& platz) {
    auto* k = new QPushButton(text, eltern);
    k->setToolTip(hinweis);
    k->setGeometry(platz);
    k->setAutoDefault(false);
    return k;
}

QLabel* Beschriftung(QWidget* eltern, const QString& text, const QRect& platz) {
    auto* l = new QLabel(text, eltern);
    l->setGeometry(platz);
    return l;
}

QGroupBox* Gruppe(QWidget* eltern, const QString& titel, const QRect& platz) {
    auto* g = new QGroupBox(titel, eltern);
    g->setGeometry(platz);
    return g;
}

// The place of a button in the right column at the given top.
QRect RechterKnopf(int oben) {
    const int links = EntwurfBreite / 2 + 4;
    return QRect(links, oben, EntwurfBreite - 9 - links, 25);
}

QString WochenText(int woche) {
    if (woche == 0) return QStringLiteral("Startposition");
    if (woche == 14) return QStringLiteral("Endposition");
    return QStringLiteral("Woche %1").arg(woche, 2);
}
} // namespace

TMainWin::TMainWin(QWidget* parent) : QWidget(parent) {
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    setWindowTitle(QStringLiteral("VelmHelp"));
    resize(EntwurfBreite, EntwurfHoehe);

    wocheText_ = Beschriftung(this, QStringLiteral("Startposition"), QRect(8, 10, 72, 15));
    wocheScrBar_ = new QScrollBar(Qt::Horizontal, this);
    wocheScrBar_->setGeometry(80, 8, EntwurfBreite - 89, 17);
    wocheScrBar_->setRange(0, 14);
    wocheScrBar_->setSingleStep(1);
    wocheScrBar_->setPageStep(1);
    wocheScrBar_->setValue(14);
    wocheScrBar_->setToolTip(QStringLiteral("Woche auswählen"));

    groupBox1_ =
        Gruppe(this, QStringLiteral("Armeen anzeigen"), QRect(8, 32, EntwurfBreite - 17, 41));
    eigeneCBox_ = new QCheckBox(QStringLiteral("&Eigene"), groupBox1_);
    eigeneCBox_->setGeometry(8, 18, 90, 17);
    eigeneCBox_->setChecked(true);
    eigeneCBox_->setToolTip(QStringLiteral("Eigene Armeen darstellen"));
    fremdeCBox_ = new QCheckBox(QStringLiteral("&Fremde"), groupBox1_);
    fremdeCBox_->setGeometry(104 - (RegelBreite - EntwurfBreite) / 2, 18, 80, 17);
    fremdeCBox_->setChecked(true);
    fremdeCBox_->setToolTip(QStringLiteral("Fremde Armeen darstellen"));

    ergebnisButton_ =
        Knopf(this, QStringLiteral("Ergebnis &auswerten"), QStringLiteral("Ergebnis auswerten"),
              QRect(8, 80, (EntwurfBreite - 17) / 2, 25));
    editSpielzugButton_ = Knopf(this, QStringLiteral("Spiel&zug"),
                                QStringLiteral("Spielzug ändern"), RechterKnopf(80));
    modMapButton_ = Knopf(this, QStringLiteral("&Karte ändern"), QStringLiteral("Karte ändern"),
                          QRect(8, 112, (EntwurfBreite - 17) / 2, 25));
    bauwerkButton_ = Knopf(this, QStringLiteral("&Bauwerke"), QStringLiteral("Bauwerke auflisten"),
                           RechterKnopf(112));

    armeePatternEdit_ = new QLineEdit(QStringLiteral("?.?.? ?"), this);
    armeePatternEdit_->setGeometry(8, 146, EntwurfBreite - 105, 21);
    armeePatternEdit_->setToolTip(QStringLiteral("Suchmuster"));
    searchArmeeButton_ =
        Knopf(this, QStringLiteral("Armee &suchen"), QStringLiteral("Suche Armeen nach Suchmuster"),
              QRect(EntwurfBreite - 90, 144, 81, 25));

    pageControl1_ = new QTabWidget(this);
    pageControl1_->setGeometry(8, 176, EntwurfBreite - 17, EntwurfHoehe - 181);

    auto* tabSheet1 = new QWidget;
    ereignisBox_ = new QListWidget(tabSheet1);
    ereignisBox_->setGeometry(8, 8, EntwurfBreite - 41, EntwurfHoehe - 237);
    ereignisBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    ereignisBox_->setToolTip(QStringLiteral("Doppelcklick: Position anspringen"));
    pageControl1_->addTab(tabSheet1, QStringLiteral("Ereignisse"));

    auto* tabSheet3 = new QWidget;
    constexpr int GruppenBreite = EntwurfBreite - 41;
    auto* groupBox4 = Gruppe(tabSheet3, QStringLiteral("Gelder"), QRect(8, 8, GruppenBreite, 57));
    rSchatz_ = Beschriftung(groupBox4, QStringLiteral("Reichsschatz:"),
                            QRect(8, 18, GruppenBreite - 16, 15));
    sKonto_ = Beschriftung(groupBox4, QStringLiteral("Spielerkonto:"),
                           QRect(8, 36, GruppenBreite - 16, 15));
    auto* groupBox3 =
        Gruppe(tabSheet3, QStringLiteral("Spielzug"), QRect(8, 72, GruppenBreite, 75));
    spielzugLabel_ =
        Beschriftung(groupBox3, QStringLiteral("Spielzug:"), QRect(8, 18, GruppenBreite - 16, 15));
    jahrLabel_ =
        Beschriftung(groupBox3, QStringLiteral("Jahr:"), QRect(8, 36, GruppenBreite - 16, 15));
    jahreszeitLabel_ = Beschriftung(groupBox3, QStringLiteral("Jahreszeit:"),
                                    QRect(8, 54, GruppenBreite - 16, 15));
    auto* groupBox2 =
        Gruppe(tabSheet3, QStringLiteral("Abgabetermin"), QRect(8, 154, GruppenBreite, 41));
    abgabeLabel_ =
        Beschriftung(groupBox2, QStringLiteral("Termin:"), QRect(8, 18, GruppenBreite - 16, 15));
    pageControl1_->addTab(tabSheet3, QStringLiteral("Info"));

    auto* tabSheet4 = new QWidget;
    nachrichtButton_ = Knopf(tabSheet4, QStringLiteral("&Nachrichten"),
                             QStringLiteral("Nachrichten anzeigen"), QRect(8, 8, 121, 25));
    geruechtButton_ = Knopf(tabSheet4, QStringLiteral("&Gerüchte"),
                            QStringLiteral("Gerüchte anzeigen"), QRect(8, 40, 121, 25));
    kulturButton_ = Knopf(tabSheet4, QStringLiteral("K&ultur"), QStringLiteral("Kulturen anzeigen"),
                          QRect(8, 72, 121, 25));
    vertragButton_ = Knopf(tabSheet4, QStringLiteral("&Verträge"),
                           QStringLiteral("Zeige alle Verträge"), QRect(8, 104, 121, 25));
    pageControl1_->addTab(tabSheet4, QStringLiteral("Sonstiges"));

    // The turn editor, the map editing window, the list and viewer windows and the army list
    // that the army search fills are not part of the program yet: their controls stand in the
    // form, disabled, and are connected when their windows arrive.
    const QList<QWidget*> spaeter = {editSpielzugButton_, modMapButton_,      bauwerkButton_,
                                     armeePatternEdit_,   searchArmeeButton_, nachrichtButton_,
                                     geruechtButton_,     kulturButton_,      vertragButton_};
    for (QWidget* w : spaeter) w->setEnabled(false);

    connect(wocheScrBar_, &QScrollBar::valueChanged, this, [this] { WocheScrBarChange(); });
    connect(eigeneCBox_, &QCheckBox::toggled, this, [this] { EigeneCBoxClick(); });
    connect(fremdeCBox_, &QCheckBox::toggled, this, [this] { EigeneCBoxClick(); });
    connect(ergebnisButton_, &QPushButton::clicked, this, [this] { ErgebnisButtonClick(); });
    connect(ereignisBox_, &QListWidget::itemDoubleClicked, this, [this] { EreignisDoubleClick(); });

    // Every key reaches the window's own handler first, whichever control has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    setWindowTitle(QStringLiteral("VelmHelp Reich %1").arg(Akt().programm.EigenesReich));
    UpdateInfo();
}

void TMainWin::UpdateInfo() {
    setWindowTitle(QStringLiteral("VelmHelp Reich %1").arg(Akt().programm.EigenesReich));
    rSchatz_->setText(QStringLiteral("Reichsschatz: ") + ZuQt(HoleWert("SCHATZ")));
    sKonto_->setText(QStringLiteral("Spielerkonto: ") + ZuQt(HoleWert("KONTO")));
    spielzugLabel_->setText(QStringLiteral("Spielzug: ") + ZuQt(HoleWert("SPIELZUG")));
    jahrLabel_->setText(QStringLiteral("Jahr: ") + ZuQt(HoleWert("JAHR")));
    jahreszeitLabel_->setText(QStringLiteral("Jahreszeit: ") + ZuQt(HoleWert("JAHRESZEIT")));
    abgabeLabel_->setText(ZuQt(HoleWert("ABGABE")));
    FuelleEreignisse(Akt().programm.AktWoche);
}

void TMainWin::BringWindowsToFront() {
    // While the map is being edited, its editing window comes to the front; otherwise the army
    // list and the field information; the turn editor in both cases. None of these windows is
    // part of the program yet, so there is nothing to bring forward: each one joins here when
    // it is added to the window table.
}

void TMainWin::FuelleEreignisse(int woche) {
    std::vector<std::string> ereignisse;
    if (!ZeigeEreignisse(woche, ereignisse)) return;
    const QFontMetrics metrik(ereignisBox_->font());
    const auto textBreite = [&metrik](const std::string& text) {
        return metrik.horizontalAdvance(ZuQt(text));
    };
    std::vector<std::string> zeilen;
    for (const std::string& e : ereignisse)
        AddWrapped(zeilen, e, ereignisBox_->width(), textBreite);
    // The list is not drawn while it is filled.
    ereignisBox_->setUpdatesEnabled(false);
    ereignisBox_->clear();
    for (const std::string& z : zeilen) ereignisBox_->addItem(ZuQt(z));
    ereignisBox_->setUpdatesEnabled(true);
}

void TMainWin::WocheScrBarChange() {
    const int woche = wocheScrBar_->value();
    wocheText_->setText(WochenText(woche));
    FuelleEreignisse(woche);
    TMapWin* karte = AlleFenster().karte;
    if (karte) karte->Bild().SetArmeeWoche(woche);
    Akt().programm.AktWoche = woche;
    if (karte && Akt().programm.PStatus != ProgrammStatus::KarteAendern)
        karte->SetMapMode(static_cast<uint8_t>(KartenModus::Ansehen));
    // The army list repeats its last listing here once it is part of the program.
}

void TMainWin::EigeneCBoxClick() {
    const uint8_t flags = (eigeneCBox_->isChecked() ? 1 : 0) | (fremdeCBox_->isChecked() ? 2 : 0);
    if (TMapWin* karte = AlleFenster().karte) karte->Bild().SetArmeeFlags(flags);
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
    // A file in the working directory is named relative to it, as the player knows it; the name
    // goes to the file layer in the file system's encoding.
    QString name = datei;
    const QString relativ = QDir::current().relativeFilePath(datei);
    if (!relativ.startsWith(QStringLiteral("..")) && !QDir::isAbsolutePath(relativ)) name = relativ;
    const bool ausgewertet = LeseErgebnis(QFile::encodeName(name).toStdString());
    UpdateInfo();
    return ausgewertet;
}

void TMainWin::EreignisDoubleClick() {
    QListWidgetItem* eintrag = ereignisBox_->currentItem();
    if (!eintrag || !eintrag->isSelected()) return;
    const auto ziel = EreignisSprung(VonQt(eintrag->text()), Akt().programm.AktWoche);
    TMapWin* karte = AlleFenster().karte;
    if (!ziel || !karte) return;
    karte->MoveMap(ziel->pos);
    // The turn editor looks for the army's order line here once it is part of the program.
    if (ziel->istArmee) karte->SelectArmee(ziel->id);
    karte->SetMarker(ziel->pos);
}

void TMainWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width(), h = height();
    if (w > 140) {
        pageControl1_->resize(w - 17, pageControl1_->height());
        ereignisBox_->resize(w - 41, ereignisBox_->height());
        ergebnisButton_->resize((w - 17) / 2, ergebnisButton_->height());
        modMapButton_->resize((w - 17) / 2, modMapButton_->height());
        const int rechts = w / 2 + 4;
        editSpielzugButton_->setGeometry(rechts, editSpielzugButton_->y(), w - 9 - rechts,
                                         editSpielzugButton_->height());
        bauwerkButton_->setGeometry(rechts, bauwerkButton_->y(), w - 9 - rechts,
                                    bauwerkButton_->height());
        searchArmeeButton_->move(w - 90, searchArmeeButton_->y());
        armeePatternEdit_->resize(w - 105, armeePatternEdit_->height());
        wocheScrBar_->resize(w - 89, wocheScrBar_->height());
        groupBox1_->resize(w - 17, groupBox1_->height());
        // Integer division rounds towards zero, also for widths above the design width.
        fremdeCBox_->move(104 - (RegelBreite - w) / 2, fremdeCBox_->y());
        WocheScrBarChange();
    }
    if (h > 300) {
        pageControl1_->resize(pageControl1_->width(), h - 181);
        ereignisBox_->resize(ereignisBox_->width(), h - 237);
    }
}

void TMainWin::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous()) NimmFensterPlatz(*this, "Main");
}

void TMainWin::closeEvent(QCloseEvent* e) {
    if (endeBestaetigt || ProgrammBeenden()) {
        endeBestaetigt = true;
        e->accept();
        emit geschlossen();
    } else {
        e->ignore();
    }
}

bool TMainWin::eventFilter(QObject* objekt, QEvent* e) {
    // Enter is swallowed and moves the focus on, as TAB does.
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}
