// The turn editor: the orders of the next turn as plain text, with the section at the cursor, the
// live and the full syntax check, the search for an army's order line, the field a line names,
// and saving to the floppy folder.
#include "orders/TEditWin.h"

#include "app/Programm.h"
#include "app/Sitzung.h"
#include "app/Wiederherstellung.h"
#include "orders/SpielzugText.h"
#include "orders/SuchDialog.h"
#include "tools/QtText.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <unistd.h>

namespace {
// The tint of a line that the full check found faulty.
const QColor FehlerFarbe(255, 214, 214);

QToolButton* Knopf(QWidget* eltern, const char* name, const QString& text, const QString& hinweis) {
    auto* k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setText(text);
    k->setToolTip(hinweis);
    k->setToolButtonStyle(Qt::ToolButtonTextOnly);
    k->setFocusPolicy(Qt::TabFocus);
    return k;
}

bool IstTaste(const QKeyEvent* k, int taste) {
    return k->key() == taste && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

std::string DateiNameVon(const QString& name) {
    return QFile::encodeName(name).toStdString();
}
} // namespace

const Formular& TEditWin::Form() {
    // The menu bar on top, the tool bar row below it, the text filling the rest down to the
    // status line.
    static const Formular form{{640, 420},
                               {560, 160},
                               {
                                   {"EditMenu", Bei(0), Bei(0), VorRand(0), Bei(24)},
                                   {"CloseButton", Bei(4), Bei(27), Bei(74), Bei(52)},
                                   {"LoadButton", Bei(76), Bei(27), Bei(146), Bei(52)},
                                   {"SaveButton", Bei(148), Bei(27), Bei(228), Bei(52)},
                                   {"FindButton", Bei(230), Bei(27), Bei(300), Bei(52)},
                                   {"SpielzugCBox", Bei(308), Bei(28), Bei(448), Bei(51)},
                                   {"SyntaxCBox", Bei(456), Bei(29), Bei(556), Bei(50)},
                                   {"SpielzugEdit", Bei(0), Bei(55), VorRand(0), VorRand(22)},
                                   {"TestLabel", Bei(4), VorRand(20), VorRand(4), VorRand(2)},
                               }};
    return form;
}

TEditWin::TEditWin(QWidget* parent) : VelmFenster(FensterArt::Edit, parent) {
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    lesezeichen_.fill(-1);

    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("EditMenu"));
    menu_->setNativeMenuBar(false);

    closeButton_ =
        Knopf(this, "CloseButton", QStringLiteral("Be&enden"), QStringLiteral("Fenster schließen"));
    loadButton_ =
        Knopf(this, "LoadButton", QStringLiteral("&Laden"), QStringLiteral("Spielzug laden"));
    saveButton_ = Knopf(this, "SaveButton", QStringLiteral("&Speichern"),
                        QStringLiteral("Spielzug speichern"));
    findButton_ =
        Knopf(this, "FindButton", QStringLiteral("&Finden"), QStringLiteral("Text suchen"));

    spielzugCBox_ = new QComboBox(this);
    spielzugCBox_->setObjectName(QStringLiteral("SpielzugCBox"));
    spielzugCBox_->setToolTip(QStringLiteral("Spielzugabschnitt"));
    for (int i = 0; i < AbschnittAnzahl; ++i)
        spielzugCBox_->addItem(ZuQt(AbschnittName(AbschnittMitIndex(i))));
    spielzugCBox_->setCurrentIndex(Index(Abschnitt::Unbekannt));

