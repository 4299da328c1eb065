// The map's picture in a larger buffer with a movable origin: a short scroll moves the origin
// instead of the pixels, and the pixels are copied only when the origin runs out of buffer.
// A new picture has no margins (a picture that is never scrolled, as the command line's, costs
// no more memory than its pixels); the first scroll gives it its margins.
#pragma once

#include <QImage>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

class BildPuffer {
public:
    // The margin on each side once the picture scrolls: a quarter of the picture, at most this
    // many pixels.
    static constexpr int MaxRand = 512;

    BildPuffer() = default;
    BildPuffer(const BildPuffer& b) { *this = b; }
    BildPuffer& operator=(const BildPuffer& b) {
        if (this == &b) return *this;
        breite_ = b.breite_;
        hoehe_ = b.hoehe_;
        punkteProMeter_ = b.punkteProMeter_;
        randX_ = b.randX_;
        randY_ = b.randY_;
        daten_ = b.daten_ ? Speicher(randX_, randY_, zeile_) : nullptr;
        if (daten_)
            std::memcpy(daten_.get(), b.daten_.get(), size_t(zeile_) * size_t(PufferHoehe()) * 4);
        else
            zeile_ = 0;
        ox_ = b.ox_;
        oy_ = b.oy_;
        umzuege_ = b.umzuege_;
        Sicht();
        return *this;
    }
    BildPuffer(BildPuffer&&) = default;
    BildPuffer& operator=(BildPuffer&&) = default;

    // A new picture of that size without margins (its pixels undefined). A size the memory
    // cannot hold gives a null picture.
    void Anlegen(int breite, int hoehe, int punkteProMeter) {
        breite_ = std::max(breite, 0);
        hoehe_ = std::max(hoehe, 0);
        punkteProMeter_ = punkteProMeter;
        randX_ = randY_ = 0;
        umzuege_ = 0;
        daten_ = Speicher(0, 0, zeile_);
        Mitte();
    }

    // The picture as it stands. The image is a view of the buffer: it follows every later
    // change, so a state to keep is copy()'d; painting on it paints on a copy.
    const QImage& Bild() const { return sicht_; }
    // The picture to paint on (null without a buffer).
    QImage Malflaeche() {
        if (!daten_) return QImage();
        QImage b(reinterpret_cast<uchar*>(Anfang()), breite_, hoehe_, zeile_ * 4,
                 QImage::Format_RGB32);
        b.setDotsPerMeterX(punkteProMeter_);
        b.setDotsPerMeterY(punkteProMeter_);
        return b;
    }

    // The origin back to the middle of the buffer, where it has room on every side; the
    // picture's pixels are undefined afterwards (for a picture about to be painted over).
    void Mitte() {
        ox_ = randX_;
        oy_ = randY_;
        Sicht();
    }

