// Placeholder until the map window is written.
#include "map/TMapWin.h"
#include <QCloseEvent>
class KartenFlaeche : public QWidget {};
TMapWin::TMapWin(QWidget* parent) : QWidget(parent) {}
TMapWin::~TMapWin() = default;
void TMapWin::SetMarker(const TPosition&) {}
void TMapWin::SetMapMode(uint8_t) {}
void TMapWin::ClearMapPos() {}
void TMapWin::ZeigeFortschritt(bool) {}
void TMapWin::SetzeFortschritt(int) {}
void TMapWin::SetMarkerBlink(bool) {}
void TMapWin::SetArmeeBlink(bool) {}
void TMapWin::SelectArmee(const TArmeeId&) {}
void TMapWin::resizeEvent(QResizeEvent*) {}
void TMapWin::showEvent(QShowEvent*) {}
void TMapWin::closeEvent(QCloseEvent* e) {
    e->accept();
}
