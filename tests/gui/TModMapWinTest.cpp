// Map editing with the windows on the sample world: the editing window's modes and boxes, clicks
// on the map, the building dialog, undo and redo, saving and loading, and how both windows look.
#include "TestSitzung.h"

#include "app/Fensterwerk.h"
#include "app/KarteWechsel.h"
#include "app/Programm.h"
#include "app/QtOberflaeche.h"
#include "app/TMainWin.h"
#include "karte/HexGeometrie.h"
#include "map/TMapWin.h"
#include "map/TModBauWin.h"
#include "map/TModMapWin.h"
#include "result/Ergebnis.h"
#include "tools/QtText.h"
#include "tools/Schreibsatz.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"

#include "TestOberflaeche.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleHints>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The sample world with all windows; the map shows the capital.
struct Aufbau {
    TestSitzung t;
    TestOberflaeche ui{false};
    std::unique_ptr<Fensterwerk> fenster;
    TMapWin* karte = nullptr;
    TModMapWin* mod = nullptr;
    TModBauWin* bau = nullptr;

    Aufbau() {
        for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
            fs::copy(e.path(), fs::path(t.Verzeichnis()) / e.path().filename());
        t.s.ui = &ui;
        if (!ProgrammStart({})) ADD_FAILURE() << "the sample world does not load";
        fenster = std::make_unique<Fensterwerk>(&ui);
        karte = fenster->Karte();
        mod = static_cast<TModMapWin*>(fenster->Fenster(FensterArt::ModKarte));
        bau = static_cast<TModBauWin*>(fenster->Fenster(FensterArt::ModBau));
        karte->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(karte));
    }
    ~Aufbau() { fenster.reset(); }

    // "&Karte ändern" of the main window.
    void Oeffnen() { QTest::mouseClick(fenster->Main()->ModMapButton(), Qt::LeftButton); }
    void Modus(int radio) { QTest::mouseClick(mod->Radio(radio), Qt::LeftButton); }
    // A click; a second one on the same field comes after the double-click time, so that it
    // is no double click.
    void Klick(const TPosition& p) {
        const HexPunkt h = karte->Bild().geo.FieldToPixel(p);
        const int warten = GleichePos(p, letzter)
                               ? QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1
                               : -1;
        letzter = p;
        QTest::mouseClick(karte->MapDisplayWidget(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h.x, h.y), warten);
    }
    TPosition letzter = KeinePos;
    // The field brought into view and given the realm in mode 2 ("Reich").
    void ReichMalen(const TPosition& p, const QString& reich);
    void Doppelklick(const TPosition& p) {
        const HexPunkt h = karte->Bild().geo.FieldToPixel(p);
        const QPoint q(h.x, h.y);
        QWidget* w = karte->MapDisplayWidget();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, q);
        QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, q);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, q);
        letzter = KeinePos;
    }
};

TPosition Pos(const char* text) {
    return PosAus(text);
}

void Tippe(QLineEdit* e, const QString& text) {
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}

void Aufbau::ReichMalen(const TPosition& p, const QString& reich) {
    karte->MoveMap(p);
    Modus(2);
    Tippe(mod->ReichEdit(), reich);
    Klick(p);
}

TEST(TModMapWin, ModesValueBoxesAndStatus) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    EXPECT_TRUE(f.fenster->Main()->ModMapButton()->isEnabled());
    f.Oeffnen();
    ASSERT_TRUE(m.isVisible());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Karte ändern"));
    EXPECT_EQ(Akt().programm.PStatus, ProgrammStatus::KarteAendern);
    EXPECT_EQ(m.RadModMap()->title(), QStringLiteral("Karteninhalt"));
    EXPECT_TRUE(m.Radio(0)->isChecked());
    EXPECT_EQ(f.karte->ModMode(), KartenModus::Hoehe);
    EXPECT_EQ(m.GelaendeCBox()->count(), GelaendeAnzahl);
    EXPECT_EQ(m.GelaendeCBox()->itemText(0), QStringLiteral("Wasser"));
    EXPECT_EQ(m.GelaendeCBox()->itemText(13), QStringLiteral("Unbekannt"));
    EXPECT_EQ(m.GelaendeCBox()->currentText(), QStringLiteral("Ebene"));
    EXPECT_EQ(m.HoeheCBox()->currentText(), QStringLiteral("Meereshöhe"));
    EXPECT_EQ(m.ReichEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(m.ErtragEdit()->text(), QStringLiteral("100"));

    // Each radio item: its mode, the map's caption, and only its value box enabled.
    struct Fall {
        int radio;
        KartenModus modus;
        const char* wort;
        QWidget* aktiv;
    } faelle[] = {
        {0, KartenModus::Hoehe, "Höhe", m.HoeheCBox()},
        {1, KartenModus::Gelaende, "Geländeart", m.GelaendeCBox()},
        {2, KartenModus::Reich, "Reich", m.ReichEdit()},
        {3, KartenModus::Ertrag, "Ertrag", m.ErtragEdit()},
        {4, KartenModus::Bauwerk, "Bauwerk", nullptr},
        {5, KartenModus::Strasse, "Straße", nullptr},
        {6, KartenModus::Bruecke, "Brücke", nullptr},
        {7, KartenModus::Wall, "Wall", nullptr},
        {8, KartenModus::Fluss, "Fluß", nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wort);
        f.Modus(fall.radio);
        EXPECT_EQ(f.karte->ModMode(), fall.modus);
        EXPECT_TRUE(f.karte->windowTitle().endsWith(QStringLiteral("Karte ändern: ") +
                                                    QString::fromUtf8(fall.wort)));
        for (QWidget* w :
             {static_cast<QWidget*>(m.HoeheCBox()), static_cast<QWidget*>(m.GelaendeCBox()),
              static_cast<QWidget*>(m.ReichEdit()), static_cast<QWidget*>(m.ErtragEdit())})
            EXPECT_EQ(w->isEnabled(), w == fall.aktiv) << w->objectName().toStdString();
    }

    // The values with their fallbacks.
    f.Modus(2);
    Tippe(m.ReichEdit(), QStringLiteral("1 2 3"));
    EXPECT_EQ(f.karte->ModReich(), 0);
    Tippe(m.ReichEdit(), QStringLiteral("4 2"));
    EXPECT_EQ(f.karte->ModReich(), 42);
    f.Modus(3);
    Tippe(m.ErtragEdit(), QStringLiteral("250"));
    EXPECT_EQ(f.karte->ModErtrag(), 100);
    Tippe(m.ErtragEdit(), QStringLiteral("40"));
    EXPECT_EQ(f.karte->ModErtrag(), 40);
    Tippe(m.ErtragEdit(), QStringLiteral("vierzig"));
    EXPECT_EQ(f.karte->ModErtrag(), 100);
    f.Modus(1);
    m.GelaendeCBox()->setCurrentIndex(Gel::Sumpf);
    EXPECT_EQ(f.karte->ModGelaende(), Gel::Sumpf);
    m.GelaendeCBox()->setEditText(QStringLiteral("Moor"));
    EXPECT_EQ(f.karte->ModGelaende(), Gel::Ebene);
    f.Modus(0);
    m.HoeheCBox()->setCurrentIndex(4);
    EXPECT_EQ(f.karte->ModHoehe(), 4);
    m.HoeheCBox()->setEditText(QStringLiteral("Tiefland"));
    EXPECT_EQ(f.karte->ModHoehe(), 1);

    // A second press of "&Karte ändern" while editing changes nothing.
    f.Modus(5);
    f.Oeffnen();
    EXPECT_EQ(f.karte->ModMode(), KartenModus::Strasse);

    // "Karte &fertig": back to viewing, the building dialog goes too.
    f.bau->SetModBauPos(Pos("0/0"));
    ASSERT_TRUE(f.bau->isVisible());
    QTest::mouseClick(m.ModMapExitButton(), Qt::LeftButton);
    EXPECT_FALSE(m.isVisible());
    EXPECT_FALSE(f.bau->isVisible());
    EXPECT_EQ(Akt().programm.PStatus, ProgrammStatus::Normal);
    EXPECT_EQ(f.karte->ModMode(), KartenModus::Ansehen);
    EXPECT_FALSE(f.karte->MarkButton()->isEnabled());
    // Opened again, the radio item chosen before applies.
    f.Oeffnen();
    EXPECT_EQ(f.karte->ModMode(), KartenModus::Strasse);
}

