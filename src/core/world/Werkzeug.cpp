// Map coordinates and positions (map <-> own-realm coordinates, neighbours), plus file-name
// helpers.
#include "world/Werkzeug.h"

#include "tools/Logfile.h"
#include "tools/StringTool.h"
#include "world/ChgReiche.h"
#include "world/WeltZustand.h"

#include <cstdio>

namespace {
// Every coordinate function here measures against this one map: its width for the wrap-around of
// columns, its height for the valid rows.
const TWelt& Welt() {
    return AktWelt().karte.welten[1];
}

// Keeps coordinate arithmetic of outside values (files, typed text) free of signed overflow.
int32_t Kappen(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Also right for negative values: -3 % 2 is -1, which still counts as odd.
bool Ungerade(int64_t v) {
    return (v % 2) != 0;
}
} // namespace

// Columns wrap around and rows do not. A position without a field is made fully fieldless and
// still counts as valid; a row off the map, or a map without width, gives false. Example: width
// 40, X = -3 gives -3 % 40 = -3, then 37.
bool NormPos(TPosition& p) {
    if (p.X == KeinFeld || p.Y == KeinFeld) {
        p.X = p.Y = KeinFeld;
        return true;
    }
    const TWelt& w = Welt();
    if (p.Y < 0 || p.Y >= w.Hoehe || w.Breite <= 0) {
        p.X = p.Y = KeinFeld;
        return false;
    }
    int32_t x = p.X % w.Breite;
    if (x < 0) x += w.Breite;
    p.X = x;
    return true;
}

TPosition FeldPos(int32_t x, int32_t y) {
    TPosition p = KeinePos;
    p.X = x;
    p.Y = y;
    NormPos(p);
    MakeRel(p);
    return p;
}

// RelY counts upward from home, so rows above home are positive. At an odd row distance the
// half-field shift between rows moves d, and RelX is never 0 there. The final step takes the
// shorter way around the wrap. Example: width 40, home (5,10), field (38,10): d = 33, and 66 > 40,
// so RelX = -7.
void MakeRel(TPosition& p) {
    const TPosition& h = AktWelt().werkzeug.heimat;
    p.Reich = h.Reich;
    if (p.X == KeinFeld || p.Y == KeinFeld) {
        p.X = p.Y = p.RelX = p.RelY = KeinFeld;
        return;
    }
    int64_t d = int64_t(p.X) - h.X;
    int64_t r = int64_t(h.Y) - p.Y;
    int64_t breite = Welt().Breite;
    if (Ungerade(r)) {
        if (!Ungerade(h.Y)) d -= 1;
        if (d >= 0) d += 1;
    }
    if (2 * d > breite || -2 * d > breite) {
        int64_t extra = Ungerade(r) ? 1 : 0;
        if (d < 0)
            d += breite + extra;
        else
            d -= breite + extra;
    }
    p.RelX = Kappen(d);
    p.RelY = Kappen(r);
}

TPosition AnzeigePos(const TPosition& p) {
    TPosition q = p;
    if (HatFeld(q)) MakeRel(q);
    return q;
}

// The inverse of MakeRel, measured from the origin of p.Reich rather than from the home field.
// Example: origin (5,10), 1/1 gives x = 6, then 7 (even origin row), then 6 (RelX > 0). 0/1 also
// ends at 6, and -1/1 at 5.
void MakeAbs(TPosition& p) {
    if (p.RelX == KeinFeld || p.RelY == KeinFeld) {
        p.X = p.Y = p.RelX = p.RelY = KeinFeld;
        return;
    }
    TPosition o = ReichUrsprung(p.Reich);
    // A realm whose home field is unknown gives no field at all, whatever the relative values.
    if (!HatFeld(o)) {
        p.X = p.Y = KeinFeld;
        return;
    }
    int64_t x = int64_t(o.X) + p.RelX;
    int64_t y = int64_t(o.Y) - p.RelY;
    if (Ungerade(p.RelY)) {
        if (!Ungerade(o.Y)) x += 1;
        if (p.RelX > 0) x -= 1;
    }
    if (y < 0 || y >= Welt().Hoehe) {
        p.X = p.Y = KeinFeld;
        return;
    }
    int64_t b = Welt().Breite;
    if (b > 0) {
        x %= b;
        if (x < 0) x += b;
    }
    p.X = static_cast<int32_t>(x);
    p.Y = static_cast<int32_t>(y);
    NormPos(p);
}

void SetHome(const TPosition& p) {
    TPosition& h = AktWelt().werkzeug.heimat;
    h = p;
    if (h.RelX == KeinFeld || h.RelY == KeinFeld)
        MakeRel(h);
    else if (h.X == KeinFeld || h.Y == KeinFeld)
        MakeAbs(h);
    MakeRel(h);
    NormPos(h);
}

const TPosition& Heimat() {
    return AktWelt().werkzeug.heimat;
}

// Direction 1 is upper right, and the directions go clockwise. Odd rows stand half a field left of
// even rows: from (4,2) direction 1 leads to (5,1), from (4,3) to (4,2).
TPosition NachbarPos(const TPosition& p, int k) {
    TPosition q = p;
    if (HatFeld(q) && k >= 1 && k <= 6) {
        int32_t b = (q.Y % 2 != 0) ? 1 : 0;
        int64_t x = q.X, y = q.Y;
        switch (k) {
        case 1:
            x += 1 - b;
            y -= 1;
            break;
        case 2:
            x += 1;
            break;
        case 3:
            x += 1 - b;
            y += 1;
            break;
        case 4:
            x -= b;
            y += 1;
            break;
        case 5:
            x -= 1;
            break;
        case 6:
            x -= b;
            y -= 1;
            break;
        }
        q.X = Kappen(x);
        q.Y = Kappen(y);
    }
    // A step off the top or bottom row, or an invalid direction, gives back p itself, with its
    // relative coordinates taken anew.
    if (!NormPos(q)) q = p;
    MakeRel(q);
    return q;
}

// Compares map coordinates only; 0 when b is no neighbour of a.
int RichtungZu(const TPosition& a, const TPosition& b) {
    for (int k = 1; k <= 6; ++k) {
        TPosition n = NachbarPos(a, k);
        if (n.X == b.X && n.Y == b.Y) return k;
    }
    return 0;
}

// Opposite directions of the six differ by 3; 7 and 8 pair with each other, and any other value
// gives 0.
int GegenRichtung(int k) {
    switch (k) {
    case 1:
        return 4;
    case 4:
        return 1;
    case 2:
        return 5;
    case 5:
        return 2;
    case 3:
        return 6;
    case 6:
        return 3;
    case 7:
        return 8;
    case 8:
        return 7;
    default:
        return 0;
    }
}

bool GleichePos(const TPosition& a, const TPosition& b) {
    // A row of 9999 means no field just as a column of 9999 does; two such positions are not
    // the same field.
    if (!HatFeld(a) || !HatFeld(b)) return false;
    TPosition pa = a, pb = b;
    // Columns are wrapped before comparing: with width 40, X = -1 and X = 39 are the same field.
    if (!NormPos(pa) || !NormPos(pb)) return false;
    return pa.X == pb.X && pa.Y == pb.Y;
}

void ReadPos(std::string& s, bool& err, TPosition& p) {
    std::string_view v = s;
    ReadPos(v, err, p);
    // Drops from s exactly the characters that the view overload consumed.
    s.erase(0, s.size() - v.size());
}

// Reads "RelX/RelY" in the own realm's coordinates. A bad first number or a missing '/' leaves p
// as KeinePos.
void ReadPos(std::string_view& s, bool& err, TPosition& p) {
    err = false;
    p = KeinePos;
    int32_t rx = ReadInt(s, err);
    if (err) return;
    char c = ReadChar(s, err);
    if (err) return;
    if (c != '/') {
        err = true;
        return;
    }
    int32_t ry = ReadInt(s, err);
    p.RelX = rx;
    p.RelY = ry;
    p.Reich = AktWelt().programm.EigenesReich;
    MakeAbs(p);
}

void LogPos(uint8_t quelle, const TPosition& p) {
    if (!LogAktiv(quelle)) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "Pos: %d:%d  Reich: %d %d/%d Ri%d", p.X, p.Y, p.Reich, p.RelX,
                  p.RelY, p.Ri);
    LogZeileOhneKopf(quelle, buf);
}