    // Moves the picture by (sx, sy) pixels: its pixel (x, y) becomes (x + sx, y + sy). What
    // comes into view is undefined (the caller draws it). While the origin stays inside the
    // buffer only the origin moves. Otherwise the visible part is copied once, so that the
    // origin stands a quarter of the buffer's room (or one such step, if more) from the far
    // edge: ahead in the direction of travel lies the rest of the room.
    void Verschieben(int sx, int sy) {
        if (!daten_ || (sx == 0 && sy == 0)) return;
        const int nx = ox_ - sx, ny = oy_ - sy;
        if (nx >= 0 && nx <= 2 * randX_ && ny >= 0 && ny <= 2 * randY_) {
            ox_ = nx;
            oy_ = ny;
            Sicht();
            return;
        }
        // The first time out of room: a buffer with margins takes the place of the bare one
        // (when the memory cannot hold it, the bare one stays and every step copies).
        std::unique_ptr<uint32_t[]> gross;
        int zeileGross = 0, rx = randX_, ry = randY_;
        if (rx == 0 && ry == 0) {
            rx = std::min(breite_ / 4, MaxRand);
            ry = std::min(hoehe_ / 4, MaxRand);
            if (rx > 0 || ry > 0) gross = Speicher(rx, ry, zeileGross);
            if (!gross) rx = ry = 0;
        }
        // Behind the origin stays room for a step back of the same length (where the buffer
        // has it), so that back and forth does not copy at every step.
        auto ziel = [](int neu, int rand, int schritt) {
            const int zurueck = std::min(2 * rand, std::max(rand / 2, std::abs(schritt)));
            if (neu < 0) return 2 * rand - zurueck;
            if (neu > 2 * rand) return zurueck;
            return neu;
        };
        const int zx = ziel(nx, rx, sx), zy = ziel(ny, ry, sy);
        uint32_t* nachPuffer = gross ? gross.get() : daten_.get();
        const size_t nachZeile = size_t(gross ? zeileGross : zeile_);
        if (std::abs(sx) < breite_ && std::abs(sy) < hoehe_) {
            // The pixels that stay in view: from the old origin to the new one, shifted.
            const size_t bytes = size_t(breite_ - std::abs(sx)) * 4;
            const uint32_t* quelle = Bei(ox_ + std::max(0, -sx), oy_ + std::max(0, -sy));
            uint32_t* nach = nachPuffer + size_t(zy + std::max(0, sy)) * nachZeile +
                             size_t(zx + std::max(0, sx));
            const int zeilen = hoehe_ - std::abs(sy);
            // Within one buffer, rows of one stride never overlap another row's copy in the
            // order chosen: from the end when the target lies behind the source.
            if (!gross && nach > quelle)
                for (int y = zeilen - 1; y >= 0; --y)
                    std::memmove(nach + size_t(y) * nachZeile, quelle + size_t(y) * size_t(zeile_),
                                 bytes);
            else
                for (int y = 0; y < zeilen; ++y)
                    std::memmove(nach + size_t(y) * nachZeile, quelle + size_t(y) * size_t(zeile_),
                                 bytes);
        }
        if (gross) {
            daten_ = std::move(gross);
            zeile_ = zeileGross;
            randX_ = rx;
            randY_ = ry;
        }
        ox_ = zx;
        oy_ = zy;
        ++umzuege_;
        Sicht();
    }

    // How often the pixels were copied since the picture was made (for measurements).
    int Umzuege() const { return umzuege_; }

private:
    // A buffer for the picture with margins of rx and ry pixels on each side, and its pixels
    // per row; null (and 0) when there are no pixels or the memory cannot hold them. More than
    // 2^28 pixels (1 GiB) is no picture of a screen or of the command line's largest map; such a
    // size is refused before asking for the memory.
    std::unique_ptr<uint32_t[]> Speicher(int rx, int ry, int& zeile) const {
        zeile = 0;
        const int64_t z = int64_t(breite_) + 2 * int64_t(rx);
        const int64_t pixel = z * (int64_t(hoehe_) + 2 * int64_t(ry));
        if (breite_ <= 0 || hoehe_ <= 0 || z * 4 > INT_MAX || pixel > (int64_t(1) << 28))
            return nullptr;
        std::unique_ptr<uint32_t[]> p(new (std::nothrow) uint32_t[size_t(pixel)]);
        if (p) zeile = static_cast<int>(z);
        return p;
    }
    int PufferHoehe() const { return hoehe_ + 2 * randY_; }
    uint32_t* Bei(int x, int y) const { return daten_.get() + size_t(y) * zeile_ + size_t(x); }
    uint32_t* Anfang() const { return Bei(ox_, oy_); }
    void Sicht() {
        if (!daten_) {
            sicht_ = QImage();
            return;
        }
        sicht_ = QImage(reinterpret_cast<const uchar*>(Anfang()), breite_, hoehe_, zeile_ * 4,
                        QImage::Format_RGB32);
        sicht_.setDotsPerMeterX(punkteProMeter_);
        sicht_.setDotsPerMeterY(punkteProMeter_);
    }

    std::unique_ptr<uint32_t[]> daten_;
    int breite_ = 0, hoehe_ = 0, punkteProMeter_ = 0;
    int randX_ = 0, randY_ = 0;
    int zeile_ = 0; // pixels per row of the buffer
    int ox_ = 0, oy_ = 0;
    int umzuege_ = 0;
    QImage sicht_;
};
