// The map's paint area as an image: fields, the whole map, cheap scrolling, the marker outline
// and the army labels.
#include "map/KartenBild.h"

#include "app/Sitzung.h"
#include "listen/ArmeeRoute.h"
#include "tools/Logfile.h"
#include "tools/QtText.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/Definitionen.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPoint>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

namespace {
// 96 dots per inch: point sizes of the fonts become the pixel sizes a desktop shows.
constexpr int PunkteProMeter = 3780;
constexpr int FeldPunkte = 8;

QColor Qt_(const RGB& c) {
    return QColor(c.r, c.g, c.b);
}

QPoint Punkt(const HexPunkt& p, int x, int y) {
    return QPoint(p.x + x, p.y + y);
}

QPen Stift(const RGB& c, int breite) {
    return QPen(Qt_(c), breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Field reads while the map is drawn would flood the log: the map module's source is off
// meanwhile, and the previous set of sources comes back afterwards.
class OhneKartenLog {
public:
    OhneKartenLog() : alt_(LogQuellen()) { SetLogQuellen(alt_ & ~(1u << LogQuelle::ChgKarte)); }
    ~OhneKartenLog() { SetLogQuellen(alt_); }
    OhneKartenLog(const OhneKartenLog&) = delete;
    OhneKartenLog& operator=(const OhneKartenLog&) = delete;

private:
    uint32_t alt_;
};
} // namespace

// One painter for a whole drawing operation: the outermost operation opens it, nested ones use
// it, and closing it tells the widget that the picture changed.
class KartenBild::Zeichnen {
public:
    explicit Zeichnen(KartenBild& k) : k_(k) {
        if (k_.maler_) return;
        flaeche_ = k_.puffer_.Malflaeche();
        if (flaeche_.isNull()) return;
        eigener_.emplace(&flaeche_);
        eigener_->setRenderHint(QPainter::Antialiasing, false);
        k_.maler_ = &*eigener_;
        k_.punkte_ = 0;
    }
    ~Zeichnen() {
        if (!eigener_) return;
        eigener_->end();
        k_.maler_ = nullptr;
        if (k_.geaendert) k_.geaendert();
    }
    Zeichnen(const Zeichnen&) = delete;
    Zeichnen& operator=(const Zeichnen&) = delete;
    bool Aktiv() const { return k_.maler_ != nullptr; }

private:
    KartenBild& k_;
    QImage flaeche_; // the picture at its current origin, painted through eigener_
    std::optional<QPainter> eigener_;
};

KartenBild::KartenBild() {
    geo.SetHexSize(15);
}

QFont KartenBild::Schrift(int punkte) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(punkte);
    // Small texts on coloured boxes: crisp pixels in the exact colours, as on a desktop map.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

int KartenBild::FeldSchriftPunkte() {
    return FeldPunkte;
}

int KartenBild::ArmeeSchriftPunkte(int s) {
    if (s >= 5 && s <= 7) return s;
    if (s >= 13 && s <= 15) return s / 2;
    return FeldPunkte;
}

void KartenBild::SetzeSchrift(int punkte) {
    if (!maler_ || punkte == punkte_) return;
    punkte_ = punkte;
    maler_->setFont(Schrift(punkte));
}

void KartenBild::SetzeGroesse(int breite, int hoehe) {
    breite = std::max(breite, 0);
    hoehe = std::max(hoehe, 0);
    puffer_.Anlegen(breite, hoehe, PunkteProMeter);
    geo.paintWidth = breite;
    geo.paintHeight = hoehe;
    const int alt = geo.hexSize > 0 ? geo.hexSize : 15;
    geo.hexSize = 0;
    geo.SetHexSize(alt);
    ClearMap();
}

void KartenBild::SetHexSize(int s) {
    geo.SetHexSize(s);
}

void KartenBild::SetMidPos(TPosition p) {
    if (p.RelX == KeinFeld || p.RelY == KeinFeld)
        MakeRel(p);
    else if (p.X == KeinFeld || p.Y == KeinFeld)
        MakeAbs(p);
    MakeRel(p);
    NormPos(p);
    if (p.X != KeinFeld) geo.midPos = p;
    if (mitteGesetzt) mitteGesetzt();
}

void KartenBild::DrawHex(int x, int y, RGB fuellung, RGB rand) {
    Zeichnen z(*this);
    if (!z.Aktiv()) return;
    const uint64_t schluessel = (uint64_t(ArtSechseck) << 56) | (uint64_t(fuellung.r) << 40) |
                                (uint64_t(fuellung.g) << 32) | (uint64_t(fuellung.b) << 24) |
                                (uint64_t(rand.r) << 16) | (uint64_t(rand.g) << 8) |
                                uint64_t(rand.b);
    const int rx = geo.hexInner[1].x + 2 * geo.lineWidth + 2;
    const int ry = geo.hexInner[3].y + 2 * geo.lineWidth + 2;
    Stempeln(schluessel, x, y, QRect(-rx, -ry, 2 * rx + 1, 2 * ry + 1),
             [&](QPainter& p, int px, int py) {
                 QPoint punkte[7];
                 for (int i = 0; i < 7; ++i) punkte[i] = Punkt(geo.hexInner[size_t(i)], px, py);
                 // Mitred corners: the outlines of three neighbours meet without a gap between
                 // them.
                 p.setPen(
                     QPen(Qt_(rand), geo.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                 p.setBrush(Qt_(fuellung));
                 p.drawPolygon(punkte, 7);
             });
}

// A line of a field's edge marks from a to b (relative to the field's centre), stamped.
void KartenBild::KantenLinie(int art, size_t seite, int x, int y, HexPunkt a, HexPunkt b, RGB farbe,
                             int breite) {
    const uint64_t schluessel = (uint64_t(art) << 56) | (uint64_t(seite) << 48);
    const int rand = breite + 2;
    const QRect umfang = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                               QPoint(std::max(a.x, b.x), std::max(a.y, b.y)))
                             .adjusted(-rand, -rand, rand, rand);
    Stempeln(schluessel, x, y, umfang, [&](QPainter& p, int px, int py) {
        p.setPen(Stift(farbe, breite));
        p.drawLine(Punkt(a, px, py), Punkt(b, px, py));
    });
}

void KartenBild::TextAn(int links, int oben, const QString& text) {
    const QFontMetrics& fm = Metrik(punkte_);
    if (!StempelErlaubt()) {
        maler_->fillRect(QRect(links, oben, fm.horizontalAdvance(text), fm.height()), hintergrund_);
        maler_->setPen(textFarbe_);
        maler_->drawText(links, oben + fm.ascent(), text);
        return;
    }
    // Texts repeat (realm numbers, building codes, army labels): each text in its colours
    // and size is drawn once onto a transparent tile, the box and the ink of its glyphs.
    TextSchluessel schluessel{text, hintergrund_.rgb(), textFarbe_.rgb(), punkte_};
    auto it = texte_.find(schluessel);
    if (it == texte_.end()) {
        if (texte_.size() >= MaxTextStempel) texte_.clear();
        const int breite = fm.horizontalAdvance(text);
        const QRect box(0, 0, breite, fm.height());
        const QRect tinte = fm.boundingRect(text).translated(0, fm.ascent());
        const QRect umfang = (box | tinte).adjusted(-2, -2, 2, 2);
        Stempel st;
        st.bild = LeeresBild(umfang.size());
        st.versatz = umfang.topLeft();
        {
            QPainter p(&st.bild);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setFont(Schrift(punkte_));
            p.fillRect(box.translated(-umfang.topLeft()), hintergrund_);
            p.setPen(textFarbe_);
            p.drawText(-umfang.left(), fm.ascent() - umfang.top(), text);
        }
        Zuschneiden(st);
        it = texte_.emplace(std::move(schluessel), std::move(st)).first;
    }
    if (it->second.bild.isNull()) return;
    const QPoint ecke(links + it->second.versatz.x(), oben + it->second.versatz.y());
    maler_->drawImage(ecke, it->second.bild);
}

void KartenBild::TextMid(int x, int y, const QString& text) {
    Zeichnen z(*this);
    if (!z.Aktiv()) return;
    if (punkte_ == 0) SetzeSchrift(FeldPunkte);
    const QFontMetrics& fm = Metrik(punkte_);
    TextAn(x - fm.horizontalAdvance(text) / 2, y - fm.height() / 2, text);
}

QImage KartenBild::LeeresBild(const QSize& groesse) const {
    QImage b(groesse, QImage::Format_ARGB32_Premultiplied);
    b.setDotsPerMeterX(PunkteProMeter);
    b.setDotsPerMeterY(PunkteProMeter);
    b.fill(Qt::transparent);
    return b;
}

// Stamps only for hexagons of a moderate size: a tile of a huge one would cost more memory
// than drawing it each time.
bool KartenBild::StempelErlaubt() const {
    return geo.hexSize <= MaxStempelGroesse;
}

void KartenBild::Stempeln(uint64_t schluessel, int x, int y, const QRect& umfang,
                          const std::function<void(QPainter&, int, int)>& zeichne) {
    if (!StempelErlaubt()) {
        zeichne(*maler_, x, y);
        return;
    }
    if (stempelGroesse_ != geo.hexSize || stempelLinie_ != geo.lineWidth) {
        stempel_.clear();
        stempelGroesse_ = geo.hexSize;
        stempelLinie_ = geo.lineWidth;
    }
    auto it = stempel_.find(schluessel);
    if (it == stempel_.end()) {
        Stempel st;
        st.bild = LeeresBild(umfang.size());
        st.versatz = umfang.topLeft();
        {
            QPainter p(&st.bild);
            p.setRenderHint(QPainter::Antialiasing, false);
            zeichne(p, -umfang.left(), -umfang.top());
        }
        Zuschneiden(st);
        it = stempel_.emplace(schluessel, std::move(st)).first;
    }
    if (it->second.bild.isNull()) return;
    const QPoint ecke(x + it->second.versatz.x(), y + it->second.versatz.y());
    maler_->drawImage(ecke, it->second.bild);
}

// Cuts a tile down to its painted pixels: the transparent margin would only cost time at
// every copy. A tile with nothing painted becomes null.
void KartenBild::Zuschneiden(Stempel& st) {
    const QImage& b = st.bild;
    int links = b.width(), rechts = -1, oben = b.height(), unten = -1;
    for (int y = 0; y < b.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x)
            if (qAlpha(zeile[x]) != 0) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    }
    if (rechts < 0) {
        st.bild = QImage();
        return;
    }
    const QRect r(QPoint(links, oben), QPoint(rechts, unten));
    if (r == b.rect()) return;
    st.bild = b.copy(r);
    st.versatz += r.topLeft();
}

void KartenBild::DrawField(const TPosition& p) {
    Zeichnen z(*this);
    if (z.Aktiv()) DrawFieldMit(p);
}

// Whether the drawing of a field centred on m reaches into the paint area: the outer hexagon
// with half a pen beyond it; at size 2 the pixel of the centre and the one above.
bool KartenBild::ReichtHinein(const HexPunkt& m) const {
    const bool klein = geo.hexSize <= 2;
    const int rx = klein ? 0 : geo.hexOuter[1].x + geo.lineWidth;
    const int oben = klein ? 1 : geo.hexOuter[3].y + geo.lineWidth;
    const int unten = klein ? 0 : oben;
    return m.x + rx >= 0 && m.x - rx < geo.paintWidth && m.y + unten >= 0 &&
           m.y - oben < geo.paintHeight;
}

// A field of the drawing loops, column c and row r as counted from the centre: drawn at its
// place in the raster, so that every copy of a narrow map and the fields cut by the borders
// are drawn where they lie.
void KartenBild::DrawRasterFeld(int32_t c, int32_t r) {
    HexPunkt m;
    m.x = (c - geo.midPos.X) * geo.colWidth + geo.midX;
    if (r % 2 != 0) m.x -= geo.colWidth / 2;
    m.y = (r - geo.midPos.Y) * geo.rowHeight + geo.midY;
    if (!ReichtHinein(m)) return;
    TPosition p = KeinePos;
    p.X = c;
    p.Y = r;
    DrawFeldAn(p, m);
}

// A field asked for by position: at its point from FieldToPixel; a field cut by the right
// border comes back from the left by one turn of the map.
void KartenBild::DrawFieldMit(const TPosition& p) {
    if (!HatFeld(p)) return;
    HexPunkt m = geo.FieldToPixel(p);
    if (!ReichtHinein(m)) {
        const int64_t umlauf = int64_t(Welt1().Breite) * geo.colWidth;
        if (umlauf <= 0 || m.x >= 0) return;
        m.x = static_cast<int32_t>(m.x + umlauf);
        if (!ReichtHinein(m)) return;
    }
    DrawFeldAn(p, m);
}

void KartenBild::DrawFeldAn(const TPosition& p, const HexPunkt& m) {
    const int x = m.x, y = m.y;
    TPosition q = p;
    const TFeld f = NormPos(q) && HatFeld(q) ? GetOFeld(q) : UnbekanntFeld;
    const RGB fuellung = GelaendeFarbe(f.Gelaende);

    if (geo.hexSize <= 2) {
        maler_->fillRect(QRect(x, y - 1, 1, 2), Qt_(fuellung));
        return;
    }
    const int w = geo.lineWidth > 1 ? geo.lineWidth - 1 : 1;
    DrawHex(x, y, fuellung, HoeheFarbe(f.Hoehe));
    hintergrund_ = Qt_(fuellung);

    if (f.Reich > 0 && geo.hexSize > 10) {
        SetzeSchrift(FeldPunkte);
        textFarbe_ =
            Qt_(ReichZahlFarbe(fuellung, f.Reich, Akt().programm.EigenesReich, f.Gesegnet != 0));
        TextMid(x, y, QString::number(f.Reich));
    }

    if (geo.hexSize > 3 && (f.Fluss | f.Strasse | f.Bruecke | f.Wall) != 0) {
        const Hexagon& aussen = geo.hexOuter;
        const Hexagon& innen = geo.hexInner;
        const Hexagon& bruecke = geo.hexBridge;
        for (size_t i = 1; i <= 6; ++i) {
            const int k = static_cast<int>(i);
            if (HatSeite(f.Fluss, k))
                KantenLinie(ArtFluss, i, x, y, aussen[i - 1], aussen[i], Farbe::Fluss, w);
            if (HatSeite(f.Strasse, k))
                KantenLinie(ArtStrasse, i, x, y, HexPunkt{}, Mitte(innen[i - 1], innen[i]),
                            Farbe::Strasse, w);
            if (HatSeite(f.Bruecke, k))
                KantenLinie(ArtBruecke, i, x, y, Mitte(aussen[i - 1], aussen[i]),
                            Mitte(bruecke[i - 1], bruecke[i]), Farbe::Bruecke, w);
            if (HatSeite(f.Wall, k))
                KantenLinie(ArtWall, i, x, y, innen[i - 1], innen[i], Farbe::Wall,
                            w >= 2 ? w / 2 : 1);
        }
    }

    if (f.Bauwerk != 0 && geo.hexSize > 13) {
        SetzeSchrift(FeldPunkte);
        textFarbe_ = fuellung != Farbe::Schwarz ? Qt_(Farbe::Schwarz) : Qt_(Farbe::Weiss);
        TextMid(x, y, ZuQt(BauwerkCode(f.Bauwerk)));
    }
}

void KartenBild::DrawMap(const TPosition& mitte) {
    constexpr uint8_t Q = LogQuelle::ShowKarte;
    Log(Q, "DrawMap");
    Log(Q, "midPos:");
    LogPos(Q, mitte);
    Log(Q, "mPos:");
    LogPos(Q, mPos);
    Log(Q, "oPos:");
    LogPos(Q, oPos);
    Log(Q, "Draw the Map");
    {
        OhneKartenLog ohneLog;
        SetMidPos(mitte);
        MakeRel(geo.midPos);
        oPos = geo.midPos;
        lastSize = geo.hexSize;

        Zeichnen z(*this);
        if (z.Aktiv()) {
            SetzeSchrift(FeldPunkte);
            const int mc = geo.midPos.X, mr = geo.midPos.Y;
            // One row and column more on each side than the visible half: the fields cut by
            // the borders.
            for (int r = mr - geo.halfRows - 1; r <= mr + geo.halfRows + 1; ++r)
                for (int c = mc - geo.halfCols - 1; c <= mc + geo.halfCols + 1; ++c)
                    DrawRasterFeld(c, r);
            ShowArmeen(true);
            SetzeSchrift(FeldPunkte);
        }
    }
    if (rollbalkenSetzen) rollbalkenSetzen();
}

void KartenBild::MoveMap(const TPosition& p) {
    // A row outside the map cannot become the centre: the picture must not move either.
    TPosition probe = p;
    if (!HatFeld(p) || !NormPos(probe)) return;
    const int dx = p.X - geo.midPos.X, dy = p.Y - geo.midPos.Y;
    if (dx == 0 && dy == 0) return;
    const int weitC = geo.halfCols / 2 + 1, weitR = geo.halfRows / 2 + 1;
    if (dx < -weitC || dx > weitC || dy < -weitR || dy > weitR || !HatFeld(geo.midPos)) {
        DrawMap(p);
        return;
    }
    const int sx = -dx * geo.colWidth, sy = -dy * geo.rowHeight;
    // The labels move with the picture. Only where a label appears, disappears or lands
    // elsewhere (across the seam) the map is drawn again and the labels over it.
    const HexGeometrie alt = geo;
    {
        OhneKartenLog ohneLog;
        puffer_.Verschieben(sx, sy);
        SetMidPos(p);

        Zeichnen z(*this);
        if (z.Aktiv()) {
            SetzeSchrift(FeldPunkte);
            std::vector<QRect> vorher, nachher;
            EtikettFlaechen(alt, vorher, nachher);
            QRegion neu;
            for (size_t i = 0; i < vorher.size() && i < nachher.size(); ++i) {
                const QRect alt = vorher[i].isEmpty() ? QRect() : vorher[i].translated(sx, sy);
                if (alt == nachher[i]) continue;
                if (!alt.isEmpty()) neu += alt;
                if (!nachher[i].isEmpty()) neu += nachher[i];
            }
            for (const QRect& r : neu) Wiederherstellen(r);

            // The bands that came into view, drawn as a full redraw draws them there (every
            // field reaching in, in its order, clipped to the band); the row band leaves out
            // the corner the column band already has.
            const int b = geo.paintWidth, h = geo.paintHeight;
            const int bx = std::min(std::abs(sx), b), by = std::min(std::abs(sy), h);
            QRect spalten, zeilen;
            if (bx > 0) spalten = QRect(sx > 0 ? 0 : b - bx, 0, bx, h);
            if (by > 0) zeilen = QRect(sx > 0 ? bx : 0, sy > 0 ? 0 : h - by, b - bx, by);
            for (const QRect& r : {spalten, zeilen})
                if (!r.isEmpty()) {
                    Wiederherstellen(r);
                    neu += r;
                }

            // Over what was drawn again, every label reaching into it, in the order of a full
            // redraw; outside, the moved labels are already what a full redraw paints.
            if (!nachher.empty() && !neu.isEmpty()) {
                maler_->save();
                maler_->setClipRegion(neu);
                const int punkte = punkte_;
                for (size_t i = 0; i < nachher.size(); ++i)
                    if (!nachher[i].isEmpty() && neu.intersects(nachher[i]))
                        DrawArmeeMit(ArmeeAnStelle(i));
                maler_->restore();
                punkte_ = punkte; // restore() brought the painter's font back
            }
            SetzeSchrift(FeldPunkte);
        }
    }
    if (rollbalkenSetzen) rollbalkenSetzen();
}

// The area of every army's label as ShowArmeen draws it, by the army's place in the list, on
// the picture of an earlier geometry and on the current one; empty for an army without a
// label there. No labels at all: empty lists.
void KartenBild::EtikettFlaechen(const HexGeometrie& alt, std::vector<QRect>& vorher,
                                 std::vector<QRect>& nachher) const {
    vorher.clear();
    nachher.clear();
    if (Bild().isNull() || geo.hexSize <= 4 || alt.hexSize != geo.hexSize) return;
    const AnsichtZustand& ansicht = Akt().ansicht;
    const int woche = ansicht.ArmeeWoche;
    if (ansicht.ArmeeFlags == 0 || woche < 0 || woche >= Wochen) return;
    const size_t n = ArmeeAnzahl();
    vorher.resize(n);
    nachher.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const TArmee& a = ArmeeAnStelle(i);
        if (!EtikettGezeigt(a)) continue;
        vorher[i] = ArmeeFlaeche(a, woche, alt);
        nachher[i] = ArmeeFlaeche(a, woche, geo);
    }
}

// Whether the view shows an army's label at all (its place aside): the kinds of armies the
// view shows, the week, and an army still there in that week.
bool KartenBild::EtikettGezeigt(const TArmee& a) const {
    const AnsichtZustand& ansicht = Akt().ansicht;
    const uint8_t flags = ansicht.ArmeeFlags;
    const int woche = ansicht.ArmeeWoche;
    if (flags == 0 || woche < 0 || woche >= Wochen) return false;
    if (a.Anzahl[size_t(woche)] <= 0) return false;
    const bool eigen = a.Id.Reich == Akt().programm.EigenesReich;
    return eigen ? (flags & 1) != 0 : (flags & 2) != 0;
}

void KartenBild::ClearMap() {
    // Every pixel is painted over: the origin goes back to the middle of the buffer for free.
    if (!maler_) puffer_.Mitte();
    Zeichnen z(*this);
    if (!z.Aktiv()) return;
    const QColor knopf = QPalette().color(QPalette::Button);
    maler_->setPen(knopf);
    maler_->setBrush(knopf);
    maler_->fillRect(QRect(0, 0, geo.paintWidth, geo.paintHeight), knopf);
}

void KartenBild::BlinkMarker() {
    if (!geo.FieldVisible(mPos)) return;
    {
        Zeichnen z(*this);
        if (!z.Aktiv()) return;
        const HexPunkt m = geo.FieldToPixel(mPos);
        for (size_t i = 1; i <= 6; ++i) {
            const bool weiss = (markerPhase + int(i)) % 2 != 0;
            maler_->setPen(QPen(Qt_(weiss ? Farbe::Weiss : Farbe::Magenta), 1));
            maler_->drawLine(Punkt(geo.hexInner[i - 1], m.x, m.y),
                             Punkt(geo.hexInner[i], m.x, m.y));
        }
    }
    markerPhase = 1 - markerPhase;
}

// ---- The army layer ----

void KartenBild::SetArmeeFarbe(int32_t reich) {
    const ArmeeFarben f = ArmeeFarbe(reich, Akt().programm.EigenesReich);
    hintergrund_ = Qt_(f.fuellung);
    textFarbe_ = Qt_(f.text);
}

void KartenBild::DrawArmee(const TArmee& a) {
    Zeichnen z(*this);
    if (z.Aktiv()) DrawArmeeMit(a);
}

// The label of an army at the hex size: its lines with their boxes (top-left corners; the
// boxes are the text extents) and its area, around the point (0, 0). Null when the size draws
// no labels. The shape depends on the army's designation and the size only: kept for every
// army drawn at the current size.
const KartenBild::Etikett* KartenBild::EtikettForm(const TArmee& a) const {
    const int s = geo.hexSize;
    if (s <= 4) return nullptr;
    if (etikettGroesse_ != s || etiketten_.size() >= MaxTextStempel) {
        etiketten_.clear();
        etikettGroesse_ = s;
    }
    const uint64_t schluessel = (uint64_t(uint32_t(a.Id.Nr)) << 24) | (uint64_t(a.Id.Code1) << 16) |
                                (uint64_t(a.Id.Code2) << 8) | (a.Id.Reich < 0 ? 1u : 0u);
    auto it = etiketten_.find(schluessel);
    if (it != etiketten_.end()) return &it->second;
    Etikett e;
    e.punkte = ArmeeSchriftPunkte(s);
    const QFontMetrics& fm = Metrik(e.punkte);
    if (s > 12) {
        e.zeilen[0] = QString(QLatin1Char(Code1Zeichen(a.Id.Code1))) + QLatin1Char('.') +
                      QLatin1Char(Code2Zeichen(a.Id.Code2));
        e.zeilen[1] =
            a.Id.Reich < 0 ? QStringLiteral("???") : QString::number(static_cast<int>(a.Id.Nr));
        const int b1 = fm.horizontalAdvance(e.zeilen[0]), b2 = fm.horizontalAdvance(e.zeilen[1]);
        const int breite = std::max(b1, b2);
        QString& schmal = b1 < b2 ? e.zeilen[0] : e.zeilen[1];
        // Blanks alternately behind and in front, so the narrower line stays centred.
        for (bool hinten = true; fm.horizontalAdvance(schmal) < breite; hinten = !hinten) {
            if (hinten)
                schmal.append(QLatin1Char(' '));
            else
                schmal.prepend(QLatin1Char(' '));
        }
        const int links = -(breite / 2);
        e.anzahl = 2;
        e.boxen[0] = QRect(links, -fm.height(), fm.horizontalAdvance(e.zeilen[0]), fm.height());
        e.boxen[1] = QRect(links, 0, fm.horizontalAdvance(e.zeilen[1]), fm.height());
    } else {
        e.zeilen[0] = QString(QLatin1Char(Code1Zeichen(a.Id.Code1)));
        const int w = fm.horizontalAdvance(e.zeilen[0]);
        e.anzahl = 1;
        e.boxen[0] = QRect(-(w / 2), -(fm.height() / 2), w, fm.height());
    }
    // The ink of the glyphs may reach a pixel beyond the text extent.
    for (int i = 0; i < e.anzahl; ++i)
        e.flaeche |=
            e.boxen[i] | fm.boundingRect(e.zeilen[i])
                             .translated(e.boxen[i].left(), e.boxen[i].top() + fm.ascent());
    e.flaeche.adjust(-1, -1, 1, 1);
    return &etiketten_.emplace(schluessel, std::move(e)).first->second;
}

void KartenBild::DrawArmeeMit(const TArmee& a) {
    if (!EtikettGezeigt(a)) return;
    const TPosition& pos = a.Pos[size_t(Akt().ansicht.ArmeeWoche)];
    if (!geo.FieldVisible(pos)) return;
    const Etikett* e = EtikettForm(a);
    if (!e) return;
    const HexPunkt m = geo.FieldToPixel(pos);
    SetArmeeFarbe(a.Id.Reich);
    SetzeSchrift(e->punkte);
    for (int i = 0; i < e->anzahl; ++i)
        TextAn(m.x + e->boxen[i].left(), m.y + e->boxen[i].top(), e->zeilen[i]);
}

const QFontMetrics& KartenBild::Metrik(int punkte) const {
    auto it = metriken_.find(punkte);
    if (it == metriken_.end())
        it = metriken_.emplace(punkte, QFontMetrics(Schrift(punkte), &Bild())).first;
    return it->second;
}

// Where the label of an army lies: its boxes and the ink of its glyphs, which may reach a
// pixel beyond the text extent. Empty when it has no place on the area.
QRect KartenBild::ArmeeFlaeche(const TArmee& a, int woche, const HexGeometrie& g) const {
    const TPosition& pos = a.Pos[size_t(woche)];
    if (pos.X == KeinFeld || pos.Y == KeinFeld) return {};
    // The row first: most armies of a large map lie in rows out of view (see FieldVisible).
    const int64_t y = int64_t(pos.Y - int64_t(g.midPos.Y)) * g.rowHeight + g.midY;
    if (y < 0 || y > g.paintHeight) return {};
    const HexPunkt m = g.FieldToPixel(pos);
    if (m.x < 0 || m.x > g.paintWidth || m.y < 0 || m.y > g.paintHeight) return {};
    const Etikett* e = EtikettForm(a);
    if (!e) return {};
    return e->flaeche.translated(m.x, m.y);
}

// Draws the map again inside a rectangle: every field whose drawing reaches into it, in the
// order of a full redraw, clipped to it.
void KartenBild::Wiederherstellen(const QRect& r) {
    if (!HatFeld(geo.midPos) || r.isEmpty()) return;
    const int ry = geo.hexOuter[3].y + geo.lineWidth, rx = geo.hexOuter[1].x + geo.lineWidth;
    auto ab = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }; // floor
    auto auf = [&](int a, int b) { return -ab(-a, b); };                         // ceiling
    maler_->save();
    maler_->setClipRect(r);
    const int punkte = punkte_;
    for (int zeile = auf(r.top() - ry - geo.midY, geo.rowHeight);
         zeile <= ab(r.bottom() + ry - geo.midY, geo.rowHeight); ++zeile) {
        const int y = geo.midPos.Y + zeile;
        const int mx = geo.midX - (y % 2 != 0 ? geo.colWidth / 2 : 0);
        for (int spalte = auf(r.left() - rx - mx, geo.colWidth);
             spalte <= ab(r.right() + rx - mx, geo.colWidth); ++spalte)
            DrawRasterFeld(geo.midPos.X + spalte, y);
    }
    maler_->restore();
    punkte_ = punkte; // restore() brought the painter's font back
}

