// The map window: the map around a centre field, the info line, hex size and position boxes,
// the capital and marker buttons, scroll bars that turn the map endlessly, and the marker.
#pragma once

#include "app/VelmFenster.h"
#include "map/KartenBild.h"
#include "tools/Formular.h"
#include "world/Domaene.h"

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;
class KartenFlaeche;

class TMapWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TMapWin(QWidget* parent = nullptr);
    ~TMapWin() override;

    // The places of the controls and how they follow the window's size: from this inner width
    // on the position box stands in the top row, below it under the buttons.
    static const Formular& Form();
    static constexpr int BreitGrenze = 576;

    KartenBild& Bild() { return bild_; }

    void DrawMap(const TPosition& mitte) { bild_.DrawMap(mitte); }
    // Another world has been loaded: the map starts over at its capital, as at start-up, and
    // is drawn at the size of its box.
    void WeltGeladen();
    void MoveMap(const TPosition& p) { bild_.MoveMap(p); }
    void SetMidPos(const TPosition& p) { bild_.SetMidPos(p); }
    void DrawField(const TPosition& p) { bild_.DrawField(p); }
    void ClearMap() { bild_.ClearMap(); }
    void SetMarker(const TPosition& p);
    void SetMapMode(KartenModus mode);
    void ClearMapPos();
    const TPosition& MidPos() const { return bild_.geo.midPos; }
    const TPosition& MarkerPos() const { return bild_.mPos; }

    // The map editing state (the editing window reads and changes it).
    KartenModus ModMode() const { return modMode_; }
    // The values painted in the editing modes; a height outside 0..4 keeps the previous one.
    void SetMapInfo(int32_t hoehe, uint8_t gelaende, uint8_t ertrag, int32_t reich);
    int32_t ModHoehe() const { return modHoehe_; }
    uint8_t ModGelaende() const { return modGelaende_; }
    uint8_t ModErtrag() const { return modErtrag_; }
    int32_t ModReich() const { return modReich_; }
    TPosition& EditPos() { return editPos_; }
    TPosition& EdgeFrom() { return edgeFrom_; }
    TPosition& EdgeTo() { return edgeTo_; }
    const TPosition& ClickPos() const { return clickPos_; }
    const TPosition& MousePos() const { return mousePos_; }

    // During an evaluation: the progress bar in place of the info line.
    void ZeigeFortschritt(bool an);
    void SetzeFortschritt(int prozent);

    // The blinking marker and army (a 500 ms clock on the user-interface thread).
    void SetMarkerBlink(bool an);
    void SetArmeeBlink(bool an);
    void SelectArmee(const TArmeeId& id);
    bool MarkerBlinkt() const { return markerBlink_; }
    bool ArmeeBlinkt() const { return armeeBlink_; }
    bool RouteZeigen() const { return routeZeigen_; }

    // The exit query asked when the window is closed; true lets the program end. The owner of
    // the windows sets it; without one the window closes.
    std::function<bool()> beendenFrage;

public slots:
    // The selected week changed: the army labels move to it, and the caption shows it unless
    // the map is being edited (which also keeps the marker).
    void WocheGeaendert(int woche);
    // The own/foreign choice of the army labels (ArmeeAnzeige bits).
    void ArmeenUmschalten(uint8_t flags);
    // Jumps to a field and marks it; for an army, the army blinks as well.
    void FeldAnspringen(TPosition pos);
    void ArmeeAnspringen(TArmeeId id, TPosition pos);
    // The route of the selected army over the map on or off.
    void RouteUmschalten(bool an);

    // Controls, for the tests.
    QComboBox* HexGroesse() const { return hexGroesse_; }
    QLineEdit* InpPosition() const { return inpPosition_; }
    QScrollBar* ScrollMapX() const { return scrollX_; }
    QScrollBar* ScrollMapY() const { return scrollY_; }
    QPushButton* MarkButton() const { return markButton_; }
    QPushButton* CenterButton() const { return centerButton_; }
    QLabel* MapInfo() const { return mapInfo_; }
    QProgressBar* ProzentBar() const { return prozentBar_; }
    KartenFlaeche* MapDisplay() const { return display_; }
    QWidget* MapDisplayWidget() const;
    QLabel* Label1() const { return label1_; }
    QLabel* Label3() const { return label3_; }
    QFrame* Rahmen1() const { return rahmen1_; }
    QTimer* BlinkUhr() const { return blinkUhr_; }

signals:
    // A left click on a field of the map (the field information window shows it).
    void feldGeklickt(TPosition pos);
    // A left click while the map is being edited: the edit comes before the field information.
    void feldBearbeiten(KartenModus modus, TPosition pos);
    // A double click while the map is being edited (an edit mode): the edge edit is completed.
    void kanteVollenden(KartenModus modus);
    // The window has closed after the exit query: the program ends.
    void geschlossen();
    // Ctrl+Z and Ctrl+Y on the map: undo and redo of map editing (which acts only while editing).
    void rueckgaengig();
    void wiederholen();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class KartenFlaeche;
    void MapWinCreate();
    void ResizeMapWin();
    void MapPaint();
    void MapHexSize();
    void SetPosition();
    void ScrollX(int wert);
    void ScrollY(int wert);
    bool CheckScrollKey(QScrollBar* bar, int taste);
    bool KartenTaste(int taste);
    void CenterButtonClick();
    void MarkButtonClick();
    void MoveOnMap(int x, int y);
    void MapClick(int x, int y); // right button
    void MapOneClick();          // left click
    void MapDblClick();
    void SetBlinking(bool an);
    void Blinken();
    void RollbalkenSetzen();
    void PositionZeigen();

    KartenBild bild_;
    TPosition mousePos_ = KeinePos, clickPos_ = KeinePos, editPos_ = KeinePos;
    TPosition edgeFrom_ = KeinePos, edgeTo_ = KeinePos;
    KartenModus modMode_ = KartenModus::Ansehen;
    int32_t modHoehe_ = 0;
    uint8_t modGelaende_ = 4;
    uint8_t modErtrag_ = 100;
    int32_t modReich_ = 0;
    bool scrolling_ = false;
    bool markerBlink_ = false, armeeBlink_ = false;
    bool bildVeraltet_ = true; // the image lacks the map (after creation and each resize)
    bool malt_ = false;        // inside the paint handler: image changes need no new paint
    bool schrittAngefordert_ = false;
    bool listeOffen_ = false; // the hex size box's drop-down list is open
    bool routeZeigen_ = true; // the selected army's route lies over the map

    KartenFlaeche* display_ = nullptr;
    QFrame* rahmen1_ = nullptr;
    QLabel* mapInfo_ = nullptr;
    QProgressBar* prozentBar_ = nullptr;
    QPushButton* centerButton_ = nullptr;
    QPushButton* markButton_ = nullptr;
    QLabel* label1_ = nullptr;
    QComboBox* hexGroesse_ = nullptr;
    QLabel* label3_ = nullptr;
    QLineEdit* inpPosition_ = nullptr;
    QScrollBar* scrollX_ = nullptr;
    QScrollBar* scrollY_ = nullptr;
    QTimer* blinkUhr_ = nullptr;
};