    syntaxCBox_ = new QCheckBox(QStringLiteral("Synta&xcheck"), this);
    syntaxCBox_->setObjectName(QStringLiteral("SyntaxCBox"));

    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("SpielzugEdit"));
    QFont schrift(QStringLiteral("Liberation Mono"));
    schrift.setStyleHint(QFont::Monospace);
    schrift.setPixelSize(12);
    edit_->setFont(schrift);
    QPalette farben = edit_->palette();
    farben.setColor(QPalette::Text, Qt::black);
    // The selection stays visible when the text loses the focus.
    farben.setColor(QPalette::Inactive, QPalette::Highlight,
                    farben.color(QPalette::Active, QPalette::Highlight));
    farben.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    farben.color(QPalette::Active, QPalette::HighlightedText));
    edit_->setPalette(farben);
    edit_->setTabChangesFocus(false);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->installEventFilter(this);
    edit_->viewport()->installEventFilter(this);

    testLabel_ = new QLabel(this);
    testLabel_->setObjectName(QStringLiteral("TestLabel"));

    findDialog_ = new SuchDialog(true, QStringLiteral("Suchen"), this);
    findArmeeDialog_ = new SuchDialog(false, QStringLiteral("Armee suchen"), this);

    MenuAnlegen();
    Zeilenumbruch(true);
    FormularEinrichten(*this, Form());
    setTabOrder(edit_, closeButton_);
    setTabOrder(closeButton_, loadButton_);
    setTabOrder(loadButton_, saveButton_);
    setTabOrder(saveButton_, findButton_);
    setTabOrder(findButton_, spielzugCBox_);
    setTabOrder(spielzugCBox_, syntaxCBox_);

    connect(closeButton_, &QToolButton::clicked, this, [this] { Beenden(); });
    connect(loadButton_, &QToolButton::clicked, this, [this] { Laden(); });
    connect(saveButton_, &QToolButton::clicked, this, [this] { SpeichernAls(); });
    connect(findButton_, &QToolButton::clicked, this, [this] { findDialog_->Oeffnen(); });
    connect(spielzugCBox_, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { ChangeSpielzugCBox(i); });
    connect(syntaxCBox_, &QCheckBox::clicked, this, [this](bool an) {
        syntaxAktion_->setChecked(an);
        edit_->setFocus();
    });
    DokumentVerbinden();
    // The marks of the full check are drawn for the lines in view only: what comes into view
    // by scrolling, resizing or editing gets its marks then.
    connect(edit_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { SichtbareMarkenPruefen(); });
    connect(edit_, &QPlainTextEdit::updateRequest, this, [this] { SichtbareMarkenPruefen(); });
    connect(findDialog_, &SuchDialog::suchen, this,
            [this](const QString& t, bool gross, bool wort) { SucheText(t, gross, wort); });
    connect(findArmeeDialog_, &SuchDialog::suchen, this,
            [this](const QString& t, bool, bool) { SearchArmee(t); });

    Titel();
    StatusAktualisieren();
}

void TEditWin::DokumentVerbinden() {
    connect(edit_->document(), &QTextDocument::contentsChange, this,
            [this](int pos, int entfernt, int eingefuegt) {
                SetChangeFlag(pos, entfernt, eingefuegt);
            });
}