TEST(TModMapWin, ClicksOnTheMapEdit) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    const TPosition a = Pos("1/0");
    f.karte->MoveMap(a);
    QSignalSpy info(f.karte, &TMapWin::feldGeklickt);

    // Height: Bergland goes through, sea level is refused with the reason.
    m.HoeheCBox()->setCurrentIndex(3);
    f.Klick(a);
    EXPECT_EQ(GetOFeld(a).Hoehe, 3);
    EXPECT_EQ(info.count(), 1); // the field information follows the edit
    m.HoeheCBox()->setCurrentIndex(0);
    f.Klick(a);
    EXPECT_EQ(GetOFeld(a).Hoehe, 3);
    EXPECT_EQ(m.InfoZeile()->text(),
              QStringLiteral("Steppe auf Meereshöhe kann die Karte nicht speichern"));
    // The height box offers what the clicked field can be kept at.
    auto* hoehen = qobject_cast<QStandardItemModel*>(m.HoeheCBox()->model());
    ASSERT_NE(hoehen, nullptr);
    auto angeboten = [&] {
        std::string s;
        for (int h = 0; h < 5; ++h) s += hoehen->item(h)->isEnabled() ? '+' : '-';
        return s;
    };
    EXPECT_EQ(angeboten(), "-+++-");
    const TPosition see = Pos("25/5"); // deep sea
    f.karte->MoveMap(see);
    f.Klick(see);
    EXPECT_EQ(GetOFeld(see).Gelaende, Gel::Tiefsee);
    EXPECT_EQ(angeboten(), "+----");
    f.karte->MoveMap(a);

    // River: A and its eastern neighbour; the pending start blinks, then goes.
    const TPosition b = NachbarPos(a, 2);
    f.Modus(8);
    EXPECT_TRUE(m.InfoZeile()->text().isEmpty());
    f.Klick(a);
    EXPECT_TRUE(GleichePos(f.karte->MarkerPos(), a));
    EXPECT_TRUE(f.karte->MarkerBlinkt());
    f.Klick(b);
    EXPECT_TRUE(HatSeite(GetOFeld(a).Fluss, 2));
    EXPECT_TRUE(HatSeite(GetOFeld(b).Fluss, 5));
    EXPECT_FALSE(HatFeld(f.karte->MarkerPos()));
    EXPECT_EQ(m.UndoButton()->text(), QStringLiteral("&Rückgängig: Fluß 1/0"));

    // A radio change drops a pending start and its marker.
    f.Modus(5);
    f.Klick(a);
    ASSERT_TRUE(HatFeld(f.karte->EditPos()));
    f.Modus(6);
    EXPECT_FALSE(HatFeld(f.karte->EditPos()));
    EXPECT_FALSE(HatFeld(f.karte->MarkerPos()));

    // Road along a line, ending with a double click.
    f.Modus(5);
    // (The sample world has a road through A already: a line of fields without one.)
    const TPosition r1 = Pos("5/5"), r2 = NachbarPos(r1, 2), r3 = NachbarPos(r2, 2);
    for (const TPosition& p : {r1, r2, r3}) ASSERT_EQ(GetOFeld(p).Strasse, 0);
    f.Klick(r1);
    f.Klick(r2);
    f.Doppelklick(r3);
    EXPECT_EQ(GetOFeld(r1).Strasse, Seite(2));
    EXPECT_EQ(GetOFeld(r2).Strasse, Seite(2));
    EXPECT_EQ(GetOFeld(r3).Strasse, Seite(5));
    EXPECT_TRUE(GleichePos(f.karte->EditPos(), r3));

    // Building mode: the dialog opens instead of the field information.
    f.Modus(4);
    const int vorher = info.count();
    f.Klick(a);
    EXPECT_TRUE(f.bau->isVisible());
    EXPECT_TRUE(GleichePos(f.bau->DialogPos(), a));
    EXPECT_EQ(info.count(), vorher);
}

