// After "Welt öffnen..." (to a world never evaluated and back) and after "Auswertung rückgängig"
// every window shows what a start on that folder shows: the map's picture, centre, boxes and
// field line, the main window's labels and event list, the window places of the folder's
// VelmHelp.cfg, no detail window and no map edit left from before.
#include "TestSitzung.h"

#include "app/EndAbfrage.h"
#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/TMainWin.h"
#include "app/VelmPrefs.h"
#include "map/KartenBild.h"
#include "map/TInfoWin.h"
#include "map/TMapWin.h"
#include "map/TModMapWin.h"
#include "result/Ergebnis.h"
#include "tools/ZeilenListe.h"
#include "world/ChgKarte.h"

#include "TestOberflaeche.h"
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

QString Q(const fs::path& p) {
    return QFile::decodeName(p.string().c_str());
}

// What the windows show, as far as a start on a folder decides it.
struct Stand {
    QString titel;
    std::vector<QString> labels;
    std::vector<QString> ereignisse;
    int woche = -1;
    QImage bild;
    QSize flaeche;
    int mitteX = 0, mitteY = 0;
    QString position, hexGroesse, feldZeile;
    std::vector<bool> sichtbar;
    int kartenSchritte = 0;
    TFensterPlatz hauptPlatz, kartenPlatz;
};

// The windows that show details of the world. Map editing goes on after an undo of the
// evaluation (with its undo stack emptied), so its window is not among them.
constexpr FensterArt DetailFenster[] = {
    FensterArt::Info,   FensterArt::Armee,   FensterArt::Nachricht, FensterArt::Geruecht,
    FensterArt::Kultur, FensterArt::Vertrag, FensterArt::Bauwerk,   FensterArt::ModBau};

Stand Aufnehmen(Fensterwerk& f) {
    Stand s;
    TMainWin& m = *f.Main();
    TMapWin& k = *f.Karte();
    s.titel = m.windowTitle();
    for (const QLabel* l : {m.RSchatz(), m.SKonto(), m.SpielzugLabel(), m.JahrLabel(),
                            m.JahreszeitLabel(), m.AbgabeLabel()})
        s.labels.push_back(l->text());
    EXPECT_TRUE(QTest::qWaitFor([&m] { return m.EreignisseVollstaendig(); }, 5000));
    for (int i = 0; i < m.EreignisBox()->count(); ++i)
        s.ereignisse.push_back(m.EreignisBox()->Text(i));
    s.woche = m.WocheScrBar()->value();
    // A paint of the map box draws the picture when it lacks the map.
    QWidget* flaeche = k.MapDisplayWidget();
    (void)flaeche->grab();
    s.bild = k.Bild().Bild().copy();
    s.flaeche = flaeche->size();
    s.mitteX = k.MidPos().X;
    s.mitteY = k.MidPos().Y;
    s.position = k.InpPosition()->text();
    s.hexGroesse = k.HexGroesse()->currentText();
    const HexPunkt mitte = k.Bild().geo.FieldToPixel(k.MidPos());
    QTest::mouseMove(flaeche, QPoint(1, 1));
    QTest::mouseMove(flaeche, QPoint(mitte.x, mitte.y));
    s.feldZeile = k.MapInfo()->text();
    for (FensterArt art : DetailFenster) s.sichtbar.push_back(f.Fenster(art)->isVisible());
    s.kartenSchritte =
        static_cast<TModMapWin*>(f.Fenster(FensterArt::ModKarte))->UndoStack()->count();
    s.hauptPlatz = FensterPlatz(m);
    s.kartenPlatz = FensterPlatz(k);
    return s;
}

void Vergleichen(const Stand& ist, const Stand& frisch) {
    EXPECT_EQ(ist.titel, frisch.titel);
    EXPECT_EQ(ist.labels, frisch.labels);
    EXPECT_EQ(ist.ereignisse, frisch.ereignisse);
    EXPECT_EQ(ist.woche, frisch.woche);
    EXPECT_EQ(ist.flaeche, frisch.flaeche);
    EXPECT_EQ(ist.bild.size(), ist.flaeche) << "the picture fills the map box";
    EXPECT_TRUE(ist.bild == frisch.bild) << "the map's picture";
    EXPECT_EQ(ist.mitteX, frisch.mitteX);
    EXPECT_EQ(ist.mitteY, frisch.mitteY);
    EXPECT_EQ(ist.position, frisch.position);
    EXPECT_EQ(ist.hexGroesse, frisch.hexGroesse);
    EXPECT_EQ(ist.feldZeile, frisch.feldZeile);
    EXPECT_EQ(ist.sichtbar, frisch.sichtbar);
    EXPECT_EQ(ist.kartenSchritte, frisch.kartenSchritte);
    EXPECT_EQ(ist.hauptPlatz, frisch.hauptPlatz);
    EXPECT_EQ(ist.kartenPlatz, frisch.kartenPlatz);
}

// The program on a copy of the sample world "a", which has been evaluated; "b" is a copy never
// evaluated, with window places of its own. The user's configuration lies in the test's folder.
struct Programm {
    TestSitzung t;
    TestOberflaeche ui;
    fs::path a, b, konfig;
    std::unique_ptr<Fensterwerk> fenster;

