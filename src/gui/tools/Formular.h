// Forms as data: where each control of a window stands, how it follows the window's inner size,
// and the smallest inner size at which every control is whole. One helper applies a form when the
// window is created and on every resize.
#pragma once

#include <QRect>
#include <QSize>

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QWidget;

// One edge of a control as a function of the window's inner width (left and right edges) or
// inner height (top and bottom edges) n.
struct Mass {
    enum class Art : uint8_t {
        Fest,   // a fixed coordinate
        Linear, // fest + (n + versatz) / teiler, the division rounding towards zero
        Bleibt, // as it is: the left or top edge keeps its place, the right or bottom edge its
                // distance from the left or top edge
    };
    Art art = Art::Bleibt;
    int fest = 0;
    int teiler = 1;
    int versatz = 0;

    // The coordinate for inner size n; an edge that stays gives its current coordinate.
    int Wert(int n, int bisher) const;
};

// A fixed coordinate.
constexpr Mass Bei(int wert) {
    return {Mass::Art::Fest, wert, 1, 0};
}
// Anchored to the right or bottom edge: n - abstand.
constexpr Mass VorRand(int abstand) {
    return {Mass::Art::Linear, -abstand, 1, 0};
}
// Follows half of the inner size: fest + (n + versatz) / 2.
constexpr Mass Haelfte(int fest, int versatz) {
    return {Mass::Art::Linear, fest, 2, versatz};
}
constexpr Mass Bleibt() {
    return {};
}

// The inner sizes, in one direction, for which a row holds: von <= n <= bis.
struct Bereich {
    int von = INT_MIN;
    int bis = INT_MAX;
    bool Enthaelt(int n) const { return n >= von && n <= bis; }
};
constexpr Bereich Immer{};
constexpr Bereich Ab(int von) {
    return {von, INT_MAX};
}
constexpr Bereich Bis(int bis) {
    return {INT_MIN, bis};
}

// A control's place, as long as the window's inner size lies in both ranges. The right and
// bottom edges lie just outside the control (right - left is its width). A control may have
// several rows; they are applied in order.
struct FormZeile {
    std::string control; // its object name
    Mass links, oben, rechts, unten;
    Bereich breite = Immer, hoehe = Immer;
};

struct Formular {
    QSize entwurf; // inner size of the window as designed
    QSize minimum; // the smallest inner size at which every control is whole
    std::vector<FormZeile> zeilen;
};

// The places of the controls by name, relative to their parents.
using FormPlaetze = std::map<std::string, QRect>;

// Places the controls for an inner size: each row that holds sets its control's place from
// the place it had. Controls without a row that holds keep their places.
void Anordnen(const Formular& form, const QSize& groesse, FormPlaetze& plaetze);

// Gives a newly built window its form: minimum size, design size and the controls' places.
void FormularEinrichten(QWidget& fenster, const Formular& form);
// Places the window's controls for its inner size (called on every resize).
void FormularAnwenden(QWidget& fenster, const Formular& form, const QSize& groesse);