TEST(TModMapWin, PaintedFieldIsDrawnAgainAndTheWeekKeepsTheCaption) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    const TPosition a = Pos("3/-2");
    f.karte->MoveMap(a);
    const HexPunkt h = f.karte->Bild().geo.FieldToPixel(a);
    // A point of the hexagon away from its centre, where the realm number is written.
    const QPoint q(h.x, h.y + f.karte->Bild().geo.hexSize / 2);
    const QRgb vorher = f.karte->Bild().Bild().pixel(q);
    f.Modus(1);
    m.GelaendeCBox()->setCurrentIndex(Gel::Wasser);
    f.Klick(a);
    ASSERT_EQ(GetOFeld(a).Gelaende, Gel::Wasser);
    EXPECT_EQ(GetOFeld(a).Hoehe, 0);
    EXPECT_EQ(m.InfoZeile()->text(),
              QStringLiteral("Wasser auf Bergland kann die Karte nicht speichern: Höhe wird "
                             "Meereshöhe"));
    const QRgb nachher = f.karte->Bild().Bild().pixel(q);
    EXPECT_NE(nachher, vorher);
    const RGB wasser = GelaendeFarbe(Gel::Wasser);
    EXPECT_EQ(nachher, qRgb(wasser.r, wasser.g, wasser.b));

    // A week change while editing leaves the map's caption (and the editing mode) alone.
    const QString titel = f.karte->windowTitle();
    f.fenster->Main()->WocheScrBar()->setValue(3);
    EXPECT_EQ(f.karte->windowTitle(), titel);
    EXPECT_EQ(f.karte->ModMode(), KartenModus::Gelaende);
    // Closing the editing window by its frame ends editing like "Karte &fertig".
    m.close();
    EXPECT_EQ(Akt().programm.PStatus, ProgrammStatus::Normal);
    f.fenster->Main()->WocheScrBar()->setValue(4);
    EXPECT_TRUE(f.karte->windowTitle().endsWith(QStringLiteral("Woche 4")));
}

TEST(TModMapWin, FiftyRandomEditsOnTheStackUndoneAndRedone) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    auto dateien = [&](const char* name) {
        EXPECT_TRUE(SaveKarte(name));
        std::string alle;
        for (const char* ext : {".map", ".geb", ".rch", ".vtr"})
            alle += f.t.Lies(std::string(name) + ext) + "|";
        return alle;
    };
    const std::string anfang = dateien("Anfang");
    std::mt19937 zufall(3);
    auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    TPosition p = Pos("0/0");
    while (m.UndoStack()->count() < 50) {
        const TPosition n = NachbarPos(p, 1 + wuerfel(6));
        if (!HatFeld(n)) continue;
        p = n;
        const int art = wuerfel(10);
        if (art == 9) {
            // The building dialog on the field: a random type (or none).
            f.bau->SetModBauPos(p);
            f.bau->BauCBox()->setCurrentIndex(wuerfel(BauTypAnzahl));
            f.bau->OkayButtonClick();
            continue;
        }
        f.Modus(art == 8 ? 8 : art);
        if (art == 4) continue; // the building mode only opens the dialog
        f.karte->SetMapInfo(wuerfel(4), static_cast<uint8_t>(wuerfel(GelaendeAnzahl)),
                            static_cast<uint8_t>(wuerfel(101)), wuerfel(100));
        m.ModifyField(f.karte->ModMode(), p);
        if (wuerfel(4) == 0) m.CompleteEdge(f.karte->ModMode());
    }
    const std::string ende = dateien("Ende");
    ASSERT_NE(ende, anfang);
    while (m.UndoStack()->canUndo()) QTest::mouseClick(m.UndoButton(), Qt::LeftButton);
    EXPECT_TRUE(dateien("Zurueck") == anfang);
    while (m.UndoStack()->canRedo()) QTest::keyClick(f.karte, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(dateien("Vor") == ende);
}