    Programm() {
        const fs::path d = t.Verzeichnis();
        a = d / "a";
        b = d / "b";
        konfig = d / "konfig";
        for (const fs::path& p : {a, b}) fs::copy(VELM_BEISPIEL, p);
        fs::create_directories(konfig);
        // Places on the test screen of 800 by 600 pixels, frames of 2 pixels around.
        Plaetze(a, "WIN Main 4 8 284 484 280 480\r\nWIN Karte 290 8 504 420 500 416\r\n");
        Plaetze(b, "WIN Main 0 20 294 474 290 470\r\nWIN Karte 296 20 504 400 500 396\r\n");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Q(konfig));
        t.s.ui = &ui;
        const StartErgebnis s = ProgrammStart({a.string()}, true);
        EXPECT_TRUE(s) << s.meldung;
        Erzeugen();
        EXPECT_TRUE(fenster->Main()->Auswerten(QStringLiteral("Ergebnis.txt")));
        ui.meldungen.clear();
    }
    ~Programm() {
        fenster.reset();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    static void Plaetze(const fs::path& ordner, const char* zeilen) {
        std::ofstream(ordner / PrefsDatei, std::ios::binary) << "; VelmHelp Preferences\r\n"
                                                             << zeilen;
    }
    void Erzeugen() {
        fenster = std::make_unique<Fensterwerk>(&ui);
        fenster->Main()->show();
        fenster->Karte()->show();
    }
    // The windows as a start on the current folder shows them.
    Stand FrischerStart() {
        fenster.reset();
        ProgrammEnde();
        const StartErgebnis s = ProgrammStart({fs::current_path().string()});
        EXPECT_TRUE(s) << s.meldung;
        Erzeugen();
        return Aufnehmen(*fenster);
    }
};

// The player has looked around: windows open, the map moved elsewhere and zoomed, a field
// clicked, its armies listed, a week chosen.
void Umsehen(Programm& p) {
    Fensterwerk& f = *p.fenster;
    TMapWin& k = *f.Karte();
    TPosition weg = k.MidPos();
    weg.X += 3;
    weg.Y += 2;
    MakeRel(weg);
    k.HexGroesse()->setEditText(QStringLiteral("21"));
    QTest::keyClick(k.HexGroesse()->lineEdit(), Qt::Key_Return);
    k.MoveMap(weg);
    emit k.feldGeklickt(weg);
    for (FensterArt art : {FensterArt::Nachricht, FensterArt::Bauwerk, FensterArt::Kultur})
        f.FensterZeigen(art);
    f.Main()->WocheScrBar()->setValue(3);
}

TEST(WeltNeuZeigen, AfterASwitchAndAnUndoEveryWindowShowsWhatAStartShows) {
    struct Fall {
        const char* name;
        void (*tun)(Programm&);
        bool ereignisse; // the world shown has events in the end week
    };
    const Fall faelle[] = {
        {"a, evaluated, to b, never evaluated",
         [](Programm& p) { ASSERT_TRUE(p.fenster->WeltOeffnen(Q(p.b))); }, false},
        {"b, never evaluated, back to a, evaluated",
         [](Programm& p) {
             ASSERT_TRUE(p.fenster->WeltOeffnen(Q(p.b)));
             Umsehen(p);
             ASSERT_TRUE(p.fenster->WeltOeffnen(Q(p.a)));
         },
         true},
        {"the evaluation undone, with a map edit",
         [](Programm& p) {
             auto* mod = static_cast<TModMapWin*>(p.fenster->Fenster(FensterArt::ModKarte));
             mod->Oeffnen();
             mod->Radio(1)->click();
             mod->ModifyField(p.fenster->Karte()->ModMode(), p.fenster->Karte()->MidPos());
             ASSERT_GT(mod->UndoStack()->count(), 0);
             p.fenster->Main()->RueckgaengigButton()->click();
             ASSERT_FALSE(fs::exists(ErgebnisDatei));
         },
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Programm p;
        Umsehen(p);
        fall.tun(p);
        const Stand ist = Aufnehmen(*p.fenster);
        EXPECT_EQ(ist.ereignisse.empty(), !fall.ereignisse);
        const TFensterPlatz hauptGespeichert = GespeicherterFensterPlatz("Main", TFensterPlatz());
        const TFensterPlatz karteGespeichert = GespeicherterFensterPlatz("Karte", TFensterPlatz());
        // What the end writes is the layout the windows have now, into the current folder.
        FensterPlaetzeSichern(
            [&p](const std::string& name) { return p.fenster->FensterMitNamen(name); });
        EXPECT_EQ(GespeicherterFensterPlatz("Main", TFensterPlatz()), ist.hauptPlatz);
        if (fs::current_path() == p.b) {
            EXPECT_EQ(hauptGespeichert, ist.hauptPlatz) << "b's own place for the main window";
            EXPECT_EQ(karteGespeichert, ist.kartenPlatz) << "b's own place for the map";
        }
        const Stand frisch = p.FrischerStart();
        Vergleichen(ist, frisch);
        // The picture is the world's map around its capital, as the command line draws it.
        KartenBild bild;
        bild.SetzeGroesse(ist.bild.width(), ist.bild.height());
        bild.SetHexSize(15);
        bild.ClearMap();
        bild.DrawMap(HauptstadtPos());
        EXPECT_TRUE(bild.Bild() == ist.bild);
        ProgrammEnde();
    }
}

} // namespace