void TEditWin::MenuAnlegen() {
    auto eintrag = [this](QMenu* m, const QString& text, const QKeySequence& taste, auto tun) {
        QAction* a = m->addAction(text);
        if (!taste.isEmpty()) a->setShortcut(taste);
        connect(a, &QAction::triggered, this, tun);
        return a;
    };
    QMenu* datei = menu_->addMenu(QStringLiteral("&Datei"));
    eintrag(datei, QStringLiteral("&Laden"), QKeySequence(Qt::CTRL | Qt::Key_O),
            [this] { Laden(); });
    eintrag(datei, QStringLiteral("Speichern &als"), {}, [this] { SpeichernAls(); });
    eintrag(datei, QStringLiteral("Speichern &Floppy"), {}, [this] { SpeichernFloppy(); });
    QAction* speichern = eintrag(datei, QStringLiteral("&Speichern"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Speichern(); });
    datei->setDefaultAction(speichern);
    eintrag(datei, QStringLiteral("&Beenden"), {}, [this] { Beenden(); });

    QMenu* bearbeiten = menu_->addMenu(QStringLiteral("&Bearbeiten"));
    QAction* kopieren = eintrag(bearbeiten, QStringLiteral("&Kopieren"),
                                QKeySequence(Qt::CTRL | Qt::Key_C), [this] { edit_->copy(); });
    QAction* ausschneiden = eintrag(bearbeiten, QStringLiteral("&Ausschneiden"),
                                    QKeySequence(Qt::CTRL | Qt::Key_X), [this] { edit_->cut(); });
    eintrag(bearbeiten, QStringLiteral("&Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V),
            [this] { edit_->paste(); });
    QAction* loeschen =
        eintrag(bearbeiten, QStringLiteral("&Löschen"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                [this] { edit_->textCursor().removeSelectedText(); });
    eintrag(bearbeiten, QStringLiteral("Alles &markieren"), {}, [this] { edit_->selectAll(); });
    umbruchAktion_ = eintrag(bearbeiten, QStringLiteral("&Zeilenumbruch"), {},
                             [this](bool an) { Zeilenumbruch(an); });
    umbruchAktion_->setCheckable(true);
    umbruchAktion_->setChecked(true);
    syntaxAktion_ = eintrag(bearbeiten, QStringLiteral("Synta&xcheck"), {},
                            [this](bool an) { syntaxCBox_->setChecked(an); });
    syntaxAktion_->setCheckable(true);
    eintrag(bearbeiten, QStringLiteral("S&yntaxcheck Alles"), {}, [this] { SyntaxcheckAlles(); });
    for (QAction* a : {kopieren, ausschneiden, loeschen}) {
        a->setEnabled(false);
        connect(edit_, &QPlainTextEdit::copyAvailable, a, &QAction::setEnabled);
    }

    QMenu* suchen = menu_->addMenu(QStringLiteral("&Suchen"));
    eintrag(suchen, QStringLiteral("&Finden"), QKeySequence(Qt::CTRL | Qt::Key_F),
            [this] { findDialog_->Oeffnen(); });
    armeeSuchenAktion_ =
        eintrag(suchen, QStringLiteral("Armee suchen"), QKeySequence(Qt::CTRL | Qt::Key_A),
                [this] { findArmeeDialog_->Oeffnen(); });

    QMenu* position = menu_->addMenu(QStringLiteral("&Position"));
    eintrag(position, QStringLiteral("&Anzeigen"), QKeySequence(Qt::CTRL | Qt::Key_P),
            [this] { Anzeigen(); });

    QMenu* hilfe = menu_->addMenu(QStringLiteral("&Hilfe"));
    hilfe->addAction(QStringLiteral("&Hilfe"))->setEnabled(false);
    eintrag(hilfe, QStringLiteral("&Über..."), {}, [this] { Ueber(); });
}

QAction* TEditWin::Aktion(const QString& text) const {
    for (QAction* m : menu_->actions()) {
        if (!m->menu()) continue;
        for (QAction* a : m->menu()->actions())
            if (a->text() == text) return a;
    }
    return nullptr;
}

// ---- text and positions -----------------------------------------------------------------------

std::string TEditWin::LfText() const {
    // The raw text keeps non-breaking blanks (the plain text would turn them into blanks); its
    // block separators are the line breaks.
    QString roh = edit_->document()->toRawText();
    roh.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    roh.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return VonQtGenau(roh);
}

std::string TEditWin::Text() const {
    return MitCrLf(LfText());
}

int TEditWin::CrLfPos(int lfPos) const {
    const QTextDocument* doc = edit_->document();
    const int p = std::clamp(lfPos, 0, doc->characterCount() - 1);
    return p + doc->findBlock(p).blockNumber();
}

int TEditWin::LfPos(int crlfPos) const {
    // The line k whose start, counted with CR LF (its start plus k), is the last at or before
    // the position: the position less k is the control's (its CR is the line's end, its LF
    // the next line's start, as VonCrLf counts them).
    const QTextDocument* doc = edit_->document();
    if (crlfPos <= 0) return 0;
    int unten = 0, oben = doc->blockCount() - 1;
    while (unten < oben) {
        const int mitte = unten + (oben - unten + 1) / 2;
        if (doc->findBlockByNumber(mitte).position() + mitte <= crlfPos)
            unten = mitte;
        else
            oben = mitte - 1;
    }
    return std::min(crlfPos - unten, doc->characterCount() - 1);
}

std::string TEditWin::ZeileBei(int lfPos) const {
    const QTextDocument* doc = edit_->document();
    if (lfPos < 0 || lfPos > doc->characterCount() - 1) return std::string();
    return VonQtGenau(doc->findBlock(lfPos).text());
}

int TEditWin::Position() const {
    return CrLfPos(edit_->textCursor().position());
}

void TEditWin::SetzePosition(int crlfPos) {
    QTextCursor c = edit_->textCursor();
    c.setPosition(LfPos(crlfPos));
    edit_->setTextCursor(c);
}

Abschnitt TEditWin::GetAbschnitt() const {
    return abschnittMarken_.Bei(edit_->textCursor().position());
}

void TEditWin::Titel() {
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(dateiName_)));
}

