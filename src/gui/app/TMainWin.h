// The main window: week selector, own/foreign armies, result evaluation, the event list of the
// week, the key facts of the last result, the army search and the buttons to the other windows.
// It tells what happened through its signals; the windows that care are connected to them.
#pragma once

#include "app/VelmFenster.h"
#include "tools/Formular.h"
#include "world/ChgArmee.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTimer;
class ZeilenListe;

class TMainWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TMainWin(QWidget* parent = nullptr);

    // The places of the controls and how they follow the window's size.
    static const Formular& Form();
    // From this inner width on the width rules apply and a resize runs the week change; from
    // this inner height on the height rules apply.
    static constexpr int RegelBreite = 141, RegelHoehe = 301;

    void UpdateInfo();
    // Another world, or the world of an earlier turn, has been loaded: the week goes to the end
    // and the labels and the event list show that world; without its store the list is empty.
    void WeltNeuZeigen();
    // The week selector; setting another position runs the week change.
    QScrollBar* WocheScrBar() const { return wocheScrBar_; }
    ZeilenListe* EreignisBox() const { return ereignisBox_; }
    // Whether every event of the week shown is in the list (a very large week is wrapped in
    // slices of time from the message loop).
    bool EreignisseVollstaendig() const;
    // Evaluates a result file (what the button does after its open dialog); false when it could
    // not be evaluated (the message has been shown).
    bool Auswerten(const QString& datei);
    // The open dialog of "Ergebnis &auswerten", configured but not shown.
    static QFileDialog* ErgebnisDialog(QWidget* eltern);
    // Asks for the result file; empty when the user cancels. Tests replace it.
    std::function<QString()> dateiWaehlen;

    // "&Welt öffnen...": asks for a world folder; empty when the user cancels. Tests replace it.
    std::function<QString()> ordnerWaehlen;

    // The exit query asked when the window is closed; true lets it close. Without one the
    // window closes.
    std::function<bool()> beendenFrage;

    // Before an evaluation: false when it is not to run (unsaved map edits, kept by the player).
    std::function<bool()> vorAuswertung;
    // The unsaved map edits an undo of the evaluation would drop, named; empty when none.
    std::function<std::string()> ungespeicherteKarte;

    // Controls, for the tests.
    QLabel* WocheText() const { return wocheText_; }
    QCheckBox* EigeneCBox() const { return eigeneCBox_; }
    QCheckBox* FremdeCBox() const { return fremdeCBox_; }
    QCheckBox* RouteCBox() const { return routeCBox_; }
    QGroupBox* GroupBox1() const { return groupBox1_; }
    QPushButton* ErgebnisButton() const { return ergebnisButton_; }
    QPushButton* EditSpielzugButton() const { return editSpielzugButton_; }
    QPushButton* ModMapButton() const { return modMapButton_; }
    QPushButton* BauwerkButton() const { return bauwerkButton_; }
    QLineEdit* ArmeePatternEdit() const { return armeePatternEdit_; }
    QPushButton* SearchArmeeButton() const { return searchArmeeButton_; }
    QLabel* RSchatz() const { return rSchatz_; }
    QLabel* SKonto() const { return sKonto_; }
    QLabel* SpielzugLabel() const { return spielzugLabel_; }
    QLabel* JahrLabel() const { return jahrLabel_; }
    QLabel* JahreszeitLabel() const { return jahreszeitLabel_; }
    QLabel* AbgabeLabel() const { return abgabeLabel_; }
    QTabWidget* PageControl1() const { return pageControl1_; }
    QPushButton* NachrichtButton() const { return nachrichtButton_; }
    QPushButton* GeruechtButton() const { return geruechtButton_; }
    QPushButton* KulturButton() const { return kulturButton_; }
    QPushButton* VertragButton() const { return vertragButton_; }
    QPushButton* RueckgaengigButton() const { return rueckgaengigButton_; }
    QPushButton* WeltOeffnenButton() const { return weltOeffnenButton_; }