TEST(TModMapWin, BuildingDialogStoresChangesAndDeletes) {
    Aufbau f;
    f.Oeffnen();
    TModBauWin& d = *f.bau;
    const TPosition p = Pos("2/0");
    ASSERT_EQ(BauwerkStelle(p), -1);
    d.SetModBauPos(p);
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Bauwerk"));
    EXPECT_EQ(d.ShortInfo()->text(), QStringLiteral("  2/  0 tla  20%  7"));
    // The empty record.
    EXPECT_EQ(d.BauCBox()->currentText(), QStringLiteral("leer"));
    EXPECT_EQ(d.NeuBauCBox()->currentText(), QStringLiteral("leer"));
    EXPECT_EQ(d.NameEdit()->text(), QStringLiteral("Leer"));
    EXPECT_EQ(d.TZeitEdit()->text(), QStringLiteral("0"));
    EXPECT_FALSE(d.NeuBauCBox()->isEnabled());
    EXPECT_EQ(d.ZustandCBox()->currentText(), QStringLiteral("Intakt"));
    EXPECT_EQ(d.RuestEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(d.WTOCodeEdit()->text(), QStringLiteral("0"));
    Tippe(d.TZeitEdit(), QStringLiteral("3"));
    EXPECT_TRUE(d.NeuBauCBox()->isEnabled());
    Tippe(d.TZeitEdit(), QStringLiteral("0"));
    EXPECT_FALSE(d.NeuBauCBox()->isEnabled());

    // Stored: a new mine at the dialog's field, with its mark on the map.
    d.BauCBox()->setCurrentIndex(Bau::Mine);
    Tippe(d.NameEdit(), QStringLiteral("Tiefgrube"));
    d.ZustandCBox()->setCurrentIndex(2);
    QTest::mouseClick(d.OkayButton(), Qt::LeftButton);
    TBauwerk rec;
    PosBauwerk(p, rec);
    EXPECT_EQ(rec.Typ, Bau::Mine);
    EXPECT_EQ(rec.Name, "Tiefgrube");
    EXPECT_TRUE(GleichePos(rec.Pos, p));
    EXPECT_EQ(GetOFeld(p).Bauwerk, Bau::Mine);
    EXPECT_EQ(GetOFeld(p).Zustand, 2);
    EXPECT_TRUE(d.isVisible()); // stays open for further changes
    EXPECT_EQ(f.mod->UndoButton()->text(), QStringLiteral("&Rückgängig: Bauwerk 2/0"));

    // Enter in a text box confirms.
    Tippe(d.NameEdit(), QStringLiteral("Tiefe Grube"));
    QTest::keyClick(d.NameEdit(), Qt::Key_Return);
    PosBauwerk(p, rec);
    EXPECT_EQ(rec.Name, "Tiefe Grube");

    // A typed name of no building type is refused with a message; nothing changes.
    d.BauCBox()->setEditText(QStringLiteral("Schloss"));
    QTest::mouseClick(d.OkayButton(), Qt::LeftButton);
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    PosBauwerk(p, rec);
    EXPECT_EQ(rec.Typ, Bau::Mine);
    // Typed in other case, a name of the list counts.
    d.BauCBox()->setEditText(QStringLiteral("tempel"));
    QTest::mouseClick(d.OkayButton(), Qt::LeftButton);
    PosBauwerk(p, rec);
    EXPECT_EQ(rec.Typ, Bau::Tempel);
    EXPECT_EQ(GetOFeld(p).Bauwerk, Bau::Tempel);

    // Deleted: both types "leer"; the mark goes.
    d.BauCBox()->setCurrentIndex(0);
    QTest::mouseClick(d.OkayButton(), Qt::LeftButton);
    EXPECT_EQ(BauwerkStelle(p), -1);
    EXPECT_EQ(GetOFeld(p).Bauwerk, 0);

    // Undone step by step: the temple, then the mine, then nothing; the dialog follows.
    f.mod->UndoStack()->undo();
    PosBauwerk(p, rec);
    EXPECT_EQ(rec.Typ, Bau::Tempel);
    EXPECT_EQ(d.BauCBox()->currentText(), QStringLiteral("Tempel"));
    f.mod->UndoStack()->undo();
    EXPECT_EQ(GetOFeld(p).Bauwerk, Bau::Mine);
    f.mod->UndoStack()->undo(); // the name
    f.mod->UndoStack()->undo();
    EXPECT_EQ(BauwerkStelle(p), -1);
    EXPECT_EQ(GetOFeld(p).Bauwerk, 0);
    EXPECT_FALSE(f.mod->Ungespeichert());

    // "Be&enden" hides the dialog and stores nothing.
    d.BauCBox()->setCurrentIndex(Bau::Burg);
    QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(BauwerkStelle(p), -1);
    // So does Escape.
    d.SetModBauPos(p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

TEST(TModMapWin, UndoAndRedoByKeysOnlyWhileEditing) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    const TPosition a = Pos("1/0");
    f.karte->MoveMap(a);
    const TFeld alt = GetOFeld(a);
    f.Modus(2);
    Tippe(m.ReichEdit(), QStringLiteral("12"));
    f.Klick(a);
    ASSERT_EQ(GetOFeld(a).Reich, 12);
    EXPECT_TRUE(m.UndoButton()->isEnabled());
    EXPECT_FALSE(m.RedoButton()->isEnabled());

    // Ctrl+Z on the map window undoes, Ctrl+Y redoes.
    QTest::keyClick(f.karte, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(GetOFeld(a), alt);
    EXPECT_EQ(m.RedoButton()->text(), QStringLiteral("&Wiederholen: Reich 1/0"));
    QTest::keyClick(f.karte, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(GetOFeld(a).Reich, 12);
    // The buttons of the editing window.
    QTest::mouseClick(m.UndoButton(), Qt::LeftButton);
    EXPECT_EQ(GetOFeld(a), alt);
    QTest::mouseClick(m.RedoButton(), Qt::LeftButton);
    EXPECT_EQ(GetOFeld(a).Reich, 12);

    // After editing, the keys do nothing; the stack stays until the next load.
    QTest::mouseClick(m.ModMapExitButton(), Qt::LeftButton);
    QTest::keyClick(f.karte, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(GetOFeld(a).Reich, 12);
    EXPECT_EQ(m.UndoStack()->count(), 1);
    EXPECT_TRUE(m.Ungespeichert());
}

TEST(TModMapWin, SaveUnderANameLoadAnotherAskFirst) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();

    // The dialogs as configured.
    std::unique_ptr<QFileDialog> laden(TModMapWin::LoadKarteDialog(&m));
    EXPECT_EQ(laden->windowTitle(), QStringLiteral("Karte laden"));
    EXPECT_EQ(laden->nameFilters(), QStringList{QStringLiteral("Karte (*.map)")});
    EXPECT_EQ(laden->defaultSuffix(), QStringLiteral("map"));
    EXPECT_EQ(laden->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(laden->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(QDir(laden->directory()).canonicalPath(), QDir::current().canonicalPath());

    QString titel, vorschlag, antwort;
    m.dateiWaehlen = [&](QFileDialog& d) {
        titel = d.windowTitle();
        vorschlag = d.selectedFiles().value(0);
        EXPECT_EQ(d.defaultSuffix(), QStringLiteral("map"));
        return antwort;
    };
    // Cancelled: nothing written.
    const TPosition a = Pos("1/0");
    f.Modus(2);
    Tippe(m.ReichEdit(), QStringLiteral("33"));
    f.karte->MoveMap(a);
    f.Klick(a);
    EXPECT_FALSE(m.CallSaveDialog());
    EXPECT_EQ(titel, QStringLiteral("Karte Speichern"));
    EXPECT_TRUE(vorschlag.endsWith(QStringLiteral("/Beispiel.map")));
    EXPECT_FALSE(fs::exists("Neu.map"));
    EXPECT_TRUE(m.Ungespeichert());

    // A save that fails is reported; the world keeps its name and the edits count as unsaved.
    fs::create_directory("Voll.map");
    antwort = QDir::current().absoluteFilePath(QStringLiteral("Voll.map"));
    EXPECT_FALSE(m.CallSaveDialog());
    EXPECT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    EXPECT_TRUE(m.Ungespeichert());
    f.ui.meldungen.clear();

    // Saved under a new name: a copy; the world keeps its name, and its files do not hold the
    // edit yet.
    antwort = QDir::current().absoluteFilePath(QStringLiteral("Neu.map"));
    QTest::mouseClick(m.SaveButton(), Qt::LeftButton);
    EXPECT_TRUE(fs::exists("Neu.map"));
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    EXPECT_TRUE(m.Ungespeichert());
    EXPECT_EQ(m.InfoZeile()->text(),
              QStringLiteral("Kopie gespeichert: Neu.map; die Welt bleibt Beispiel.map."));
    const std::string neu = f.t.Lies("Neu.map");

    // Loading the sample map after a further edit asks first; "Nein" gives the edit up.
    f.Klick(Pos("2/0"));
    ASSERT_TRUE(m.Ungespeichert());
    antwort = QDir::current().absoluteFilePath(QStringLiteral("Beispiel.map"));
    f.ui.antwort = false;
    QTest::mouseClick(m.LoadButton(), Qt::LeftButton);
    EXPECT_EQ(titel, QStringLiteral("Karte laden"));
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_EQ(GetOFeld(a).Reich, 7);
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    EXPECT_EQ(m.UndoStack()->count(), 0);
    EXPECT_EQ(f.t.Lies("Neu.map"), neu);

    // Loaded back, the saved copy is there again: as the content of the world, not saved in its
    // files yet.
    antwort = QDir::current().absoluteFilePath(QStringLiteral("Neu.map"));
    QTest::mouseClick(m.LoadButton(), Qt::LeftButton);
    EXPECT_EQ(f.ui.fragen.size(), 1u); // nothing to ask
    EXPECT_EQ(GetOFeld(a).Reich, 33);
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    EXPECT_TRUE(m.Ungespeichert());
    EXPECT_EQ(m.AenderungenText(), "Karte Neu.map geladen");

    // A damaged map is refused with its reason; the world in memory stays.
    f.t.Schreibe("Kaputt.map", std::string("V2.0\0\0\0\x1e", 8));
    antwort = QDir::current().absoluteFilePath(QStringLiteral("Kaputt.map"));
    QTest::mouseClick(m.LoadButton(), Qt::LeftButton);
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_EQ(f.ui.meldungen[0].rfind("I/O-Fehler ", 0), 0u) << f.ui.meldungen[0];
    EXPECT_EQ(GetOFeld(a).Reich, 33);
    EXPECT_EQ(Welt1().Breite, 60);
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    // Found damaged before anything is asked.
    EXPECT_EQ(f.ui.fragen.size(), 1u);
    // So is a map of a format the program does not read.
    f.t.Schreibe("Alt.map", "MT11");
    antwort = QDir::current().absoluteFilePath(QStringLiteral("Alt.map"));
    QTest::mouseClick(m.LoadButton(), Qt::LeftButton);
    ASSERT_EQ(f.ui.meldungen.size(), 2u);
    EXPECT_EQ(f.ui.meldungen[1], W("FEHLER: Dieses Format wird nicht unterstützt!"));
    EXPECT_EQ(GetOFeld(a).Reich, 33);
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
}

TEST(TModMapWin, LoadingAfterEditsSavesThemFirstWhenAsked) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    const TPosition a = Pos("1/0");
    f.ReichMalen(a, QStringLiteral("55"));
    // The open dialog chooses the sample map, the save dialog what the test gives.
    QString speichern;
    m.dateiWaehlen = [&](QFileDialog& d) {
        if (d.acceptMode() == QFileDialog::AcceptOpen)
            return QDir::current().absoluteFilePath(QStringLiteral("Beispiel.map"));
        return speichern;
    };
    f.ui.antwort = true;
    // "Ja", then the save dialog cancelled: nothing is loaded, the edit stays.
    QTest::mouseClick(m.LoadButton(), Qt::LeftButton);
    EXPECT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_EQ(GetOFeld(a).Reich, 55);
    EXPECT_TRUE(m.Ungespeichert());
    // "Ja" and a name: saved there, then the sample map is loaded.
    speichern = QDir::current().absoluteFilePath(QStringLiteral("Gerettet.map"));
    QTest::mouseClick(m.LoadButton(), Qt::LeftButton);
    EXPECT_EQ(f.ui.fragen.size(), 2u);
    EXPECT_TRUE(fs::exists("Gerettet.map"));
    EXPECT_EQ(GetOFeld(a).Reich, 7);
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    EXPECT_FALSE(m.Ungespeichert());
}

TEST(TModMapWin, KeyboardReachesEveryControl) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    // Tab from the radio group through the value boxes to the buttons (disabled ones skipped).
    m.Radio(0)->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> reihe;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reihe.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(reihe[0], m.HoeheCBox()->lineEdit() ? static_cast<QWidget*>(m.HoeheCBox())
                                                  : static_cast<QWidget*>(m.HoeheCBox()));
    EXPECT_EQ(reihe[1], m.SaveButton());
    EXPECT_EQ(reihe[2], m.LoadButton());
    EXPECT_EQ(reihe[3], m.ModMapExitButton());
    // The arrow keys move through the radio items; the accelerator Alt+F ends editing.
    m.Radio(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m.Radio(0), Qt::Key_Down);
    EXPECT_TRUE(m.Radio(1)->isChecked());
    EXPECT_EQ(f.karte->ModMode(), KartenModus::Gelaende);
    QTest::keyClick(m.windowHandle(), Qt::Key_F, Qt::AltModifier);
    // A button's accelerator presses it visibly: the click comes a moment later.
    EXPECT_TRUE(
        QTest::qWaitFor([] { return Akt().programm.PStatus == ProgrammStatus::Normal; }, 1000));
    EXPECT_FALSE(m.isVisible());
}

TEST(TModMapWin, UnsavedEditsAtTheEndMayGoUnderAnotherName) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    QString antwort = QDir::current().absoluteFilePath(QStringLiteral("Anders.map"));
    m.dateiWaehlen = [&](QFileDialog&) { return antwort; };
    f.ui.antwort = true;

    // Nothing edited: only the exit query.
    EXPECT_TRUE(f.fenster->BeendenFragen());
    EXPECT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_FALSE(fs::exists("Anders.map"));
}

TEST(TModMapWin, UnsavedEditsAtTheEndAskForAName) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    m.dateiWaehlen = [&](QFileDialog&) {
        return QDir::current().absoluteFilePath(QStringLiteral("Anders.map"));
    };
    const TPosition a = Pos("1/0");
    f.ReichMalen(a, QStringLiteral("44"));
    f.ui.antwort = true;
    EXPECT_TRUE(f.fenster->BeendenFragen());
    ASSERT_EQ(f.ui.fragen.size(), 2u);
    EXPECT_NE(f.ui.fragen[1].find("Beispiel.map"), std::string::npos) << f.ui.fragen[1];
    EXPECT_TRUE(fs::exists("Anders.map"));
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    // The tear-down finds nothing left to save; the sample map is as it was.
    EXPECT_FALSE(KarteGeaendert());
    ProgrammEnde();
    EXPECT_EQ(f.t.Lies("Beispiel.map"), f.t.Lies(std::string(VELM_BEISPIEL) + "/Beispiel.map"));
}

QString Abs(const char* name) {
    return QDir::current().absoluteFilePath(QString::fromUtf8(name));
}

// A field far from every army of the sample result: the evaluation leaves its realm alone.
TPosition FernesFeld() {
    TPosition p = KeinePos;
    p.X = 3;
    p.Y = 2;
    MakeRel(p);
    return p;
}

// "Reich 1/0": how a question names the edit of a field in mode "Reich".
std::string ReichSchritt(const TPosition& p) {
    return "Reich " + std::to_string(p.RelX) + "/" + std::to_string(p.RelY);
}

// Saving under another name makes a copy: the world keeps the name WELT.DAT gives it, so the
// evaluation and the next start work on the world with its edits, and the copy stays a copy.
TEST(TModMapWin, SaveUnderAnotherNameIsACopyTheWorldKeepsItsName) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    const std::string weltDat = f.t.Lies("WELT.DAT");
    const std::string karte = f.t.Lies("Beispiel.map");
    const TPosition p = FernesFeld();
    f.ReichMalen(p, QStringLiteral("33"));
    ASSERT_EQ(GetOFeld(p).Reich, 33);

    m.dateiWaehlen = [](QFileDialog&) { return Abs("Andere.map"); };
    ASSERT_TRUE(m.CallSaveDialog());
    for (const std::string& d : KartenDateien("Andere")) EXPECT_TRUE(fs::exists(d)) << d;
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    EXPECT_EQ(f.t.Lies("Beispiel.map"), karte);
    EXPECT_TRUE(m.Ungespeichert());
    const std::string kopie = f.t.Lies("Andere.map");

    // The evaluation names the edit, saves it with the world and evaluates the world.
    f.ui.antwort = true;
    ASSERT_TRUE(f.fenster->Main()->Auswerten(QStringLiteral("Ergebnis.txt")));
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_NE(f.ui.fragen[0].find(ReichSchritt(p)), std::string::npos) << f.ui.fragen[0];
    EXPECT_EQ(f.t.Lies("Andere.map"), kopie);
    EXPECT_NE(f.t.Lies("Beispiel.map"), karte);
    EXPECT_EQ(f.t.Lies("WELT.DAT"), weltDat);
    // The next start shows the world with the edit and the new turn.
    ASSERT_TRUE(WeltNeuLaden());
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    EXPECT_EQ(GetOFeld(p).Reich, 33);
}

// A copy over files that exist names every one it would replace; "Nein" changes nothing.
TEST(TModMapWin, CopyOverExistingFilesNamesEveryOne) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    std::unique_ptr<QFileDialog> dialog(TModMapWin::SaveKarteDialog(&m, QString()));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite)) << "the window asks";
    for (const char* d : {"Andere.map", "Andere.geb", "Andere.rch"}) f.t.Schreibe(d, "alt");
    QString antwort = Abs("Andere.map");
    m.dateiWaehlen = [&](QFileDialog&) { return antwort; };

    f.ui.antwort = false;
    EXPECT_FALSE(m.CallSaveDialog());
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_EQ(f.ui.fragen[0], "Diese Dateien gibt es schon und werden durch die Kopie ersetzt: "
                              "Andere.map, Andere.geb und Andere.rch. Ersetzen?");
    for (const char* d : {"Andere.map", "Andere.geb", "Andere.rch"}) EXPECT_EQ(f.t.Lies(d), "alt");
    EXPECT_FALSE(fs::exists("Andere.vtr"));

    f.ui.antwort = true;
    EXPECT_TRUE(m.CallSaveDialog());
    EXPECT_EQ(f.ui.fragen.size(), 2u);
    for (const std::string& d : KartenDateien("Andere")) {
        ASSERT_TRUE(fs::exists(d)) << d;
        EXPECT_NE(f.t.Lies(d), "alt") << d;
    }
    // The world's own files are the world's save: nothing to ask.
    antwort = Abs("Beispiel.map");
    EXPECT_TRUE(m.CallSaveDialog());
    EXPECT_EQ(f.ui.fragen.size(), 2u);
    EXPECT_EQ(m.InfoZeile()->text(), QStringLiteral("Gespeichert: Beispiel.map"));
}

