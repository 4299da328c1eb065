// The map's picture in a larger buffer with a movable origin: a short scroll moves the origin
// instead of the pixels, and the pixels are copied only when the origin runs out of buffer.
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
    // The margin on each side: a quarter of the picture, at most this many pixels.
    static constexpr int MaxRand = 512;

    BildPuffer() = default;
    BildPuffer(const BildPuffer& b) { *this = b; }
    BildPuffer& operator=(const BildPuffer& b) {
        if (this == &b) return *this;
        Anlegen(b.breite_, b.hoehe_, b.punkteProMeter_);
        if (daten_ && b.daten_)
            std::memcpy(daten_.get(), b.daten_.get(), size_t(zeile_) * size_t(b.PufferHoehe()) * 4);
        ox_ = b.ox_;
        oy_ = b.oy_;
        umzuege_ = b.umzuege_;
        Sicht();
        return *this;
    }
    BildPuffer(BildPuffer&&) = default;
    BildPuffer& operator=(BildPuffer&&) = default;

    // A new picture of that size (its pixels undefined), the origin in the middle of the
    // buffer. A size the memory cannot hold gives a null picture.
    void Anlegen(int breite, int hoehe, int punkteProMeter) {
        breite_ = std::max(breite, 0);
        hoehe_ = std::max(hoehe, 0);
        punkteProMeter_ = punkteProMeter;
        randX_ = std::min(breite_ / 4, MaxRand);
        randY_ = std::min(hoehe_ / 4, MaxRand);
        daten_.reset();
        zeile_ = 0;
        umzuege_ = 0;
        const int64_t zeile = int64_t(breite_) + 2 * int64_t(randX_);
        const int64_t pixel = zeile * (int64_t(hoehe_) + 2 * int64_t(randY_));
        if (breite_ > 0 && hoehe_ > 0 && zeile * 4 <= INT_MAX && pixel <= int64_t(SIZE_MAX / 8)) {
            daten_.reset(new (std::nothrow) uint32_t[size_t(pixel)]);
            if (daten_) zeile_ = static_cast<int>(zeile);
        }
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
    // origin stands a quarter of the buffer's room from the far edge: ahead in the direction
    // of travel lie three quarters, behind it one quarter, for a step back.
    void Verschieben(int sx, int sy) {
        if (!daten_ || (sx == 0 && sy == 0)) return;
        const int nx = ox_ - sx, ny = oy_ - sy;
        if (nx >= 0 && nx <= 2 * randX_ && ny >= 0 && ny <= 2 * randY_) {
            ox_ = nx;
            oy_ = ny;
            Sicht();
            return;
        }
        auto ziel = [](int neu, int rand) {
            if (neu < 0) return 2 * rand - rand / 2;
            if (neu > 2 * rand) return rand / 2;
            return neu;
        };
        const int zx = ziel(nx, randX_), zy = ziel(ny, randY_);
        if (std::abs(sx) < breite_ && std::abs(sy) < hoehe_) {
            // The pixels that stay in view: from the old origin to the new one, shifted.
            const size_t bytes = size_t(breite_ - std::abs(sx)) * 4;
            const uint32_t* quelle = Bei(ox_ + std::max(0, -sx), oy_ + std::max(0, -sy));
            uint32_t* nach = Bei(zx + std::max(0, sx), zy + std::max(0, sy));
            const int zeilen = hoehe_ - std::abs(sy);
            // Rows of one stride never overlap another row's copy in the order chosen: from
            // the end when the target lies behind the source, else from the start.
            if (nach > quelle)
                for (int y = zeilen - 1; y >= 0; --y)
                    std::memmove(nach + size_t(y) * zeile_, quelle + size_t(y) * zeile_, bytes);
            else
                for (int y = 0; y < zeilen; ++y)
                    std::memmove(nach + size_t(y) * zeile_, quelle + size_t(y) * zeile_, bytes);
        }
        ox_ = zx;
        oy_ = zy;
        ++umzuege_;
        Sicht();
    }

    // How often the pixels were copied since the picture was made (for measurements).
    int Umzuege() const { return umzuege_; }

private:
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
