// The window places of VelmHelp.cfg against a window's inner area and frame, and the places of a
// first start: pure geometry, without widgets.
#include "app/FensterGeometrie.h"

#include <algorithm>

TFensterPlatz PlatzAus(const QRect& innen, const QMargins& rahmen) {
    const QRect aussen = innen.marginsAdded(rahmen);
    TFensterPlatz p;
    p.Left = aussen.x();
    p.Top = aussen.y();
    p.Width = aussen.width();
    p.Height = aussen.height();
    p.ClientWidth = innen.width();
    p.ClientHeight = innen.height();
    return p;
}

Platzierung PlatzierungAus(const TFensterPlatz& p, const QMargins& rahmen, const QSize& bisher,
                           const QSize& schirm) {
    Platzierung z;
    z.rahmenEcke = QPoint(p.Left, p.Top);
    z.innenAusRahmen = p.ClientWidth <= 0 || p.ClientHeight <= 0;
    // 64-bit: the numbers come from a file and may be anything.
    int64_t breite =
        p.ClientWidth > 0 ? p.ClientWidth : int64_t(p.Width) - rahmen.left() - rahmen.right();
    int64_t hoehe =
        p.ClientHeight > 0 ? p.ClientHeight : int64_t(p.Height) - rahmen.top() - rahmen.bottom();
    if (breite <= 0) breite = bisher.width();
    if (hoehe <= 0) hoehe = bisher.height();
    z.innen = QSize(int(std::min<int64_t>(breite, schirm.width())),
                    int(std::min<int64_t>(hoehe, schirm.height())));
    return z;
}

QRect KartenRahmenBeimErstenStart(const QRect& frei, const QRect& hauptRahmen,
                                  const QSize& kleinster) {
    const int links = hauptRahmen.right() + 1;
    const int breite = std::max(frei.right() + 1 - links, kleinster.width());
    const int hoehe = std::max(frei.height(), kleinster.height());
    return QRect(links, frei.top(), breite, hoehe);
}