signals:
    // The selected week changed (the program's week is already the new one).
    void wocheGeaendert(int woche);
    // An event named an army that has a position in the selected week, or else a field.
    void armeeGewaehlt(TArmeeId id, TPosition pos);
    void feldGewaehlt(TPosition pos);
    // A turn result has been evaluated and the window shows its facts.
    void ergebnisAusgewertet();
    // An evaluation or its undo has run (weltGeaendert: the world in memory is another now); a
    // failed one may have loaded the world again from its files.
    void auswertungVorbei(bool weltGeaendert);
    // "Auswertung rückgängig" has brought the world of the last kept turn back: nothing shown
    // may stay from the undone turn.
    void auswertungZurueckgenommen();
    // "Spiel&zug": the turn editor loads the turn file and shows itself.
    void spielzugGewaehlt();
    // The own/foreign boxes changed: the army labels to show (ArmeeAnzeige bits).
    void armeenUmgeschaltet(uint8_t flags);
    // "&Karte ändern": the map editing window opens (unless the map is being edited).
    void karteAendernGewaehlt();
    // The route of the selected army on the map on or off.
    void routeUmgeschaltet(bool an);
    // The army search: the armies matching the pattern (cp1252) in the week are to be listed.
    void armeenSuchen(const std::string& muster, int woche);
    // A button asks for one of the other windows.
    void fensterZeigen(FensterArt art);
    // "&Welt öffnen...": the world of that folder is to replace the current one.
    void weltGewaehlt(const QString& ordner);
    // The window has closed after the exit query: the program ends.
    void geschlossen();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void WocheScrBarChange();
    void EigeneCBoxClick();
    void ErgebnisButtonClick();
    void EreignisDoubleClick();
    // "Auswertung &rückgängig": after a Yes the world of the last kept turn comes back.
    void RueckgaengigButtonClick();
    void WeltOeffnenButtonClick();
    void SearchArmeeClick();
    void FuelleEreignisse(int woche);
    // Wraps the week's events from the next one on for one slice of time; the lines made.
    std::vector<std::string> EreignisseUmbrechen();
    bool WocheTaste(int taste);

    QLabel* wocheText_ = nullptr;
    QScrollBar* wocheScrBar_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QCheckBox* eigeneCBox_ = nullptr;
    QCheckBox* fremdeCBox_ = nullptr;
    QCheckBox* routeCBox_ = nullptr;
    QPushButton* ergebnisButton_ = nullptr;
    QPushButton* editSpielzugButton_ = nullptr;
    QPushButton* modMapButton_ = nullptr;
    QPushButton* bauwerkButton_ = nullptr;
    QLineEdit* armeePatternEdit_ = nullptr;
    QPushButton* searchArmeeButton_ = nullptr;
    QTabWidget* pageControl1_ = nullptr;
    ZeilenListe* ereignisBox_ = nullptr;
    QLabel* rSchatz_ = nullptr;
    QLabel* sKonto_ = nullptr;
    QLabel* spielzugLabel_ = nullptr;
    QLabel* jahrLabel_ = nullptr;
    QLabel* jahreszeitLabel_ = nullptr;
    QLabel* abgabeLabel_ = nullptr;
    QPushButton* nachrichtButton_ = nullptr;
    QPushButton* geruechtButton_ = nullptr;
    QPushButton* kulturButton_ = nullptr;
    QPushButton* vertragButton_ = nullptr;
    QPushButton* rueckgaengigButton_ = nullptr;
    QPushButton* weltOeffnenButton_ = nullptr;

    // The events of the week shown that are not wrapped into the list yet, and how.
    std::vector<std::string> offeneEreignisse_;
    size_t naechstesEreignis_ = 0;
    int umbruchBreite_ = 0;
    std::array<int, 256> zeichenBreite_{};
    QTimer* umbruchTakt_ = nullptr;
};
