// The turn editor: the orders of the next turn as plain text, with the section at the cursor, the
// live and the full syntax check, the search for an army's order line, the field a line names,
// and saving to the floppy folder. It tells the map and the lists what to show through signals.
#pragma once

#include "app/VelmFenster.h"
#include "orders/SpielzugCheck.h"
#include "orders/SpielzugText.h"
#include "tools/Formular.h"
#include "world/ChgArmee.h"

#include <QTextCursor>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QToolButton;
class SuchDialog;

class TEditWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TEditWin(QWidget* parent = nullptr);

    // The places of the controls: the menu bar, the tool bar row, the text below it.
    static const Formular& Form();

    // Replaces the text by the file's lines (a missing file gives an empty text); the file name
    // and caption become datei, the changed flag is cleared, the cursor goes to the start.
    void LoadSpielzug(const std::string& datei);
    // Stores the text under datei, every line of the text one line of the file. On success the
    // file name and caption become datei and the changed flag is cleared; a failed write has been
    // reported and leaves both as they were. A file whose loading failed is never overwritten.
    // A file changed on the disk since it was loaded or saved here, one the editor never read,
    // and a write-protected one are replaced only after a Yes to a question naming the file; a
    // No leaves the file, the text and the changed flag as they are (false).
    bool SaveSpielzug(const std::string& datei);
    // The section at the cursor.
    Abschnitt GetAbschnitt() const;

    // The text as the rules read it: Windows code page, line breaks CR LF; positions in it.
    std::string Text() const;
    int Position() const;
    void SetzePosition(int crlfPos);
    bool Geaendert() const { return geaendert_; }
    const std::string& DateiName() const { return dateiName_; }

    // The text as the turn file holds it: every line in the DOS code page, ended by CR LF.
    std::string DateiInhalt() const;
    // Orders that an end by a signal kept (Spielzug.wiederherstellen, see Wiederherstellung.h)
    // are offered: on Yes the editor shows them as unsaved changes of "Spielzug" (the first save
    // asks before it replaces that file), and the recovery file is removed once they are saved.
    // On No it stays, to be offered again. True when taken.
    bool WiederherstellungAnbieten();

    // The save question ("Spielzug wurde geändert." / "Speichern?") when the text has unsaved
    // changes; Yes saves the text (false when that save failed). No drops the changes: they are
    // not asked about again, and the editor shows the file as it is again (at its next
    // showing when hidden).
    bool SpeichernFragen();
    // The turn button of the main window: loads "Spielzug" and shows the editor. Unsaved changes
    // are asked about first.
    void SpielzugOeffnen();

    // The menu items' work, for the keyboard, the buttons and the tests.
    void SyntaxcheckAlles();
    void Anzeigen();
    // Writes REICH_ID (unless there) and a copy of the text as SPIELZUG into the floppy folder;
    // the editor's own file stays its file and is saved too when the text has changed.
    void SpeichernFloppy();
    void SpeichernAls();
    void Speichern();
    void Laden();
    void Beenden();
    // The search dialogs' work: the text search from the start; the army search by designation.
    void SucheText(const QString& text, bool grossKlein, bool ganzesWort);
    void SearchArmee(const QString& text);

    // The lines the last full check found faulty (line numbers from 0) and their messages, as
    // they stand marked in the text now.
    std::vector<PruefFehler> Markiert() const;

    // Choosing a file in the open and save dialogs; empty when the user cancels. Tests replace
    // them.
    std::function<QString()> dateiOeffnen, dateiSpeichern;

    // Controls, for the tests.
    QPlainTextEdit* SpielzugEdit() const { return edit_; }
    QLabel* TestLabel() const { return testLabel_; }
    QComboBox* SpielzugCBox() const { return spielzugCBox_; }
    QCheckBox* SyntaxCBox() const { return syntaxCBox_; }
    QToolButton* CloseButton() const { return closeButton_; }
    QToolButton* LoadButton() const { return loadButton_; }
    QToolButton* SaveButton() const { return saveButton_; }
    QToolButton* FindButton() const { return findButton_; }
    QMenuBar* EditMenu() const { return menu_; }
    SuchDialog* FindDialog() const { return findDialog_; }
    SuchDialog* FindArmeeDialog() const { return findArmeeDialog_; }
    // A menu item by its caption (with '&'); null when there is none.
    QAction* Aktion(const QString& text) const;