// "Laden" reads in the folder the player chose; a missing map changes nothing. "Speichern" into
// another folder is refused with the reason, and nothing is written there or in the world.
TEST(TModMapWin, LoadAndSaveKeepOrRefuseTheChosenFolder) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    const TPosition a = Pos("1/0");
    {
        // Another folder holds the sample map with realm 33 at a.
        TFeld feld = GetOFeld(a);
        const TFeld alt = feld;
        feld.Reich = 33;
        SetOFeld(a, feld);
        std::string meldung;
        ASSERT_TRUE(KarteSichern("Fremd", meldung)) << meldung;
        SetOFeld(a, alt);
        SetKarteGeaendert(false);
        fs::create_directory("anders");
        for (const std::string& d : KartenDateien("Fremd")) fs::rename(d, "anders/" + d);
    }
    const std::string welt = f.t.Lies("Beispiel.map");
    QString antwort;
    m.dateiWaehlen = [&](QFileDialog&) { return antwort; };

    antwort = Abs("anders/Fremd.map");
    QTest::mouseClick(m.LoadButton(), Qt::LeftButton);
    EXPECT_TRUE(f.ui.meldungen.empty());
    EXPECT_EQ(GetOFeld(a).Reich, 33);
    EXPECT_EQ(Welt1().Breite, 60);
    EXPECT_EQ(Akt().programm.WeltName, "Beispiel");
    EXPECT_TRUE(m.InfoZeile()->text().startsWith(QStringLiteral("Geladen: ") + antwort))
        << m.InfoZeile()->text().toStdString();
    EXPECT_TRUE(m.Ungespeichert());
    EXPECT_FALSE(fs::exists("Fremd.map"));

    // A missing map is no new empty world: nothing changes, nothing is asked, the reason is told.
    antwort = Abs("anders/Fehlt.map");
    QTest::mouseClick(m.LoadButton(), Qt::LeftButton);
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_NE(f.ui.meldungen[0].find("gibt es nicht"), std::string::npos) << f.ui.meldungen[0];
    EXPECT_TRUE(f.ui.fragen.empty());
    EXPECT_EQ(GetOFeld(a).Reich, 33);
    EXPECT_EQ(Welt1().Breite, 60);

    const QString oben = QFileInfo(QDir::currentPath()).absolutePath();
    for (const QString& pfad : {QStringLiteral("../evil.map"), Abs("anders/Neu.map"),
                                oben + QStringLiteral("/evil.map")}) {
        SCOPED_TRACE(pfad.toStdString());
        f.ui.meldungen.clear();
        antwort = pfad;
        EXPECT_FALSE(m.CallSaveDialog());
        ASSERT_EQ(f.ui.meldungen.size(), 1u);
        EXPECT_NE(f.ui.meldungen[0].find("nur im Ordner der Welt"), std::string::npos)
            << f.ui.meldungen[0];
        EXPECT_FALSE(QFileInfo::exists(pfad));
        EXPECT_FALSE(m.InfoZeile()->text().startsWith(QStringLiteral("Gespeichert")));
    }
    EXPECT_FALSE(fs::exists("Neu.map"));
    EXPECT_FALSE(fs::exists("evil.map"));
    EXPECT_EQ(f.t.Lies("Beispiel.map"), welt);

    // Saved as the world, the loaded map is the world's.
    antwort = Abs("Beispiel.map");
    EXPECT_TRUE(m.CallSaveDialog());
    EXPECT_FALSE(m.Ungespeichert());
    ASSERT_TRUE(WeltNeuLaden());
    EXPECT_EQ(GetOFeld(a).Reich, 33);
}