void KartenBild::ShowArmeen(bool an) {
    if (Bild().isNull() || geo.hexSize <= 4) return;
    const AnsichtZustand& ansicht = Akt().ansicht;
    Zeichnen z(*this);
    if (!z.Aktiv()) return;
    if (an) {
        if (ansicht.ArmeeFlags == 0) return;
        for (size_t i = 0, n = ArmeeAnzahl(); i < n; ++i) DrawArmeeMit(ArmeeAnStelle(i));
        return;
    }
    // Erasing: the map is drawn again under every label, once for all labels of a field.
    const int woche = ansicht.ArmeeWoche;
    if (woche < 0 || woche >= Wochen) return;
    std::map<std::pair<int, int>, QRect> flaechen;
    for (size_t i = 0, n = ArmeeAnzahl(); i < n; ++i) {
        const TArmee& a = ArmeeAnStelle(i);
        const QRect r = ArmeeFlaeche(a, woche, geo);
        if (r.isEmpty()) continue;
        const HexPunkt m = geo.FieldToPixel(a.Pos[size_t(woche)]);
        flaechen[{m.x, m.y}] |= r;
    }
    for (const auto& f : flaechen) Wiederherstellen(f.second);
}

void KartenBild::SetArmeeFlags(uint8_t flags) {
    AnsichtZustand& ansicht = Akt().ansicht;
    if (flags == ansicht.ArmeeFlags) return;
    ShowArmeen(false);
    ansicht.ArmeeFlags = flags;
    ShowArmeen(true);
}