public slots:
    // Finds the order line of an army in section R or A (only while the window is visible),
    // shows the field of that line and puts the cursor on it. True when found.
    bool FindArmeeZeile(int abschnitt, TArmeeId id);
    // What the army list and the event list ask for: FindArmeeZeile in the section at the cursor.
    void ArmeeZeileSuchen(TArmeeId id);

signals:
    // A line named an army with a position: the map centres on it (unless it is the centre
    // already), selects the army and marks the field.
    void armeeZeigen(TArmeeId id, TPosition pos);
    // A building line named a field: the map centres on it (unless ...) and marks it.
    void feldZeigen(TPosition pos);
    // The army list lists the armies on the field for the week; the field information shows it.
    void armeenAnPosListen(TPosition pos, int woche);
    void feldInfo(TPosition pos);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void MenuAnlegen();
    // Asks before it replaces datei (gelesen: the version last loaded or written there; null:
    // never read here), then writes the text into it and gives the version written. False
    // when refused, declined or failed (reported).
    bool Schreiben(const std::string& datei, const SpielzugFassung* gelesen,
                   SpielzugFassung& geschrieben);
    void Verwerfen();
    void StatusAktualisieren();
    void KeyUp();
    void ChangeSpielzugCBox(int index);
    void SetChangeFlag(int pos, int entfernt, int eingefuegt);
    void SyntaxUmschalten(bool an);
    void Zeilenumbruch(bool an);
    void Ueber();
    void ZeigeZiel(Abschnitt abschnitt, const std::string& zeile);
    void MarkenZeichnen();
    void SichtbareMarkenPruefen();
    std::pair<int, int> SichtbareZeilen() const; // first and last line (block) in view
    void DokumentVerbinden();
    void Titel();
    std::string LfText() const;
    // Positions of the control <-> positions that count a line break as CR LF, from the
    // document's blocks (without reading the text).
    int CrLfPos(int lfPos) const;
    int LfPos(int crlfPos) const;
    // The line that holds a position of the control ("" beyond the text's end).
    std::string ZeileBei(int lfPos) const;

    QMenuBar* menu_ = nullptr;
    QPlainTextEdit* edit_ = nullptr;
    QLabel* testLabel_ = nullptr;
    QComboBox* spielzugCBox_ = nullptr;
    QCheckBox* syntaxCBox_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QToolButton* loadButton_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QToolButton* findButton_ = nullptr;
    QAction* syntaxAktion_ = nullptr;
    QAction* umbruchAktion_ = nullptr;
    QAction* armeeSuchenAktion_ = nullptr;
    SuchDialog* findDialog_ = nullptr;
    SuchDialog* findArmeeDialog_ = nullptr;

    std::string dateiName_ = "Spielzug";
    std::string ungelesen_; // a file whose loading failed: it is not overwritten
    // The version of the file dateiName_ as it was loaded or saved here (geladen_: there is one).
    SpielzugFassung fassung_;
    bool geladen_ = false;
    std::string wiederherstellung_; // the recovery file whose orders the text holds
    MarkenTabelle abschnittMarken_; // the first marker of each section, in control positions
    bool geaendert_ = false;
    bool verworfen_ = false; // changes were dropped: the text is to show the file again
    // The floppy copy last written and its version then.
    std::string diskette_;
    SpielzugFassung disketteFassung_;
    bool laedt_ = false;                     // replacing the whole text is no change by the player
    std::pair<int, int> gezeichnet_{-1, -1}; // the lines whose marks are drawn
    int gezeichnetZeilen_ = 0;               // of a text of this many lines
    std::array<int, AbschnittAnzahl> lesezeichen_{};
    int gemerktPos_ = 0; // a position of the control
    Abschnitt gemerktAbschnitt_ = Abschnitt::Unbekannt;

    // A faulty line of the last full check: a cursor at its start (it follows edits above it).
    struct Marke {
        QTextCursor zeile;
        std::string meldung;
    };
    std::vector<Marke> marken_;
};