void TEditWin::StatusAktualisieren() {
    // From the document's counts: the status follows every key, and reading the whole text
    // for it would cost a large text's length at each.
    const QTextDocument* doc = edit_->document();
    const int zeichen = doc->characterCount() - 1; // without the end of the last line
    const int bloecke = doc->blockCount();
    const int zeilen = zeichen == 0 ? 0 : bloecke;
    testLabel_->setText(QStringLiteral("Zeilen: %1 Pos: %2/%3")
                            .arg(zeilen)
                            .arg(Position())
                            .arg(static_cast<qlonglong>(zeichen) + bloecke - 1));
    const Abschnitt a = GetAbschnitt();
    spielzugCBox_->setCurrentIndex(Index(a));
    armeeSuchenAktion_->setEnabled(a == Abschnitt::Ruestung || a == Abschnitt::Armeen);
}

// ---- loading and saving -----------------------------------------------------------------------

void TEditWin::LoadSpielzug(const std::string& datei) {
    std::string lf;
    SpielzugFassung fassung;
    const bool gelesen = LadeSpielzugText(datei, lf, fassung);
    // The marks go first: every cursor of the document follows each insertion of the new text.
    marken_.clear();
    MarkenZeichnen();
    // The text goes into a new document: filling the old one would also move every text cursor
    // the old one ever had (a full check leaves one a faulty line), at every line inserted.
    QTextDocument* alt = edit_->document();
    // A document the control made is deleted by it when replaced; the ones made here are
    // deleted here.
    const bool altIstEigenes = alt->parent() == edit_;
    auto* neu = new QTextDocument(edit_);
    neu->setDocumentLayout(new QPlainTextDocumentLayout(neu));
    neu->setDefaultFont(alt->defaultFont());
    neu->setDefaultTextOption(alt->defaultTextOption());
    neu->setDocumentMargin(alt->documentMargin());
    abschnittMarken_.Setzen(lf);
    {
        QString text = ZuQtGenau(lf);
        std::string().swap(lf);
        neu->setPlainText(text);
    }
    laedt_ = true;
    edit_->setDocument(neu);
    laedt_ = false;
    if (altIstEigenes) delete alt;
    DokumentVerbinden();
    ungelesen_ = gelesen ? std::string() : datei;
    verworfen_ = false;
    fassung_ = fassung;
    geladen_ = gelesen;
    wiederherstellung_.clear();
    dateiName_ = datei;
    geaendert_ = false;
    lesezeichen_.fill(-1);
    Titel();
    SetzePosition(0);
    gemerktPos_ = 0;
    StatusAktualisieren();
}

bool TEditWin::Schreiben(const std::string& datei, const SpielzugFassung* gelesen,
                         SpielzugFassung& geschrieben) {
    if (SchreibenAbgelehnt("Den Spielzug speichern")) return false;
    if (!ungelesen_.empty() && datei == ungelesen_) {
        ErrorBox(W("Die Datei ") + datei +
                 W(" konnte nicht gelesen werden und wird nicht überschrieben!"));
        return false;
    }
    // A file that is not the version seen here, or is write-protected, is asked about first.
    for (const std::string& frage : FragenVorDemSpeichern(datei, gelesen))
        if (!Akt().ui->FrageJaNein(frage, true)) return false;
    // The lines of the document are the lines of the text, however word wrap shows them.
    if (!SpeichereSpielzug(ZeilenVon(LfText()), datei)) return false;
    geschrieben = FassungVon(datei);
    return true;
}

