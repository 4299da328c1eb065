// The map window: the map around a centre field, the info line, hex size and position boxes,
// the capital and marker buttons, scroll bars that turn the map endlessly, and the marker.
#pragma once

#include "map/KartenBild.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;
class KartenFlaeche;

class TMapWin : public QWidget {
    Q_OBJECT
public:
    explicit TMapWin(QWidget* parent = nullptr);
    ~TMapWin() override;

    KartenBild& Bild() { return bild_; }

    void DrawMap(const TPosition& mitte) { bild_.DrawMap(mitte); }
    void MoveMap(const TPosition& p) { bild_.MoveMap(p); }
    void SetMidPos(const TPosition& p) { bild_.SetMidPos(p); }
    void SetMarker(const TPosition& p);
    void SetMapMode(uint8_t mode);
    void ClearMapPos();
    const TPosition& MidPos() const { return bild_.geo.midPos; }
    const TPosition& MarkerPos() const { return bild_.mPos; }

    // During an evaluation: the progress bar in place of the info line.
    void ZeigeFortschritt(bool an);
    void SetzeFortschritt(int prozent);

    // The blinking marker and army (a 500 ms clock on the user-interface thread).
    void SetMarkerBlink(bool an);
    void SetArmeeBlink(bool an);
    void SelectArmee(const TArmeeId& id);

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
    QTimer* BlinkUhr() const { return blinkUhr_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class KartenFlaeche;
    void MapHexSize();
    void SetPosition();
    void ScrollX(int wert);
    void ScrollY(int wert);
    void CenterButtonClick();
    void MarkButtonClick();
    void MoveOnMap(int x, int y);
    void MapClick(int x, int y); // right button
    void MapOneClick();          // left click
    void MapDblClick();
    void Blinken();
    void RollbalkenSetzen();

    KartenBild bild_;
    TPosition mousePos_ = KeinePos, clickPos_ = KeinePos, editPos_ = KeinePos;
    TPosition edgeFrom_ = KeinePos, edgeTo_ = KeinePos;
    uint8_t modMode_ = 0;
    bool scrolling_ = false;
    bool placed_ = false;
    bool markerBlink_ = false, armeeBlink_ = false;

    KartenFlaeche* display_ = nullptr;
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
