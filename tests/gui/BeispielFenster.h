// The program's windows on a copy of the sample world, for the tests of the windows that read it.
#pragma once

#include "TestSitzung.h"

#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/QtOberflaeche.h"
#include "app/TMainWin.h"
#include "map/TMapWin.h"
#include "tools/QtText.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include "TestOberflaeche.h"
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

// The sample world's windows answer every question with Yes.
using BeispielOberflaeche = TestOberflaeche;

// The sample world loaded as at start-up, the windows created and connected; optionally the
// sample result evaluated (messages, rumours, the week-0 events).
struct BeispielFenster {
    TestSitzung t;
    BeispielOberflaeche ui;
    std::unique_ptr<Fensterwerk> fenster;

    explicit BeispielFenster(bool auswerten = false) {
        t.s.ui = &ui;
        for (const auto& e : std::filesystem::directory_iterator(VELM_BEISPIEL))
            std::filesystem::copy(e.path(), e.path().filename());
        EXPECT_TRUE(ProgrammStart({}));
        fenster = std::make_unique<Fensterwerk>(&ui);
        if (auswerten) {
            EXPECT_TRUE(Main().Auswerten(QStringLiteral("Ergebnis.txt")));
            // The evaluation's summary is not what the window tests look at.
            EXPECT_EQ(ui.meldungen.size(), 1u);
            ui.meldungen.clear();
        }
    }
    TMainWin& Main() { return *fenster->Main(); }
    TMapWin& Karte() { return *fenster->Karte(); }
    template <typename T> T& Win(FensterArt art) {
        auto* w = qobject_cast<T*>(fenster->Fenster(art));
        EXPECT_NE(w, nullptr);
        return *w;
    }
};

inline std::vector<std::string> Zeilen(const QListWidget* l) {
    std::vector<std::string> z;
    for (int i = 0; i < l->count(); ++i) z.push_back(VonQt(l->item(i)->text()));
    return z;
}

// Every named control of a window lies whole inside it; its buttons and boxes are whole.
inline void ControlsImFenster(const QWidget& fenster) {
    for (const QWidget* w : fenster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->objectName().isEmpty() || w->isHidden()) continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(fenster.rect().contains(w->geometry()));
        EXPECT_GT(w->width(), 0);
        EXPECT_GT(w->height(), 0);
        // Buttons and boxes show their whole text.
        if (w->inherits("QAbstractButton")) {
            EXPECT_GE(w->width(), w->sizeHint().width());
        }
    }
}

// The window drawn into an image; with VELM_BILDER set, also saved there as NAME.png to be
// looked at.
inline QImage Abbild(QWidget& fenster, const char* name) {
    const QImage bild = fenster.grab().toImage();
    const QByteArray ordner = qgetenv("VELM_BILDER");
    if (!ordner.isEmpty())
        bild.save(QString::fromLocal8Bit(ordner) + QStringLiteral("/") + QString::fromLatin1(name) +
                  QStringLiteral(".png"));
    return bild;
}

// The number of dark pixels (text) inside a rectangle of the image.
inline int DunklePunkte(const QImage& bild, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (bild.valid(x, y) && qGray(bild.pixel(x, y)) < 96) ++n;
    return n;
}