bool TEditWin::SaveSpielzug(const std::string& datei) {
    SpielzugFassung geschrieben;
    if (!Schreiben(datei, geladen_ && datei == dateiName_ ? &fassung_ : nullptr, geschrieben))
        return false;
    fassung_ = geschrieben;
    geladen_ = true;
    dateiName_ = datei;
    verworfen_ = false;
    // Recovered orders that are saved now need their recovery no longer.
    if (!wiederherstellung_.empty()) {
        ::unlink(wiederherstellung_.c_str());
        wiederherstellung_.clear();
    }
    geaendert_ = false;
    Titel();
    return true;
}

std::string TEditWin::DateiInhalt() const {
    std::string inhalt;
    for (const std::string& zeile : ZeilenVon(LfText())) inhalt += SpielzugNachDos(zeile) + "\r\n";
    return inhalt;
}

bool TEditWin::WiederherstellungAnbieten() {
    const std::string name = GefundeneWiederherstellung(SpielzugWiederherstellen);
    if (name.empty()) return false;
    if (!Akt().ui->FrageJaNein(
            W("Beim letzten Ende des Programms durch ein Signal des Systems (oder bei einem "
              "abgebrochenen Speichern) waren Befehle nicht gespeichert. Sie wurden in ") +
            name +
            W(" aufbewahrt.\rSollen sie jetzt in den Spielzug-Editor geladen werden? Die Datei "
              "Spielzug wird erst beim Speichern (nach einer Frage) ersetzt, ") +
            name +
            W(" danach entfernt. Bei Nein bleibt die Datei liegen und wird beim nächsten Start "
              "wieder angeboten.")))
        return false;
    if (!SpeichernFragen()) return false;
    LoadSpielzug(name);
    if (!ungelesen_.empty()) return false; // said why; the file stays
    // The recovered text stands for unsaved changes of the turn file; which version of it they
    // were made on is not known, so replacing the file is asked about once.
    dateiName_ = "Spielzug";
    geladen_ = false;
    geaendert_ = true;
    wiederherstellung_ = name;
    Titel();
    show();
    raise();
    activateWindow();
    return true;
}

bool TEditWin::SpeichernFragen() {
    if (!geaendert_) return true;
    if (Akt().ui->FrageJaNein(W("Spielzug wurde geändert.") + "\rSpeichern?"))
        return SaveSpielzug(dateiName_);
    Verwerfen();
    return true;
}

void TEditWin::Verwerfen() {
    // The changes are dropped: not asked about again, never saved, and the text shows the file
    // as it is. A hidden editor loads it when it is shown next; a visible one once the work
    // that asked is done (which mostly loads a file anyway).
    geaendert_ = false;
    verworfen_ = true;
    if (!isVisible()) return;
    QTimer::singleShot(0, this, [this] {
        if (verworfen_ && !geaendert_ && isVisible()) LoadSpielzug(dateiName_);
    });
}

void TEditWin::SpielzugOeffnen() {
    // The file replaces the text; unsaved changes are not dropped without a question.
    if (!SpeichernFragen()) return;
    LoadSpielzug("Spielzug");
    show();
    raise();
    activateWindow();
}

void TEditWin::Laden() {
    if (!SpeichernFragen()) return;
    const QString name = dateiOeffnen
                             ? dateiOeffnen()
                             : QFileDialog::getOpenFileName(this, QStringLiteral("Spielzug laden"));
    if (!name.isEmpty()) LoadSpielzug(DateiNameVon(name));
    edit_->setFocus();
}

void TEditWin::SpeichernAls() {
    const QString name =
        dateiSpeichern
            ? dateiSpeichern()
            : QFileDialog::getSaveFileName(this, QStringLiteral("Spielzug speichern"),
                                           QFile::decodeName(QByteArray::fromStdString(dateiName_)),
                                           QString(), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty()) SaveSpielzug(DateiNameVon(name));
    edit_->setFocus();
}

