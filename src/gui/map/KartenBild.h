// The map's paint area as an image: fields, the whole map, cheap scrolling, the marker outline
// and the army labels. The map window shows the image; the CLI saves it as a PNG.
#pragma once

#include "karte/HexGeometrie.h"
#include "map/BildPuffer.h"
#include "world/ChgArmee.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

class QPainter;

class KartenBild {
public:
    HexGeometrie geo;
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

    // The picture: a view that follows every change (copy() it to keep a state). A scroll
    // moves its origin in a larger buffer instead of moving its pixels.
    const QImage& Bild() const { return puffer_.Bild(); }
    // How often a scroll had to copy the picture's pixels (for measurements).
    int Umzuege() const { return puffer_.Umzuege(); }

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

    // The inner hexagon at a point, filled and outlined with the current line width.
    void DrawHex(int x, int y, RGB fuellung, RGB rand);
    // A text centred on a point, on a box of the current background colour.
    void TextMid(int x, int y, const QString& text);

    void ShowArmeen(bool an);
    void DrawArmee(const TArmee& a);
    void SetArmeeFarbe(int32_t reich);
    void SetArmeeFlags(uint8_t flags);
    void SetArmeeWoche(int woche);
    // Selects the army to blink; true when it exists (blinking is then to be switched on).
    bool SelectArmee(const TArmeeId& id);
    void BlinkArmee();
    // Draws an army's route over the turn onto a painter of this image's area: a line through
    // the fields it stood on in week order (the short way across the seam), the week numbers
    // at the stations, the station of the given week emphasised.
    void RouteZeichnen(QPainter& p, const TArmeeId& id, int woche) const;

    // The fonts of the map are one family in point sizes: the field texts, and the army
    // labels by hex size.
    static QFont Schrift(int punkte);
    static int FeldSchriftPunkte();
    static int ArmeeSchriftPunkte(int hexSize);

private:
    BildPuffer puffer_;

    class Zeichnen;
    friend class Zeichnen;

    void SetzeSchrift(int punkte);
    // Draws a text with its top-left corner at a point, on a box of the background colour.
    void TextAn(int links, int oben, const QString& text);
    bool ReichtHinein(const HexPunkt& m) const;
    void DrawRasterFeld(int32_t c, int32_t r);
    void DrawFieldMit(const TPosition& p);
    void DrawFeldAn(const TPosition& p, const HexPunkt& m);
    void DrawArmeeMit(const TArmee& a);
    struct Etikett {
        int anzahl = 0, punkte = 0;
        QString zeilen[2];
        QRect boxen[2];
        QRect flaeche; // the boxes and the ink of the glyphs
    };
    const Etikett* EtikettForm(const TArmee& a) const;
    mutable std::unordered_map<uint64_t, Etikett> etiketten_; // by designation, for one size
    mutable int etikettGroesse_ = -1;
    QRect ArmeeFlaeche(const TArmee& a, int woche, const HexGeometrie& g) const;
    void Wiederherstellen(const QRect& r);
    bool EtikettGezeigt(const TArmee& a) const;
    void EtikettFlaechen(const HexGeometrie& alt, std::vector<QRect>& vorher,
                         std::vector<QRect>& nachher) const;
    const QFontMetrics& Metrik(int punkte) const;

    // Stamps: what a field draws (its hexagon, each edge mark, each text) is drawn once onto a
    // transparent tile and then copied to every place it appears. Nothing is antialiased, so
    // a tile's pixels are either untouched or exactly what drawing in place paints.
    struct Stempel {
        QImage bild;
        QPoint versatz; // the tile's top-left corner relative to the point it is drawn at
    };
    enum : int { ArtSechseck = 1, ArtFluss, ArtStrasse, ArtBruecke, ArtWall };
    static constexpr int MaxStempelGroesse = 100;
    static constexpr size_t MaxTextStempel = 20000;
    bool StempelErlaubt() const;
    QImage LeeresBild(const QSize& groesse) const;
    static void Zuschneiden(Stempel& st);
    // Draws the stamp of a key with its extent (relative to the point); the first time the
    // drawing function paints the tile, given a painter and the point on it.
    void Stempeln(uint64_t schluessel, int x, int y, const QRect& umfang,
                  const std::function<void(QPainter&, int, int)>& zeichne);
    void KantenLinie(int art, size_t seite, int x, int y, HexPunkt a, HexPunkt b, RGB farbe,
                     int breite);
    using TextSchluessel = std::tuple<QString, QRgb, QRgb, int>;
    std::unordered_map<uint64_t, Stempel> stempel_; // for one hex size and line width
    int stempelGroesse_ = -1, stempelLinie_ = -1;
    std::map<TextSchluessel, Stempel> texte_;

    QPainter* maler_ = nullptr; // the painter of the drawing in progress
    int punkte_ = 0;            // point size of the painter's font; 0 none set yet
    // The text colours: the box behind a text (the brush of the field or label) and the text.
    QColor hintergrund_{Qt::white};
    QColor textFarbe_{Qt::black};
    mutable std::map<int, QFontMetrics> metriken_; // by point size, on this image's resolution
};