// "1 2" becomes "12" and gives true; a blank or non-digit text gives false and leaves s as it was.
bool OnlyDigits(std::string& s) {
    std::string kopie;
    for (char c : s)
        if (c != ' ') kopie += c;
    if (kopie.empty()) return false;
    for (char c : kopie)
        if (c < '0' || c > '9') return false;
    s = kopie;
    return true;
}

// "a.b.txt" gives "a.b", while ".cfg" stays whole because a '.' at index 0 is never cut.
std::string ExtractPName(const std::string& name) {
    Log(LogQuelle::Werkzeug, "ExtractPName");
    // Positions count from 1; the last '.' at position 2 or later (index 1 or later).
    for (size_t i = name.size(); i >= 2; --i)
        if (name[i - 1] == '.') return name.substr(0, i - 1);
    return name;
}

std::string ExtractName(const std::string& name) {
    std::string p = ExtractPName(name);
    Log(LogQuelle::Werkzeug, "ExtractName");
    for (size_t i = p.size(); i >= 2; --i)
        if (p[i - 1] == '\\' || p[i - 1] == '/') return p.substr(i);
    return p;
}

// Cuts at the last '.' even inside a directory part: "x.d/welt" gives "x".
std::string CutExtension(const std::string& text) {
    size_t p = text.rfind('.');
    return p == std::string::npos ? text : text.substr(0, p);
}