// The questions name what is not saved: the edits since the last save (ten at most, then how many
// more), and edits undone past it.
TEST(TModMapWin, UnsavedEditsAreNamed) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    const TPosition a = Pos("1/0");
    f.karte->MoveMap(a);
    f.Modus(2);
    Tippe(m.ReichEdit(), QStringLiteral("44"));
    EXPECT_EQ(m.AenderungenText(), "");
    std::vector<TPosition> felder{a};
    for (int i = 1; i < 12; ++i) felder.push_back(NachbarPos(felder.back(), i % 2 ? 2 : 3));
    std::string erwartet;
    for (size_t i = 0; i < felder.size(); ++i) {
        f.Klick(felder[i]);
        if (i < 10) erwartet += (i ? ", " : "") + ReichSchritt(felder[i]);
    }
    ASSERT_EQ(m.UndoStack()->count(), 12);
    EXPECT_EQ(m.AenderungenText(), erwartet + ", und 2 weitere");
    ASSERT_TRUE(m.WeltSpeichern());
    EXPECT_EQ(m.AenderungenText(), "");
    QTest::keyClick(f.karte, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.AenderungenText(), W("zurückgenommen: ") + ReichSchritt(felder.back()));
}

// Leaving the world for another one asks as the end does, and says what happens then.
TEST(TModMapWin, UnsavedEditsBeforeAnotherWorldIsOpened) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    f.Oeffnen();
    const TPosition a = Pos("1/0");
    f.ReichMalen(a, QStringLiteral("44"));
    const fs::path alt = fs::current_path();
    const fs::path b = alt / "b";
    fs::copy(VELM_BEISPIEL, b);
    f.ui.antwort = false;
    EXPECT_TRUE(f.fenster->WeltOeffnen(QString::fromStdString(b.string())));
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_NE(f.ui.fragen[0].find(W("(") + ReichSchritt(a) +
                                  W("). Sie werden vor dem Wechsel der Welt als Beispiel.map "
                                    "gespeichert.")),
              std::string::npos)
        << f.ui.fragen[0];
    EXPECT_FALSE(m.Ungespeichert());
    EXPECT_NE(f.t.Lies((alt / "Beispiel.map").string()),
              f.t.Lies(std::string(VELM_BEISPIEL) + "/Beispiel.map"))
        << "the edit went with the world that was left";
}

