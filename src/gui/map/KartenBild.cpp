// Placeholder until the map drawing is written.
#include "map/KartenBild.h"
KartenBild::KartenBild() = default;
void KartenBild::SetzeGroesse(int, int) {}
void KartenBild::SetHexSize(int) {}
void KartenBild::SetMidPos(TPosition) {}
void KartenBild::DrawField(const TPosition&) {}
void KartenBild::DrawMap(const TPosition&) {}
void KartenBild::MoveMap(const TPosition&) {}
void KartenBild::ClearMap() {}
void KartenBild::BlinkMarker() {}
void KartenBild::ShowArmeen(bool) {}
void KartenBild::DrawArmee(const TArmee&) {}
void KartenBild::SetArmeeFlags(uint8_t) {}
void KartenBild::SetArmeeWoche(int) {}
bool KartenBild::SelectArmee(const TArmeeId&) {
    return false;
}
void KartenBild::BlinkArmee() {}