void TEditWin::Speichern() {
    SaveSpielzug(dateiName_);
}

void TEditWin::SpeichernFloppy() {
    const std::string ordner = DiskettenOrdner();
    // A missing or write-protected floppy has been reported once; the turn stays unsaved.
    if (const std::string fehler = DiskettenOrdnerFehler(ordner); !fehler.empty()) {
        ErrorBox(fehler);
        return;
    }
    if (!SchreibeReichId(ordner)) return;
    const std::string datei = ordner + "/SPIELZUG";
    if (datei == dateiName_) {
        SaveSpielzug(datei);
        return;
    }
    // The floppy gets a copy for mailing; the editor stays on its own file, which is saved as
    // well when changed, so that the next save and the next loading meet the same orders.
    SpielzugFassung geschrieben;
    if (!Schreiben(datei, datei == diskette_ ? &disketteFassung_ : nullptr, geschrieben)) return;
    diskette_ = datei;
    disketteFassung_ = geschrieben;
    if (geaendert_) SaveSpielzug(dateiName_);
}

void TEditWin::Beenden() {
    close();
}

// ---- checks -----------------------------------------------------------------------------------

void TEditWin::KeyUp() {
    StatusAktualisieren();
    // Only the line the cursor left is read and checked, never the whole text.
    const QTextDocument* doc = edit_->document();
    const int ende = doc->characterCount() - 1;
    const int neu = edit_->textCursor().position();
    const int von = std::clamp(std::min(gemerktPos_, neu), 0, ende);
    const int bis = std::clamp(std::max(gemerktPos_, neu), 0, ende);
    if (doc->findBlock(von).blockNumber() != doc->findBlock(bis).blockNumber()) {
        bool fehler = false;
        std::string meldung;
        if (syntaxCBox_->isChecked() &&
            !CheckSpielzugZeile(gemerktAbschnitt_, ZeileBei(gemerktPos_), meldung)) {
            QTextCursor c = edit_->textCursor();
            c.setPosition(std::clamp(gemerktPos_, 0, ende));
            edit_->setTextCursor(c);
            testLabel_->setText(ZuQt(FehlerText(meldung)));
            fehler = true;
        }
        gemerktAbschnitt_ = abschnittMarken_.Bei(fehler ? gemerktPos_ : neu);
    }
    gemerktPos_ = edit_->textCursor().position();
}

void TEditWin::SyntaxcheckAlles() {
    const std::vector<PruefFehler> fehler = PruefeSpielzugAlle(ZeilenVon(LfText()));
    marken_.clear();
    for (const PruefFehler& f : fehler) {
        const QTextBlock block = edit_->document()->findBlockByNumber(f.zeile);
        if (block.isValid()) marken_.push_back({QTextCursor(block), f.meldung});
    }
    MarkenZeichnen();
    if (fehler.empty()) {
        StatusAktualisieren();
    } else {
        const PruefFehler& erster = fehler.front();
        QTextCursor c(edit_->document()->findBlockByNumber(erster.zeile));
        edit_->setTextCursor(c);
        StatusAktualisieren();
        testLabel_->setText(ZuQt(FehlerText(erster.meldung)) +
                            QStringLiteral("   Fehlerhafte Zeilen: %1").arg(fehler.size()));
        Akt().ui->Meldung(FehlerInZeileText(erster.zeile, erster.meldung));
    }
    edit_->setFocus();
}

std::pair<int, int> TEditWin::SichtbareZeilen() const {
    const int oben = edit_->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int unten =
        edit_->cursorForPosition(QPoint(0, edit_->viewport()->height())).blockNumber();
    return {oben, unten};
}

void TEditWin::SichtbareMarkenPruefen() {
    // Lines put in or taken out move the marks against the view as well.
    if (marken_.empty() ||
        (SichtbareZeilen() == gezeichnet_ && edit_->blockCount() == gezeichnetZeilen_))
        return;
    MarkenZeichnen();
}

