// The map editing window: chooses what a click on the map paints (height, terrain, realm, yield,
// building, road, bridge, wall, river) and its value, saves and loads maps, and keeps the edits
// on an undo stack.
#pragma once

#include "app/VelmFenster.h"
#include "tools/Formular.h"
#include "world/Domaene.h"
#include "world/ModKarte.h"

#include <cstdint>
#include <functional>
#include <string>

class QButtonGroup;
class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QUndoStack;
class TMapWin;

class TModMapWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TModMapWin(QWidget* parent = nullptr);
    ~TModMapWin() override;

    static const Formular& Form();

    // The map window whose editing state this window steers (set once by the owner).
    void SetzeKarte(TMapWin* karte) { karte_ = karte; }

    void SetPStatus();
    void SetModifyMap();
    void ActualizeModMapWin(KartenModus mode);
    void SetModMapInfo();
    void ModMapExit();
    // The save and load dialogs, configured but not shown.
    static QFileDialog* SaveKarteDialog(QWidget* eltern, const QString& vorschlag);
    static QFileDialog* LoadKarteDialog(QWidget* eltern);
    // Asks for a file with the dialog; empty when the user cancels. Tests replace it.
    std::function<QString(QFileDialog&)> dateiWaehlen;
    // "&Speichern": true when the map has been saved, as the world's files or as a copy under
    // another name in the world folder (the world keeps its name).
    bool CallSaveDialog();
    // "&Laden": a map of any folder becomes the content of the world (saved under the world's
    // name); a map that is missing or cannot be read changes nothing.
    void LoadButtonClick();

    // Edits of this world (and a map loaded into it) that its files do not hold yet.
    bool Ungespeichert() const;
    // What is not saved, for a question: "Karte Fremd.map geladen, Reich 1/0, Fluß 2/-3".
    std::string AenderungenText() const;
    // Saves the world under its name; false (said why) when it could not.
    bool WeltSpeichern();
    // The program ends (or leaves the world for another one: weltWechsel): edits not yet saved
    // may go into a copy under another name instead of the world's files (otherwise the changed
    // world is saved under its name).
    void VorDemEnde(bool weltWechsel = false);
    // Before an evaluation: unsaved edits are named and saved with the world first (a failed
    // evaluation loads the world again from its files). False: not to be evaluated.
    bool VorAuswertung();
    QUndoStack* UndoStack() const { return undo_; }

    // Controls, for the tests.
    QGroupBox* RadModMap() const { return radModMap_; }
    QRadioButton* Radio(int index) const;
    QComboBox* HoeheCBox() const { return hoeheCBox_; }
    QComboBox* GelaendeCBox() const { return gelaendeCBox_; }
    QLineEdit* ReichEdit() const { return reichEdit_; }
    QLineEdit* ErtragEdit() const { return ertragEdit_; }
    QPushButton* SaveButton() const { return saveButton_; }
    QPushButton* LoadButton() const { return loadButton_; }
    QPushButton* ModMapExitButton() const { return exitButton_; }
    QPushButton* UndoButton() const { return undoButton_; }
    QPushButton* RedoButton() const { return redoButton_; }
    QLabel* InfoZeile() const { return infoZeile_; }

public slots:
    // "&Karte ändern" of the main window: opens the window unless the map is being edited.
    void Oeffnen();
    // An edit click and the edit half of a double click on the map.
    void ModifyField(KartenModus mode, TPosition pos);
    void CompleteEdge(KartenModus mode);
    // A step done elsewhere (the building dialog) goes onto the undo stack.
    void SchrittAufnehmen(const EditSchritt& schritt);
    // Ctrl+Z and Ctrl+Y: only while the map is being edited.
    void Rueckgaengig();
    void Wiederholen();
    // After an evaluation or its undo (weltGeaendert: the world in memory changed): the edit
    // steps of a world that was replaced or changed go; an open window goes on editing the
    // world that is shown.
    void NachAuswertung(bool weltGeaendert);

signals:
    // Mode "Bauwerk": the building dialog opens for the field.
    void bauwerkBearbeiten(TPosition pos);
    // Undo or redo changed the building at that field (the dialog shows it anew).
    void bauwerkGeaendert(TPosition pos);
    // Map editing ends: the building dialog goes too.
    void bearbeitungBeendet();
    // The world in memory was replaced (another map loaded, the world loaded again): what the
    // building dialog holds belongs to the one that was there.
    void karteGeladen();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    friend class KartenSchritt;
    void SchrittGezeigt(const EditSchritt& schritt);
    void Zeige(const std::string& meldung);
    void HoehenFuer(const TFeld& feld);
    void ButtonsAuffrischen();
    // The steps and the loaded map belong to the world in memory; they go when it was replaced.
    bool SchritteGelten() const;
    void SchritteVerwerfen();

    TMapWin* karte_ = nullptr;
    QUndoStack* undo_ = nullptr;
    QGroupBox* radModMap_ = nullptr;
    QButtonGroup* radios_ = nullptr;
    QComboBox* hoeheCBox_ = nullptr;
    QComboBox* gelaendeCBox_ = nullptr;
    QLineEdit* reichEdit_ = nullptr;
    QLineEdit* ertragEdit_ = nullptr;
    QFrame* bevel1_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
    QLabel* infoZeile_ = nullptr;
    // The map storage the steps were made on (DiensteZustand::kartenAnlagen).
    uint64_t anlage_ = 0;
    // A map loaded from another file and not saved as the world yet (shown as chosen).
    std::string fremdGeladen_;
};
