// The window places of VelmHelp.cfg against a window's inner area and frame, and the places of a
// first start: pure geometry, without widgets.
#pragma once

#include "app/VelmPrefs.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The place kept for a window whose inner area is `innen` and whose frame reaches `rahmen`
// beyond it on each side: the frame's corner and size, then the inner size.
TFensterPlatz PlatzAus(const QRect& innen, const QMargins& rahmen);

// Where a stored place puts a window: the frame's top left corner, and the inner size.
struct Platzierung {
    QPoint rahmenEcke;
    QSize innen;
    // The place had no inner size: it was taken from the frame size less the frame.
    bool innenAusRahmen = false;
};

// The inner size decides, as the file applies it last. A line without it (0) takes the frame
// size less the frame; a size the file cannot mean (none, or larger than the screen) is not
// taken: a short or damaged line never shrinks a window to nothing (it keeps `bisher`) or blows
// it up beyond the screen.
Platzierung PlatzierungAus(const TFensterPlatz& p, const QMargins& rahmen, const QSize& bisher,
                           const QSize& schirm);

// The map window's frame on a first start: right beside the main window's frame, reaching to the
// right and bottom edges of the free area of the screen, but never smaller than `kleinster`.
QRect KartenRahmenBeimErstenStart(const QRect& frei, const QRect& hauptRahmen,
                                  const QSize& kleinster);