void KartenBild::SetArmeeWoche(int woche) {
    AnsichtZustand& ansicht = Akt().ansicht;
    if (woche < 0 || woche > 14 || woche == ansicht.ArmeeWoche) return;
    ShowArmeen(false);
    ansicht.ArmeeWoche = woche;
    ShowArmeen(true);
}

bool KartenBild::SelectArmee(const TArmeeId& id) {
    GetArmee(id, selected);
    armeePhase = true;
    return selected.Id.Nr > 0;
}

void KartenBild::BlinkArmee() {
    if (selected.Id.Nr <= 0) return;
    const int woche = Akt().ansicht.ArmeeWoche;
    if (armeePhase) {
        Zeichnen z(*this);
        if (z.Aktiv() && woche >= 0 && woche < Wochen)
            Wiederherstellen(ArmeeFlaeche(selected, woche, geo));
    } else {
        DrawArmee(selected);
    }
    armeePhase = !armeePhase;
}

void KartenBild::RouteZeichnen(QPainter& p, const TArmeeId& id, int woche) const {
    if (geo.hexSize <= 0) return;
    // The stations: runs of weeks on one field make one station with their first and last week.
    struct Station {
        QPoint punkt;
        int von, bis;
    };
    std::vector<Station> stationen;
    TPosition letzte = KeinePos;
    for (const RoutenHalt& h : ArmeeRoute(id)) {
        if (!HatFeld(h.pos)) continue;
        if (HatFeld(letzte) && GleichePos(letzte, h.pos)) {
            stationen.back().bis = h.woche;
            continue;
        }
        QPoint q;
        if (stationen.empty()) {
            const HexPunkt m = geo.FieldToPixel(h.pos);
            q = QPoint(m.x, m.y);
        } else {
            // From the last station the short way: the line does not run round the whole map.
            const int32_t versatz = geo.colWidth / 2;
            const QPoint& vorher = stationen.back().punkt;
            q.setX(vorher.x() + KurzerSchritt(letzte.X, h.pos.X, Welt1().Breite) * geo.colWidth -
                   (h.pos.Y % 2 != 0 ? versatz : 0) + (letzte.Y % 2 != 0 ? versatz : 0));
            q.setY(vorher.y() + (h.pos.Y - letzte.Y) * geo.rowHeight);
        }
        stationen.push_back({q, h.woche, h.woche});
        letzte = h.pos;
    }
    if (stationen.empty()) return;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const int dicke = std::max(2, geo.hexSize / 6);
    const QColor linie(255, 120, 0), gewaehlt(220, 0, 0);
    p.setPen(QPen(linie, dicke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    std::vector<QPoint> punkte;
    for (const Station& s : stationen) punkte.push_back(s.punkt);
    p.drawPolyline(punkte.data(), static_cast<int>(punkte.size()));

    const int radius = std::max(3, geo.hexSize / 3);
    for (const Station& s : stationen) {
        const bool diese = woche >= s.von && woche <= s.bis;
        // The selected week's station is a ring, so that the army's label stays readable.
        const int r = diese ? std::max(radius + 2, geo.hexSize * 3 / 5) : radius / 2 + 1;
        p.setPen(QPen(diese ? gewaehlt : linie, diese ? dicke + 1 : 1));
        p.setBrush(diese ? QBrush(Qt::NoBrush) : QBrush(linie));
        p.drawEllipse(s.punkt, r, r);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(Schrift(FeldSchriftPunkte()));
    const QFontMetrics metrik = p.fontMetrics();
    for (const Station& s : stationen) {
        const QString text =
            s.von == s.bis ? QString::number(s.von) : QStringLiteral("%1-%2").arg(s.von).arg(s.bis);
        QRect box = metrik.boundingRect(text).adjusted(-1, 0, 1, 0);
        box.moveTopLeft(s.punkt + QPoint(radius, -radius - box.height() / 2));
        const bool diese = woche >= s.von && woche <= s.bis;
        p.fillRect(box, Qt::white);
        p.setPen(diese ? gewaehlt : QColor(Qt::black));
        p.drawText(box, Qt::AlignCenter, text);
    }
    p.restore();
}
