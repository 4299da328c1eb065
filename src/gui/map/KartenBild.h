// The map's paint area as an image: fields, the whole map, cheap scrolling, the marker outline
// and the army labels. The map window shows the image; the CLI saves it as a PNG.
#pragma once

#include "karte/HexGeometrie.h"
#include "world/ChgArmee.h"

#include <QImage>
#include <functional>

class KartenBild {
public:
    HexGeometrie geo;
    QImage bild;
    TPosition mPos = KeinePos; // the marked field (the map window sets it)
    TPosition oPos = KeinePos; // centre of the last full redraw
    int lastSize = -1;
    int markerPhase = 0;

    // The army layer: the selected (blinking) army and its phase.
    TArmee selected;
    bool armeePhase = true;

    // Called after SetMidPos (the window shows the centre in its position box) and at the end
    // of DrawMap and MoveMap (the window sets its scroll bars to the centre).
    std::function<void()> mitteGesetzt;
    std::function<void()> rollbalkenSetzen;
    // Called whenever pixels of the image changed, so the widget repaints.
    std::function<void()> geaendert;

    KartenBild();

    // A new size of the paint area: the geometry is recomputed for the current hex size and the
    // area cleared (the next paint draws the map).
    void SetzeGroesse(int breite, int hoehe);
    void SetHexSize(int s);
    void SetMidPos(TPosition p);
    void DrawField(const TPosition& p);
    void DrawMap(const TPosition& mitte);
    void MoveMap(const TPosition& p);
    void ClearMap();
    void BlinkMarker();

    void ShowArmeen(bool an);
    void DrawArmee(const TArmee& a);
    void SetArmeeFlags(uint8_t flags);
    void SetArmeeWoche(int woche);
    // Selects the army to blink; true when it exists (blinking is then to be switched on).
    bool SelectArmee(const TArmeeId& id);
    void BlinkArmee();
};
