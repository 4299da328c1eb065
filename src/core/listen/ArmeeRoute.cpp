// An army's route over the turn: where it stood in each week and its strength.
#include "listen/ArmeeRoute.h"

#include <cstdio>

std::vector<RoutenHalt> ArmeeRoute(const TArmeeId& id) {
    TArmee a;
    GetArmee(id, a);
    std::vector<RoutenHalt> route;
    for (int w = StartWoche; w <= EndWoche; ++w) {
        RoutenHalt h;
        h.woche = w;
        // An army that GetArmee leaves with Nr 0 gets strength 0 in every week. Its positions
        // still come from ArmeePos.
        h.anzahl = a.Id.Nr > 0 ? a.Anzahl[static_cast<size_t>(w)] : 0;
        ArmeePos(id, w, h.pos);
        // Only positions with a field are made relative, so KeinePos stays recognisable for
        // RoutenZeile.
        if (HatFeld(h.pos)) MakeRel(h.pos);
        route.push_back(h);
    }
    return route;
}

std::string RoutenZeile(const RoutenHalt& halt) {
    char buf[64];
    if (HatFeld(halt.pos))
        std::snprintf(buf, sizeof buf, "%2d %4d/%-4d %6d", halt.woche, halt.pos.RelX, halt.pos.RelY,
                      halt.anzahl);
    else
        std::snprintf(buf, sizeof buf, "%2d %4s/%-4s %6d", halt.woche, "-", "-", halt.anzahl);
    return buf;
}

int32_t KurzerSchritt(int32_t von, int32_t nach, int32_t breite) {
    // The difference is computed in 64 bits so it cannot overflow. Example for width 10: going
    // from 9 to 1 gives -8, which is at or below -5 and becomes 2; a difference of -5 likewise
    // becomes 5.
    int64_t d = int64_t(nach) - von;
    if (breite <= 0) return static_cast<int32_t>(d);
    d %= breite;
    if (d > breite / 2) d -= breite;
    if (d <= -(breite - breite / 2)) d += breite;
    return static_cast<int32_t>(d);
}