void TEditWin::MarkenZeichnen() {
    // Every drawn mark costs the layout of its line, and a full check may mark thousands: only
    // the lines in view are tinted (SichtbareMarkenPruefen follows the view).
    QList<QTextEdit::ExtraSelection> auswahl;
    gezeichnet_ = marken_.empty() ? std::pair<int, int>(-1, -1) : SichtbareZeilen();
    gezeichnetZeilen_ = edit_->blockCount();
    for (const Marke& m : marken_) {
        const int zeile = m.zeile.blockNumber();
        if (zeile < gezeichnet_.first || zeile > gezeichnet_.second) continue;
        QTextEdit::ExtraSelection s;
        s.cursor = m.zeile;
        s.cursor.clearSelection();
        s.format.setBackground(FehlerFarbe);
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        auswahl.append(s);
    }
    if (auswahl.isEmpty() && edit_->extraSelections().isEmpty()) return;
    edit_->setExtraSelections(auswahl);
}

std::vector<PruefFehler> TEditWin::Markiert() const {
    std::vector<PruefFehler> z;
    for (const Marke& m : marken_) z.push_back({m.zeile.blockNumber(), m.meldung});
    return z;
}

void TEditWin::SetChangeFlag(int pos, int entfernt, int eingefuegt) {
    QTextDocument* doc = edit_->document();
    abschnittMarken_.Aendern(
        pos, entfernt, eingefuegt,
        [doc](int von, int bis) {
            const int ende = doc->characterCount() - 1;
            QTextCursor c(doc);
            c.setPosition(std::clamp(von, 0, ende));
            c.setPosition(std::clamp(bis, 0, ende), QTextCursor::KeepAnchor);
            return VonQtGenau(c.selectedText());
        },
        [doc](char buchstabe, int ab) {
            const QTextCursor c =
                doc->find(QStringLiteral("$") + QLatin1Char(buchstabe), std::max(0, ab));
            return c.isNull() ? -1 : c.selectionStart();
        });
    if (laedt_) return;
    geaendert_ = true;
    if (std::any_of(lesezeichen_.begin(), lesezeichen_.end(), [](int l) { return l >= 0; })) {
        const int cursor = Position();
        for (int& l : lesezeichen_)
            if (l > cursor) l = -1;
    }
    // An edited line loses its mark: every line from the change's start to its end.
    if (marken_.empty()) return;
    const int von = doc->findBlock(pos).blockNumber();
    const int bis = doc->findBlock(pos + eingefuegt).blockNumber();
    const auto alt = marken_.size();
    marken_.erase(std::remove_if(marken_.begin(), marken_.end(),
                                 [&](const Marke& m) {
                                     const int n = m.zeile.blockNumber();
                                     return n >= von && (n <= bis || bis < 0);
                                 }),
                  marken_.end());
    if (marken_.size() != alt) MarkenZeichnen();
}

// ---- sections, searches and positions ---------------------------------------------------------

void TEditWin::ChangeSpielzugCBox(int index) {
    const Abschnitt ziel = AbschnittMitIndex(index);
    int pos = lesezeichen_[static_cast<size_t>(Index(ziel))];
    if (pos < 0 && abschnittMarken_.Erste(ziel) >= 0) pos = CrLfPos(abschnittMarken_.Erste(ziel));
    if (pos >= 0) {
        lesezeichen_[static_cast<size_t>(Index(GetAbschnitt()))] = Position();
        SetzePosition(pos);
    }
    // Without a target the list shows the section at the cursor again.
    StatusAktualisieren();
    edit_->setFocus();
}

void TEditWin::ZeigeZiel(Abschnitt abschnitt, const std::string& zeile) {
    const int woche = Akt().programm.AktWoche;
    const auto ziel = PositionDerZeile(abschnitt, zeile, woche);
    if (!ziel) return;
    emit armeenAnPosListen(ziel->pos, woche);
    emit feldInfo(ziel->pos);
    if (ziel->istArmee)
        emit armeeZeigen(ziel->id, ziel->pos);
    else
        emit feldZeigen(ziel->pos);
}

void TEditWin::Anzeigen() {
    const int pos = edit_->textCursor().position();
    ZeigeZiel(abschnittMarken_.Bei(pos), ZeileBei(pos));
    edit_->setFocus();
}

