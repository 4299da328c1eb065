// Hex geometry of the map view: hexagon sizes, field <-> pixel, the visible part.
#include "karte/HexGeometrie.h"

#include "world/ChgKarte.h"

namespace {
// Half the width of a pointy-topped hexagon is its radius times this, so a column is twice that
// wide.
constexpr double Sin60 = 0.866025403;

// The map's width in fields, which the view uses as the period of its horizontal wrap-around.
int32_t KartenBreite() {
    return Welt1().Breite;
}
} // namespace

RGB HoeheFarbe(int hoehe) {
    static constexpr RGB t[5] = {
        {0, 255, 255}, {0, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 0}};
    // Heights outside 0 to 4 are drawn black.
    return hoehe >= 0 && hoehe < 5 ? t[hoehe] : RGB{0, 0, 0};
}

RGB GelaendeFarbe(int gelaende) {
    static constexpr RGB t[14] = {{0, 0, 255},     {0, 0, 128},    {128, 128, 128}, {0, 255, 255},
                                  {0, 128, 0},     {128, 128, 0},  {128, 0, 0},     {255, 255, 0},
                                  {255, 255, 255}, {0, 0, 0},      {192, 192, 192}, {128, 0, 128},
                                  {0, 128, 128},   {128, 128, 128}};
    // A terrain number outside 0 to 13 takes the last entry of the table.
    return gelaende >= 0 && gelaende < 14 ? t[gelaende] : t[13];
}

Hexagon MakeHexagon(int32_t r) {
    const int32_t x = static_cast<int32_t>(r * Sin60), y = r / 2;
    // Seven points, the last repeating the first to close the outline; for r = 10: x = 8, y = 5.
    return Hexagon{{{0, -r}, {x, -y}, {x, y}, {0, r}, {-x, y}, {-x, -y}, {0, -r}}};
}

HexPunkt Mitte(const HexPunkt& a, const HexPunkt& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Sizes are capped at MaxHexGroesse, and sizes below 3 become 2-pixel cells without new hexagons.
// For s = 10: colWidth 17, rowHeight 15, lineWidth 2, inner radius 10 (s <= 11), bridge radius 8.
// An unchanged size returns before the centre and half counts below are recomputed.
void HexGeometrie::SetHexSize(int32_t s) {
    if (s > MaxHexGroesse) s = MaxHexGroesse;
    if (s == hexSize) return;
    if (s >= 3) {
        hexSize = s;
        colWidth = static_cast<int32_t>(2 * s * Sin60);
        rowHeight = s + s / 2;
        lineWidth = s / 5 < 1 ? 1 : s / 5;
        const int32_t innen = s <= 11 ? s : s - lineWidth / 2;
        const int32_t bruecke = (4 * s) / 5 < 1 ? 1 : (4 * s) / 5;
        hexOuter = MakeHexagon(s);
        hexInner = MakeHexagon(innen);
        hexBridge = MakeHexagon(bruecke);
    } else {
        hexSize = 2;
        colWidth = 2;
        rowHeight = 2;
    }
    midX = paintWidth / 2 + colWidth / 4;
    midY = paintHeight / 2;
    // Half the paint area in whole columns, rounded; paintWidth 400 and colWidth 17 give 417 / 34
    // = 12.
    halfCols = (paintWidth + colWidth) / (2 * colWidth);
    halfRows = (paintHeight + rowHeight) / (2 * rowHeight);
}

HexPunkt HexGeometrie::FieldToPixel(const TPosition& pos) const {
    int64_t x = int64_t(pos.X - midPos.X) * colWidth + midX;
    int64_t y = int64_t(pos.Y - midPos.Y) * rowHeight + midY;
    // Odd rows sit half a column to the left.
    if (pos.Y % 2 != 0) x -= colWidth / 2;
    const int64_t umlauf = int64_t(KartenBreite()) * colWidth;
    if (umlauf > 0) {
        // The same as adding and subtracting the map's width while out of the area, in one step.
        if (x < 0) x += ((-x + umlauf - 1) / umlauf) * umlauf;
        // For a map 100 fields wide with colWidth 17 (umlauf 1700) and paintWidth 400: x = 1800
        // becomes 1800 - 1 * 1700 = 100.
        if (x >= paintWidth) x -= ((x - paintWidth) / umlauf + 1) * umlauf;
    }
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

bool HexGeometrie::FieldVisible(const TPosition& pos) const {
    if (pos.X == KeinFeld || pos.Y == KeinFeld) return false;
    HexPunkt p = FieldToPixel(pos);
    return p.x >= 0 && p.x <= paintWidth && p.y >= 0 && p.y <= paintHeight;
}

TPosition HexGeometrie::PixelToField(int32_t x, int32_t y) const {
    if (colWidth <= 0 || rowHeight <= 0) return KeinePos;
    // Adding half a cell away from the centre makes the truncating division below round to the
    // nearest row and column.
    y += y > midY ? rowHeight / 2 : -(rowHeight / 2);
    x += x > midX ? colWidth / 2 : -(colWidth / 2);
    int32_t r = (y - midY) / rowHeight + midPos.Y;
    // Undoes the half-column shift of odd rows that FieldToPixel applies.
    if (r % 2 != 0) x += colWidth / 2;
    int32_t c = (x - midX) / colWidth + midPos.X;
    TPosition p = KeinePos;
    p.X = c;
    p.Y = r;
    // A position that NormPos rejects gives KeinePos.
    if (!NormPos(p)) return KeinePos;
    MakeRel(p);
    return p;
}

RGB ReichZahlFarbe(const RGB& fuellung, int32_t reich, int32_t eigenesReich, bool gesegnet) {
    // Light fills get black digits so they stay readable.
    if (fuellung == Farbe::Weiss || fuellung == Farbe::Gelb || fuellung == Farbe::Silber ||
        fuellung == Farbe::Grau)
        return Farbe::Schwarz;
    if (reich != eigenesReich) return Farbe::Weiss;
    return gesegnet ? Farbe::Gelb : Farbe::Silber;
}

ArmeeFarben ArmeeFarbe(int32_t reich, int32_t eigenesReich) {
    static constexpr RGB t[11] = {{255, 0, 0},   {0, 0, 255},     {0, 128, 0},   {0, 128, 128},
                                  {255, 255, 0}, {192, 192, 192}, {128, 0, 128}, {0, 0, 0},
                                  {128, 128, 0}, {0, 0, 128},     {0, 255, 0}};
    if (reich == eigenesReich) return {Farbe::Weiss, Farbe::Schwarz};
    if (reich < 0) return {Farbe::Grau, Farbe::Schwarz};
    // Realm numbers run to 100; the tens digit of larger numbers is kept in the table.
    const int32_t zehner = (reich / 10) % 10, einer = reich % 10;
    // Realm 23 gives t[2] and t[3]. When both digits are equal, as in 33, or 0 for realm 0, the
    // first colour is t[10], so the two colours still differ.
    return {zehner == einer ? t[10] : t[zehner], t[einer]};
}