// "Auswertung rückgängig" names the unsaved edits it would drop; after it the editing window
// edits the world that is shown, and nothing is claimed about edits that are gone.
TEST(TModMapWin, UndoOfTheEvaluationAsksAboutEditsAndEditingGoesOn) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    TMainWin& haupt = *f.fenster->Main();
    ASSERT_TRUE(haupt.Auswerten(QStringLiteral("Ergebnis.txt")));
    const std::string armeen = f.t.Lies("Armeen.arm");
    f.Oeffnen();
    const TPosition a = Pos("1/0");
    const TPosition b = NachbarPos(a, 2);
    const int32_t reichB = GetOFeld(b).Reich;
    f.ReichMalen(a, QStringLiteral("44"));
    ASSERT_EQ(GetOFeld(a).Reich, 44);
    f.ui.fragen.clear();

    f.ui.antwort = false;
    haupt.RueckgaengigButton()->click();
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_NE(f.ui.fragen[0].find(W("Die ungespeicherten Kartenänderungen gehen dabei verloren: ") +
                                  ReichSchritt(a) + "."),
              std::string::npos)
        << f.ui.fragen[0];
    EXPECT_EQ(GetOFeld(a).Reich, 44);
    EXPECT_TRUE(m.Ungespeichert());
    EXPECT_EQ(f.t.Lies("Armeen.arm"), armeen);

    f.ui.antwort = true;
    haupt.RueckgaengigButton()->click();
    EXPECT_NE(f.t.Lies("Armeen.arm"), armeen);
    EXPECT_EQ(GetOFeld(a).Reich, 7);
    EXPECT_FALSE(m.Ungespeichert());
    EXPECT_EQ(m.UndoStack()->count(), 0);
    EXPECT_TRUE(m.AenderungenText().empty());
    // Still editing, in the mode chosen: a click paints the world that is shown.
    ASSERT_TRUE(m.isVisible());
    EXPECT_EQ(Akt().programm.PStatus, ProgrammStatus::KarteAendern);
    EXPECT_EQ(f.karte->ModMode(), KartenModus::Reich);
    f.karte->MoveMap(a);
    f.Klick(b);
    EXPECT_EQ(GetOFeld(b).Reich, 44);
    EXPECT_EQ(m.UndoStack()->count(), 1);
    QTest::keyClick(f.karte, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(GetOFeld(b).Reich, reichB);
}