bool TEditWin::FindArmeeZeile(int abschnitt, TArmeeId id) {
    if (!isVisible()) return false;
    const std::string text = Text();
    const int pos = FindeArmeeZeile(text, AbschnittMitIndex(abschnitt), id);
    if (pos < 0) return false;
    ZeigeZiel(Abschnitt::Ruestung, ZeileBeiPosition(text, pos));
    SetzePosition(pos);
    StatusAktualisieren();
    edit_->setFocus();
    return true;
}

void TEditWin::ArmeeZeileSuchen(TArmeeId id) {
    FindArmeeZeile(Index(GetAbschnitt()), id);
}

void TEditWin::SearchArmee(const QString& text) {
    std::string s = VonQt(text);
    bool err = false;
    TArmeeId id;
    ReadArmeeId(s, err, id);
    if (err) return; // the dialog stays open for a designation that reads
    const Abschnitt a = GetAbschnitt();
    bool gefunden = FindArmeeZeile(Index(a), id);
    if (!gefunden && a == Abschnitt::Ruestung)
        gefunden = FindArmeeZeile(Index(Abschnitt::Armeen), id);
    findArmeeDialog_->close();
    if (!gefunden) Akt().ui->Meldung("Armee " + ArmeeIdText(id) + " nicht gefunden!");
    edit_->setFocus();
}

void TEditWin::SucheText(const QString& text, bool grossKlein, bool ganzesWort) {
    const int pos = ::SucheText(Text(), VonQtGenau(text), 0, grossKlein, ganzesWort);
    if (pos >= 0) SetzePosition(pos);
    findDialog_->close();
    edit_->setFocus();
}

// ---- switches and boxes -----------------------------------------------------------------------

void TEditWin::Zeilenumbruch(bool an) {
    umbruchAktion_->setChecked(an);
    edit_->setLineWrapMode(an ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit_->setHorizontalScrollBarPolicy(an ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

void TEditWin::Ueber() {
    Akt().ui->Meldung(W("Velmoria Hilfsprogramm\r\rDer Spielzug-Editor prüft die Befehle des "
                        "nächsten Zuges.\rFür die Spieler von Velmoria."));
}

// ---- window events ----------------------------------------------------------------------------

void TEditWin::showEvent(QShowEvent* e) {
    VelmFenster::showEvent(e);
    // Changes dropped while the window was hidden: it shows the file as it is.
    if (verworfen_) LoadSpielzug(dateiName_);
    lesezeichen_.fill(-1);
    StatusAktualisieren();
    edit_->setFocus();
    gemerktPos_ = Position();
    gemerktAbschnitt_ = Abschnitt::Unbekannt;
    syntaxCBox_->setChecked(false);
    syntaxAktion_->setChecked(false);
}

void TEditWin::closeEvent(QCloseEvent* e) {
    // A failed save keeps the window open with the text.
    if (SpeichernFragen())
        e->accept();
    else
        e->ignore();
}

void TEditWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormularAnwenden(*this, Form(), e->size());
}

bool TEditWin::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == edit_) {
        if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
            // Ctrl+A searches an army and Ctrl+Del deletes the selection: the text's own meanings
            // of these keys (select all, delete to the word's end) give way to the menu.
            const auto* k = static_cast<QKeyEvent*>(e);
            if (IstTaste(k, Qt::Key_A) || IstTaste(k, Qt::Key_Delete)) {
                e->ignore();
                return true;
            }
        } else if (e->type() == QEvent::KeyRelease) {
            KeyUp();
        }
    } else if (objekt == edit_->viewport() && e->type() == QEvent::ToolTip) {
        const auto* h = static_cast<QHelpEvent*>(e);
        const QTextBlock block = edit_->cursorForPosition(h->pos()).block();
        for (const Marke& m : marken_)
            if (m.zeile.block() == block) {
                QToolTip::showText(h->globalPos(), ZuQt(FehlerText(m.meldung)), edit_->viewport());
                return true;
            }
        QToolTip::hideText();
        return true;
    }
    return VelmFenster::eventFilter(objekt, e);
}
