// Hex geometry of the map view: hexagon sizes, field <-> pixel, the visible part.
#pragma once

#include "world/Werkzeug.h"

#include <array>
#include <cstdint>

struct HexPunkt {
    int32_t x = 0, y = 0;
};
using Hexagon = std::array<HexPunkt, 7>; // point 6 repeats point 0

struct RGB {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const RGB& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const RGB& o) const { return !(*this == o); }
};

// Outline colour by height, fill colour by terrain, and the fixed colours of the map.
RGB HoeheFarbe(int hoehe);
RGB GelaendeFarbe(int gelaende);
namespace Farbe {
constexpr RGB Fluss{0, 0, 255}, Strasse{0, 0, 0}, Bruecke{255, 255, 255}, Wall{255, 0, 0},
    Weiss{255, 255, 255}, Magenta{255, 0, 255}, Gelb{255, 255, 0}, Silber{192, 192, 192},
    Grau{128, 128, 128}, Schwarz{0, 0, 0};
}

// The hex sizes the map window's size box takes (and velmhelp-cli's "karte --groesse"): 2 draws a
// field as two pixels. SetHexSize takes larger sizes as the largest: one hexagon already covers
// any screen, and the pixel arithmetic stays far from the limits of 32 bits.
constexpr int32_t MinHexGroesse = 2;
constexpr int32_t MaxHexGroesse = 10000;

// The geometry of the one map view. The map width comes from the current world.
struct HexGeometrie {
    int32_t hexSize = 0;
    int32_t colWidth = 0, rowHeight = 0, lineWidth = 1;
    int32_t halfCols = 0, halfRows = 0;
    int32_t midX = 0, midY = 0;
    int32_t paintWidth = 0, paintHeight = 0;
    TPosition midPos = KeinePos;
    Hexagon hexOuter{}, hexInner{}, hexBridge{};

    void SetHexSize(int32_t s);
    // Centre of the field in the paint area (wrapped around the map's columns).
    HexPunkt FieldToPixel(const TPosition& pos) const;
    bool FieldVisible(const TPosition& pos) const;
    // The field under a point, normalised with realm coordinates; KeinePos off the map's rows.
    TPosition PixelToField(int32_t x, int32_t y) const;
};

Hexagon MakeHexagon(int32_t radius);
// The midpoint of two points of a hexagon, as the edge marks use it.
HexPunkt Mitte(const HexPunkt& a, const HexPunkt& b);

// The text colour of a realm number on a field.
RGB ReichZahlFarbe(const RGB& fuellung, int32_t reich, int32_t eigenesReich, bool gesegnet);

// The label colours of an army of a realm: fill (and outline) and text.
struct ArmeeFarben {
    RGB fuellung, text;
};
ArmeeFarben ArmeeFarbe(int32_t reich, int32_t eigenesReich);