// Before an evaluation the unsaved edits are named and saved with the world: an evaluation that
// fails and loads the world again from its files keeps them, and editing goes on.
TEST(TModMapWin, FailedEvaluationKeepsTheEditsAskedAboutFirst) {
    Aufbau f;
    TModMapWin& m = *f.mod;
    TMainWin& haupt = *f.fenster->Main();
    f.Oeffnen();
    SchreibFehlerBeiSchritt(0);
    ASSERT_TRUE(m.WeltSpeichern());
    const int speichern = SchreibFehlerBeiSchritt(0); // the steps of a save of the world
    const TPosition a = Pos("1/0");
    const TPosition b = NachbarPos(a, 2);
    f.ReichMalen(a, QStringLiteral("44"));
    const std::string armeen = f.t.Lies("Armeen.arm");

    // "Nein": not evaluated; the edit stays as it is, unsaved.
    f.ui.antwort = false;
    EXPECT_FALSE(haupt.Auswerten(QStringLiteral("Ergebnis.txt")));
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_NE(f.ui.fragen[0].find(W("ungespeicherte Änderungen (") + ReichSchritt(a) + ")"),
              std::string::npos)
        << f.ui.fragen[0];
    EXPECT_FALSE(fs::exists(ErgebnisDatei));
    EXPECT_TRUE(m.Ungespeichert());
    EXPECT_EQ(GetOFeld(a).Reich, 44);

    // "Ja": saved with the world; the evaluation fails at its first write and the world is loaded
    // again from its files, the edit with it.
    f.ui.antwort = true;
    const uint64_t anlagen = AktDienste().kartenAnlagen;
    SchreibFehlerBeiSchritt(speichern + 1);
    const bool ausgewertet = haupt.Auswerten(QStringLiteral("Ergebnis.txt"));
    SchreibFehlerBeiSchritt(0);
    EXPECT_FALSE(ausgewertet);
    EXPECT_EQ(f.ui.fragen.size(), 2u);
    EXPECT_GT(AktDienste().kartenAnlagen, anlagen) << "the world was loaded again";
    EXPECT_EQ(f.t.Lies("Armeen.arm"), armeen);
    EXPECT_EQ(GetOFeld(a).Reich, 44);
    EXPECT_FALSE(m.Ungespeichert());
    ASSERT_TRUE(m.isVisible());
    EXPECT_EQ(Akt().programm.PStatus, ProgrammStatus::KarteAendern);
    f.karte->MoveMap(a);
    f.Klick(b);
    EXPECT_EQ(GetOFeld(b).Reich, 44);
    EXPECT_TRUE(m.Ungespeichert());
}

TEST(TModMapWin, BothWindowsRenderedOffscreen) {
    Aufbau f;
    f.Oeffnen();
    f.bau->SetModBauPos(Pos("0/0"));
    const QImage mod = f.mod->grab().toImage();
    const QImage bau = f.bau->grab().toImage();
    ASSERT_EQ(mod.size(), QSize(257, 372));
    ASSERT_EQ(bau.size(), QSize(233, 201));
    mod.save(QStringLiteral("/tmp/velm-modkarte.png"));
    bau.save(QStringLiteral("/tmp/velm-modbau.png"));
    // Dark text pixels inside the value boxes and the buttons, none beyond the window's edge.
    auto dunkel = [](const QImage& bild, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(bild.pixel(x, y)) < 100 ? 1 : 0;
        return n;
    };
    EXPECT_GT(dunkel(mod, f.mod->HoeheCBox()->geometry()), 20);
    EXPECT_GT(dunkel(mod, f.mod->SaveButton()->geometry()), 20);
    EXPECT_GT(dunkel(bau, f.bau->ShortInfo()->geometry()), 20);
    EXPECT_GT(dunkel(bau, f.bau->OkayButton()->geometry()), 20);
    // "Meereshöhe" stays inside its box: its text ends before the drop-down arrow.
    const QRect box = f.mod->HoeheCBox()->geometry();
    EXPECT_EQ(dunkel(mod, QRect(box.right() - 24, box.top() + 4, 4, box.height() - 8)), 0);
}

} // namespace
