// The turn editor on the sample world: menus and buttons, the section at the cursor, the live and
// the full check (with the command-line program as the reference), the army and text searches,
// "&Anzeigen", loading and saving in the DOS code page, the floppy folder and the save question.
#include "TestSitzung.h"
#include "tools/Schreibsatz.h"

#include "app/Fensterwerk.h"
#include "app/Programm.h"
#include "app/QtOberflaeche.h"
#include "app/TMainWin.h"
#include "map/TMapWin.h"
#include "orders/SpielzugText.h"
#include "orders/SuchDialog.h"
#include "orders/TEditWin.h"
#include "tools/ListTool.h"
#include "tools/QtText.h"
#include "tools/StringTool.h"

#include "TestOberflaeche.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The sample world (own realm 7; 07.H.L 1 stands at -8/0 and 07.H.L 2 at 9/-2 in every week
// from 7 on) in a fresh working directory, with the program's windows.
struct Aufbau {
    TestSitzung t;
    TestOberflaeche ui;
    std::unique_ptr<Fensterwerk> fenster;
    TEditWin* edit = nullptr;
    TMapWin* karte = nullptr;

    Aufbau() {
        t.s.ui = &ui;
        for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
            fs::copy(e.path(), e.path().filename());
        EXPECT_TRUE(ProgrammStart({}));
        fenster = std::make_unique<Fensterwerk>(&ui);
        edit = static_cast<TEditWin*>(fenster->Fenster(FensterArt::Edit));
        karte = fenster->Karte();
        ::unsetenv("VELMHELP_DISKETTE");
    }
    ~Aufbau() {
        // No save question when the windows go at the end of a test.
        if (edit && edit->isVisible()) {
            ui.antwort = false;
            edit->hide();
        }
    }
    // Loads the UTF-8 lines as a turn file (DOS code page) and shows the editor.
    void Oeffne(const std::vector<std::string>& zeilen) {
        std::string datei;
        for (const auto& z : zeilen) datei += WinToDos(Utf8ToCp(z)) + "\r\n";
        t.Schreibe("Spielzug", datei);
        // Changes of an earlier step are dropped without saving.
        const bool antwort = ui.antwort;
        ui.antwort = false;
        fenster->Main()->EditSpielzugButton()->click();
        ui.antwort = antwort;
        ASSERT_TRUE(edit->isVisible());
    }
    QPlainTextEdit& Text() { return *edit->SpielzugEdit(); }
    void Cursor(int block, int spalte) {
        QTextCursor c(Text().document()->findBlockByNumber(block));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, spalte);
        Text().setTextCursor(c);
    }
    int Block() { return Text().textCursor().blockNumber(); }
    // Types the text; each '\n' is the Enter key.
    void Tippe(const QString& text) {
        const QStringList zeilen = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            if (i) QTest::keyClick(&Text(), Qt::Key_Return);
            QTest::keyClicks(&Text(), zeilen[i]);
        }
    }
};

std::string Status(const TEditWin& e) {
    return VonQt(e.TestLabel()->text());
}

} // namespace

TEST(TEditWin, MenusButtonsAndSectionList) {
    Aufbau f;
    TEditWin& e = *f.edit;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Spielzug"));
    struct Eintrag {
        const char* text;
        QKeySequence taste;
        bool aktiv;
    } eintraege[] = {
        {"&Laden", QKeySequence(QStringLiteral("Ctrl+O")), true},
        {"Speichern &als", {}, true},
        {"Speichern &Floppy", {}, true},
        {"&Speichern", QKeySequence(QStringLiteral("Ctrl+S")), true},
        {"&Beenden", {}, true},
        {"&Kopieren", QKeySequence(QStringLiteral("Ctrl+C")), false}, // nothing selected yet
        {"&Ausschneiden", QKeySequence(QStringLiteral("Ctrl+X")), false},
        {"&Einfügen", QKeySequence(QStringLiteral("Ctrl+V")), true},
        {"&Löschen", QKeySequence(QStringLiteral("Ctrl+Del")), false},
        {"Alles &markieren", {}, true},
        {"&Zeilenumbruch", {}, true},
        {"Synta&xcheck", {}, true},
        {"S&yntaxcheck Alles", {}, true},
        {"&Finden", QKeySequence(QStringLiteral("Ctrl+F")), true},
        {"Armee suchen", QKeySequence(QStringLiteral("Ctrl+A")), false}, // section "Unbekannt"
        {"&Anzeigen", QKeySequence(QStringLiteral("Ctrl+P")), true},
        {"&Hilfe", {}, false},
        {"&Über...", {}, true},
    };
    for (const Eintrag& x : eintraege) {
        SCOPED_TRACE(x.text);
        QAction* a = e.Aktion(QString::fromUtf8(x.text));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), x.taste);
        EXPECT_EQ(a->isEnabled(), x.aktiv);
    }
    QStringList menus;
    for (QAction* m : e.EditMenu()->actions()) menus << m->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"),
                                  QStringLiteral("&Suchen"), QStringLiteral("&Position"),
                                  QStringLiteral("&Hilfe")}));
    EXPECT_TRUE(e.Aktion(QStringLiteral("&Zeilenumbruch"))->isChecked());

    struct Knopf {
        QToolButton* k;
        const char* text;
        const char* hinweis;
    } knoepfe[] = {{e.CloseButton(), "Be&enden", "Fenster schließen"},
                   {e.LoadButton(), "&Laden", "Spielzug laden"},
                   {e.SaveButton(), "&Speichern", "Spielzug speichern"},
                   {e.FindButton(), "&Finden", "Text suchen"}};
    for (const Knopf& k : knoepfe) {
        EXPECT_EQ(k.k->text(), QString::fromUtf8(k.text));
        EXPECT_EQ(k.k->toolTip(), QString::fromUtf8(k.hinweis));
    }
    QStringList abschnitte;
    for (int i = 0; i < e.SpielzugCBox()->count(); ++i) abschnitte << e.SpielzugCBox()->itemText(i);
    EXPECT_EQ(abschnitte.join(QLatin1Char(',')),
              QStringLiteral("Rüstung,Armeen,Bauwerke,Verträge,Geldüberweisung,Landabgabe,"
                             "Nachrichten,Kultur,Spezial,Unbekannt"));
    EXPECT_EQ(e.SpielzugCBox()->currentText(), QStringLiteral("Unbekannt"));
    EXPECT_EQ(e.SpielzugCBox()->toolTip(), QStringLiteral("Spielzugabschnitt"));
    EXPECT_EQ(e.SyntaxCBox()->text(), QStringLiteral("Synta&xcheck"));

    // The clipboard items follow the selection; word wrap switches the scroll bars.
    f.Oeffne({"$A", "H.L 1 12 A"});
    f.Text().selectAll();
    EXPECT_TRUE(e.Aktion(QStringLiteral("&Kopieren"))->isEnabled());
    EXPECT_TRUE(e.Aktion(QStringLiteral("&Löschen"))->isEnabled());
    e.Aktion(QStringLiteral("&Löschen"))->trigger();
    EXPECT_TRUE(f.Text().toPlainText().isEmpty());
    EXPECT_FALSE(e.Aktion(QStringLiteral("&Ausschneiden"))->isEnabled());
    e.Aktion(QStringLiteral("&Zeilenumbruch"))->trigger();
    EXPECT_EQ(f.Text().lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(f.Text().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    e.Aktion(QStringLiteral("&Zeilenumbruch"))->trigger();
    EXPECT_EQ(f.Text().lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(f.Text().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The About box begins with the title line.
    e.Aktion(QStringLiteral("&Über..."))->trigger();
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_EQ(f.ui.meldungen[0].rfind("Velmoria Hilfsprogramm\r", 0), 0u);
}

TEST(TEditWin, SectionAtTheCursorAndStatusLine) {
    Aufbau f;
    // '$a' counts for the section at the cursor; a second "$R" does not start R again.
    f.Oeffne({"; Kopf", "$a", "H.L 1 12 A", "$R", "H.L 6 300 0 0", "$B", "STD 0 1", "$R",
              "nach dem zweiten R"});
    TEditWin& e = *f.edit;
    const struct {
        int block;
        Abschnitt erwartet;
    } faelle[] = {{0, Abschnitt::Unbekannt}, {2, Abschnitt::Armeen},   {4, Abschnitt::Ruestung},
                  {6, Abschnitt::Bauwerke},  {8, Abschnitt::Bauwerke}, {1, Abschnitt::Armeen}};
    for (const auto& fall : faelle) {
        f.Cursor(fall.block, 0);
        QTest::keyClick(&f.Text(), Qt::Key_End);
        EXPECT_EQ(e.GetAbschnitt(), fall.erwartet) << fall.block;
        EXPECT_EQ(e.SpielzugCBox()->currentIndex(), Index(fall.erwartet)) << fall.block;
        EXPECT_EQ(e.Aktion(QStringLiteral("Armee suchen"))->isEnabled(),
                  fall.erwartet == Abschnitt::Ruestung || fall.erwartet == Abschnitt::Armeen);
    }
    // The status line counts CR LF: the cursor at the end of line 1 ("$a") stands at 8 + 2.
    f.Cursor(1, 0);
    QTest::keyClick(&f.Text(), Qt::Key_End);
    const int laenge = static_cast<int>(e.Text().size());
    EXPECT_EQ(Status(e), "Zeilen: 9 Pos: 10/" + std::to_string(laenge));

    // The section list jumps to a section's marker and back to where the cursor was.
    e.SpielzugCBox()->activated(Index(Abschnitt::Bauwerke));
    EXPECT_EQ(f.Block(), 5);
    e.SpielzugCBox()->activated(Index(Abschnitt::Armeen));
    EXPECT_EQ(e.Position(), 10);                         // the bookmark of section A
    e.SpielzugCBox()->activated(Index(Abschnitt::Geld)); // no marker: the cursor stays
    EXPECT_EQ(e.Position(), 10);
    EXPECT_EQ(e.SpielzugCBox()->currentIndex(), Index(Abschnitt::Armeen));

    // Leaving B from its second line remembers that line; a change above it forgets it.
    e.SpielzugCBox()->activated(Index(Abschnitt::Bauwerke));
    f.Cursor(6, 2);
    e.SpielzugCBox()->activated(Index(Abschnitt::Armeen));
    e.SpielzugCBox()->activated(Index(Abschnitt::Bauwerke));
    EXPECT_EQ(f.Block(), 6);
    e.SpielzugCBox()->activated(Index(Abschnitt::Armeen));
    QTest::keyClicks(&f.Text(), QStringLiteral(" "));
    e.SpielzugCBox()->activated(Index(Abschnitt::Bauwerke));
    EXPECT_EQ(f.Block(), 5);
    // Showing the window again forgets every bookmark.
    f.Cursor(6, 2);
    e.SpielzugCBox()->activated(Index(Abschnitt::Armeen));
    e.hide();
    e.show();
    e.SpielzugCBox()->activated(Index(Abschnitt::Bauwerke));
    EXPECT_EQ(f.Block(), 5);
}

TEST(TEditWin, LiveCheckPutsTheCursorBack) {
    Aufbau f;
    f.Oeffne({"$R", "H.X 3 100 0 0", "H.L 6 300 0 0"});
    TEditWin& e = *f.edit;
    EXPECT_FALSE(e.SyntaxCBox()->isChecked()); // off whenever the window has been shown
    QTest::mouseClick(e.SyntaxCBox(), Qt::LeftButton);
    EXPECT_TRUE(e.Aktion(QStringLiteral("Synta&xcheck"))->isChecked());
    f.Cursor(0, 0);
    QTest::keyClick(&f.Text(), Qt::Key_Down); // "$R" is accepted; now in section R
    QTest::keyClick(&f.Text(), Qt::Key_End);
    QTest::keyClick(&f.Text(), Qt::Key_Return);
    // The line break is typed, but the cursor is back at the end of the faulty line.
    EXPECT_EQ(f.Block(), 1);
    EXPECT_EQ(f.Text().textCursor().positionInBlock(), 13);
    EXPECT_EQ(Status(e), "Fehler: Falsche Armeebezeichnung!");
    QTest::keyClick(&f.Text(), Qt::Key_Down); // the keyboard cannot leave it
    EXPECT_EQ(f.Block(), 1);

    // Mended, the line lets the cursor go; with the check off nothing is checked.
    f.Cursor(1, 3);
    QTest::keyClick(&f.Text(), Qt::Key_Backspace);
    QTest::keyClicks(&f.Text(), QStringLiteral("L"));
    QTest::keyClick(&f.Text(), Qt::Key_Down);
    EXPECT_EQ(f.Block(), 2);
    e.Aktion(QStringLiteral("Synta&xcheck"))->trigger();
    EXPECT_FALSE(e.SyntaxCBox()->isChecked());
    f.Cursor(0, 0);
    QTest::keyClick(&f.Text(), Qt::Key_Down);
    QTest::keyClick(&f.Text(), Qt::Key_Down);
    EXPECT_EQ(f.Block(), 2);
}

TEST(TEditWin, FullCheckMarksEveryFaultyLineAsTheCliDoes) {
    Aufbau f;
    // The sample turn with faults added: '$a' does not switch the full check to A, a second "$R"
    // switches it back to R.
    std::vector<std::string> zeilen = {"H.L 1 12 A"};
    {
        std::vector<std::string> probe;
        LoadLines(probe, "Spielzug");
        for (auto& z : probe) zeilen.push_back(CpToUtf8(z));
    }
    for (const char* z : {"$a", "H.L 1 12 X", "$R", "H.L 1", "$V", "12 B"}) zeilen.push_back(z);
    f.Oeffne(zeilen);
    TEditWin& e = *f.edit;
    e.Aktion(QStringLiteral("S&yntaxcheck Alles"))->trigger();
    // The first line, before any marker, is in "Unbekannt": no fault there. In the added part,
    // "$a" leaves the check in section S, "H.L 1" is short in R and "12 B" is no treaty.
    const int n = static_cast<int>(zeilen.size());
    const std::vector<int> erwartet = {n - 3, n - 1};
    std::vector<int> markiert;
    for (const PruefFehler& p : e.Markiert()) markiert.push_back(p.zeile);
    EXPECT_EQ(markiert, erwartet);
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_EQ(f.ui.meldungen[0], "Fehler in Zeile " + std::to_string(n - 3) + ":\r\rKeine Anzahl!");
    EXPECT_EQ(f.Block(), n - 3);
    EXPECT_EQ(f.Text().textCursor().positionInBlock(), 0);
    EXPECT_EQ(Status(e), "Fehler: Keine Anzahl!   Fehlerhafte Zeilen: 2");
    // The lines in view are tinted; at the end of the text both marked lines are in view.
    f.Text().verticalScrollBar()->setValue(f.Text().verticalScrollBar()->maximum());
    EXPECT_EQ(f.Text().extraSelections().size(), 2);

    // The command-line program finds the same lines (counted from 1) in the same file.
    e.Aktion(QStringLiteral("&Speichern"))->trigger();
    QProcess cli;
    cli.start(QStringLiteral(VELM_CLI), {QStringLiteral("pruefen")});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 1);
    const QStringList ausgabe =
        QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(ausgabe.size(), 2);
    EXPECT_EQ(ausgabe[0], QStringLiteral("Spielzug:%1: Fehler: Keine Anzahl!").arg(n - 2));
    EXPECT_EQ(ausgabe[1], QStringLiteral("Spielzug:%1: Fehler: Falscher Vertragstyp!").arg(n));

    // Editing a marked line removes its mark; the other one stays.
    f.Cursor(n - 1, 4);
    QTest::keyClick(&f.Text(), Qt::Key_Backspace);
    QTest::keyClicks(&f.Text(), QStringLiteral("P"));
    ASSERT_EQ(e.Markiert().size(), 1u);
    EXPECT_EQ(e.Markiert()[0].zeile, n - 3);
    EXPECT_EQ(e.Markiert()[0].meldung, "Keine Anzahl");

    // Lines count from 0: the second line is line 1. (The first line itself cannot fail the full
    // check: before any marker it is in "Unbekannt", and a marker line is accepted.)
    f.Oeffne({"$G", "12", "12 500"});
    f.ui.meldungen.clear();
    e.Aktion(QStringLiteral("S&yntaxcheck Alles"))->trigger();
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_EQ(f.ui.meldungen[0], "Fehler in Zeile 1:\r\rKeine Geldangabe!");
    // A new check takes the old marks away; a text without faults shows no box.
    f.Cursor(1, 2);
    QTest::keyClicks(&f.Text(), QStringLiteral(" 5"));
    f.ui.meldungen.clear();
    e.Aktion(QStringLiteral("S&yntaxcheck Alles"))->trigger();
    EXPECT_TRUE(f.ui.meldungen.empty());
    EXPECT_TRUE(e.Markiert().empty());
    EXPECT_TRUE(f.Text().extraSelections().isEmpty());
}

TEST(TEditWin, ArmySearchFindsTheOrderLine) {
    Aufbau f;
    // Section A stands before section R: from R the line of H.L 1 is found only by the second
    // search, in section A.
    f.Oeffne({"$A", "H.L 1 12 A", "H.L    2 3 A", "$R", "H.L 6 300 0 0", "H.L12 5 0 0"});
    TEditWin& e = *f.edit;
    f.Cursor(4, 0);
    ASSERT_EQ(e.GetAbschnitt(), Abschnitt::Ruestung);
    e.Aktion(QStringLiteral("Armee suchen"))->trigger();
    ASSERT_TRUE(e.FindArmeeDialog()->isVisible());
    EXPECT_EQ(e.FindArmeeDialog()->GrossKlein(), nullptr); // the search text only
    // A text that is no designation is ignored, the dialog stays open.
    e.FindArmeeDialog()->SuchText()->setText(QStringLiteral("xyz"));
    e.FindArmeeDialog()->Weiter()->click();
    EXPECT_TRUE(e.FindArmeeDialog()->isVisible());
    EXPECT_EQ(f.Block(), 4);
    e.FindArmeeDialog()->SuchText()->setText(QStringLiteral("07.H.L 1"));
    e.FindArmeeDialog()->Weiter()->click();
    EXPECT_FALSE(e.FindArmeeDialog()->isVisible());
    EXPECT_EQ(f.Block(), 1);
    EXPECT_EQ(e.Position(), 4);
    EXPECT_TRUE(f.ui.meldungen.empty());
    // The line named H.L 1: the map went to its field (-8/0 in the own realm 7).
    EXPECT_TRUE(GleichePos(f.karte->MidPos(), RelPos(-8, 0, 7)));
    EXPECT_TRUE(GleichePos(f.karte->MarkerPos(), RelPos(-8, 0, 7)));

    // Width 5 ("H.L    2") is found; "H.L12" is no line of H.L 12.
    e.FindArmeeDialog()->SuchText()->setText(QStringLiteral("H.L 2"));
    e.FindArmeeDialog()->Weiter()->click();
    EXPECT_EQ(f.Block(), 2);
    f.Cursor(4, 0);
    e.FindArmeeDialog()->SuchText()->setText(QStringLiteral("H.L 12"));
    e.FindArmeeDialog()->Weiter()->click();
    EXPECT_EQ(f.Block(), 4);
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_EQ(f.ui.meldungen[0], "Armee 07.H.L  12 nicht gefunden!");

    // The event list asks the same for the army it names, in the section at the cursor; a
    // hidden editor finds nothing.
    f.Cursor(0, 0);
    emit f.fenster->Main()->armeeGewaehlt(IdAus("07.H.L 2"), RelPos(9, -2, 7));
    EXPECT_EQ(f.Block(), 2);
    f.ui.antwort = false;
    e.hide();
    EXPECT_FALSE(e.FindArmeeZeile(Index(Abschnitt::Armeen), IdAus("07.H.L 1")));
}

TEST(TEditWin, AnzeigenForSectionsRAAndB) {
    Aufbau f;
    f.Oeffne({"$R", "+H.L 1 100 0 0", "$A", "\tH.L 2 12 A", "$B", "STD 0 1 Neue Stadt",
              "BRG 0 99 jenseits der Karte", "$V", "12 P"});
    TEditWin& e = *f.edit;
    std::vector<std::string> liste, info;
    QObject::connect(&e, &TEditWin::armeenAnPosListen, [&](TPosition p, int woche) {
        liste.push_back(std::to_string(p.RelX) + "/" + std::to_string(p.RelY) + " " +
                        std::to_string(woche));
    });
    QObject::connect(&e, &TEditWin::feldInfo, [&](TPosition p) {
        info.push_back(std::to_string(p.RelX) + "/" + std::to_string(p.RelY));
    });
    const struct {
        int block;
        bool zeigt;
        int rx, ry;
    } faelle[] = {
        {1, true, -8, 0}, {3, true, 9, -2}, {5, true, 0, 1}, {6, false, 0, 0}, {8, false, 0, 0}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.block);
        liste.clear();
        info.clear();
        f.karte->MoveMap(RelPos(3, 3, 7));
        f.Cursor(fall.block, 0);
        e.Aktion(QStringLiteral("&Anzeigen"))->trigger();
        const std::string feld = std::to_string(fall.rx) + "/" + std::to_string(fall.ry);
        if (!fall.zeigt) {
            EXPECT_TRUE(liste.empty());
            EXPECT_TRUE(GleichePos(f.karte->MidPos(), RelPos(3, 3, 7)));
            continue;
        }
        EXPECT_TRUE(GleichePos(f.karte->MidPos(), RelPos(fall.rx, fall.ry, 7)));
        EXPECT_TRUE(GleichePos(f.karte->MarkerPos(), RelPos(fall.rx, fall.ry, 7)));
        EXPECT_EQ(liste, (std::vector<std::string>{feld + " " + std::to_string(EndWoche)}));
        EXPECT_EQ(info, (std::vector<std::string>{feld}));
    }
}

TEST(TEditWin, TextSearchFromTheStart) {
    Aufbau f;
    f.Oeffne({"$N", "Feld feld", "Felder", "FELD"});
    TEditWin& e = *f.edit;
    e.FindButton()->click();
    SuchDialog& d = *e.FindDialog();
    ASSERT_TRUE(d.isVisible());
    ASSERT_NE(d.GrossKlein(), nullptr);
    ASSERT_NE(d.GanzesWort(), nullptr);
    const struct {
        const char* text;
        bool gross, wort;
        int pos; // CR LF position of the match, -1: the cursor stays
    } faelle[] = {{"feld", false, false, 4},
                  {"feld", true, false, 9},
                  {"FELD", true, true, 23},
                  {"Felder", false, true, 15},
                  {"Feldx", false, false, -1}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        f.Cursor(0, 1);
        d.Oeffnen();
        d.SuchText()->setText(QString::fromUtf8(fall.text));
        d.GrossKlein()->setChecked(fall.gross);
        d.GanzesWort()->setChecked(fall.wort);
        QTest::keyClick(d.SuchText(), Qt::Key_Return); // Enter searches
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(e.Position(), fall.pos < 0 ? 1 : fall.pos);
        EXPECT_FALSE(f.Text().textCursor().hasSelection());
    }
    EXPECT_TRUE(f.ui.meldungen.empty());
}

TEST(TEditWin, LoadAndSaveKeepTheBytes) {
    Aufbau f;
    // DOS letters, a Windows letter, undefined and other bytes above 127, a non-breaking blank,
    // and a line longer than the window.
    const std::string lang(400, 'x');
    const std::string datei = std::string("\x84\x94\x81\x8E\x99\x9A\xE1 ") + "\r\n" +
                              "\xE4\x80\x8D\x90\xFF\xA0 x\r\n" + lang + " " + lang + "\r\n";
    f.t.Schreibe("Spielzug", datei);
    TEditWin& e = *f.edit;
    f.fenster->Main()->EditSpielzugButton()->click();
    EXPECT_TRUE(f.Text().toPlainText().startsWith(QStringLiteral("äöüÄÖÜß \n")));
    EXPECT_FALSE(e.Geaendert());
    EXPECT_EQ(e.Aktion(QStringLiteral("&Zeilenumbruch"))->isChecked(), true);
    ASSERT_GT(f.Text().document()->findBlockByNumber(2).layout()->lineCount(), 1);
    QTest::keyClicks(&f.Text(), QStringLiteral("a"));
    f.Text().undo();
    EXPECT_TRUE(e.Geaendert());
    e.Aktion(QStringLiteral("&Speichern"))->trigger();
    EXPECT_FALSE(e.Geaendert());
    // Wrapped on the screen, whole in the file; every byte as it was.
    EXPECT_EQ(f.t.Lies("Spielzug"), datei);

    // "Speichern als" and the tool button take the chosen name as file name and caption.
    e.dateiSpeichern = [] { return QStringLiteral("Zug2"); };
    e.SaveButton()->click();
    EXPECT_EQ(f.t.Lies("Zug2"), datei);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Zug2"));
    e.dateiOeffnen = [] { return QStringLiteral("fehlt"); };
    e.LoadButton()->click();
    EXPECT_TRUE(f.Text().toPlainText().isEmpty()); // a missing file: empty, silently
    EXPECT_TRUE(f.ui.meldungen.empty());
    EXPECT_EQ(e.DateiName(), "fehlt");

    // The turn button loads "Spielzug" on every press.
    f.t.Schreibe("Spielzug", "$A\r\n");
    f.fenster->Main()->EditSpielzugButton()->click();
    EXPECT_EQ(f.Text().toPlainText(), QStringLiteral("$A"));
    EXPECT_EQ(e.DateiName(), "Spielzug");
}

TEST(TEditWin, FloppyFolderAndFailedSaves) {
    Aufbau f;
    f.Oeffne({"$A", "H.L 1 12 A"});
    TEditWin& e = *f.edit;
    f.Tippe(QStringLiteral("; neu\n"));
    QAction* floppy = e.Aktion(QStringLiteral("Speichern &Floppy"));
    floppy->trigger();
    const std::string neu = "; neu\r\n$A\r\nH.L 1 12 A\r\n";
    EXPECT_EQ(f.t.Lies("Diskette/REICH_ID"), "7\r\n");
    EXPECT_EQ(f.t.Lies("Diskette/SPIELZUG"), neu);
    // The floppy gets a copy: the editor stays on the world's orders, which are saved as well.
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Spielzug"));
    EXPECT_EQ(e.DateiName(), "Spielzug");
    EXPECT_EQ(f.t.Lies("Spielzug"), neu);
    EXPECT_FALSE(e.Geaendert());
    // Ctrl+S writes the world's orders, the floppy copy stays until the next floppy save.
    f.Tippe(QStringLiteral("; zwei\n"));
    e.Aktion(QStringLiteral("&Speichern"))->trigger();
    const std::string zwei = "; neu\r\n; zwei\r\n$A\r\nH.L 1 12 A\r\n";
    EXPECT_EQ(f.t.Lies("Spielzug"), zwei);
    EXPECT_EQ(f.t.Lies("Diskette/SPIELZUG"), neu);
    // The second time REICH_ID stays as it is; the copy written here is replaced without a
    // question.
    f.t.Schreibe("Diskette/REICH_ID", "alt\r\n");
    floppy->trigger();
    EXPECT_EQ(f.t.Lies("Diskette/REICH_ID"), "alt\r\n");
    EXPECT_EQ(f.t.Lies("Diskette/SPIELZUG"), zwei);
    EXPECT_TRUE(f.ui.meldungen.empty());
    EXPECT_TRUE(f.ui.fragen.empty());
    // The turn button loads what was saved.
    f.fenster->Main()->EditSpielzugButton()->click();
    EXPECT_TRUE(f.ui.fragen.empty());
    EXPECT_TRUE(f.Text().toPlainText().startsWith(QStringLiteral("; neu\n; zwei\n$A")));

    // A named folder that is missing is named with the reason: reported once, nothing written,
    // the text and its changed flag kept.
    ::setenv("VELMHELP_DISKETTE", "keine", 1);
    f.Cursor(0, 0);
    f.Tippe(QStringLiteral("; mehr\n"));
    floppy->trigger();
    ::unsetenv("VELMHELP_DISKETTE");
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_EQ(f.ui.meldungen[0], "FEHLER: Der Diskettenordner keine fehlt (VELMHELP_DISKETTE)");
    EXPECT_FALSE(fs::exists("keine"));
    EXPECT_TRUE(e.Geaendert());
    EXPECT_EQ(e.DateiName(), "Spielzug");
    EXPECT_EQ(f.t.Lies("Spielzug"), zwei);
    EXPECT_TRUE(f.Text().toPlainText().startsWith(QStringLiteral("; mehr\n; neu\n; zwei\n$A")));

    // Closing asks; when the save fails the window stays open with the text.
    SchreibFehlerBeiSchritt(1); // the new file cannot take the old one's place
    f.ui.antwort = true;
    e.CloseButton()->click();
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(e.Geaendert());
    EXPECT_EQ(f.ui.fragen.back(), W("Spielzug wurde geändert.") + "\rSpeichern?");
    EXPECT_EQ(f.t.Lies("Spielzug"), zwei);
    SchreibFehlerBeiSchritt(0);
    // Now it saves and hides.
    e.CloseButton()->click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(f.t.Lies("Spielzug"), "; mehr\r\n" + zwei);
    EXPECT_EQ(f.t.Lies("Diskette/SPIELZUG"), zwei);
}

// "Nein" to the save question drops the changes, whatever asked it: the question does not come
// back (on the turn button, "&Laden", "Welt öffnen..." or at the end, the editor shown or
// hidden), no later "Ja" writes them, and the editor shows the file as it is.
TEST(TEditWin, NoToTheSaveQuestionDropsTheChanges) {
    const std::string frage = W("Spielzug wurde geändert.") + "\rSpeichern?";
    struct Fall {
        const char* name;
        std::function<void(Aufbau&)> tun; // asks the save question
        bool sichtbar;                    // the editor is shown afterwards
    } faelle[] = {
        {"Beenden", [](Aufbau& f) { f.edit->CloseButton()->click(); }, false},
        {"Spiel&zug", [](Aufbau& f) { f.fenster->Main()->EditSpielzugButton()->click(); }, true},
        {"&Laden, dialog cancelled",
         [](Aufbau& f) {
             f.edit->dateiOeffnen = [] { return QString(); };
             f.edit->Aktion(QStringLiteral("&Laden"))->trigger();
         },
         true},
        {"Welt öffnen..., the open folder",
         [](Aufbau& f) { f.fenster->WeltOeffnen(QDir::currentPath()); }, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Aufbau f;
        f.Oeffne({"$A", "H.L 1 12 A"});
        TEditWin& e = *f.edit;
        f.Tippe(QStringLiteral("; verworfen\n"));
        ASSERT_TRUE(e.Geaendert());
        f.ui.antwort = false;
        fall.tun(f);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.ui.fragen, std::vector<std::string>{frage});
        EXPECT_FALSE(e.Geaendert());
        EXPECT_EQ(e.isVisible(), fall.sichtbar);
        if (fall.sichtbar) {
            EXPECT_EQ(f.Text().toPlainText(), QStringLiteral("$A\nH.L 1 12 A"));
        }

        // The end asks the exit query only; a Yes to it writes nothing of the dropped text.
        f.ui.fragen.clear();
        f.ui.antwort = true;
        EXPECT_TRUE(f.fenster->BeendenFragen());
        EXPECT_EQ(f.ui.fragen, std::vector<std::string>{"Programm beenden?"});
        EXPECT_EQ(f.t.Lies("Spielzug"), "$A\r\nH.L 1 12 A\r\n");
        // Shown again, however: the file as it is.
        e.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Text().toPlainText(), QStringLiteral("$A\nH.L 1 12 A"));
        EXPECT_FALSE(e.Geaendert());
        EXPECT_TRUE(f.ui.meldungen.empty());
    }
}

TEST(TEditWin, SaveQuestionOnHidingAndAtProgramEnd) {
    Aufbau f;
    f.Oeffne({"$A"});
    TEditWin& e = *f.edit;
    // No change: no question.
    e.Aktion(QStringLiteral("&Beenden"))->trigger();
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(f.ui.fragen.empty());

    // No: hidden without saving.
    f.Oeffne({"$A"});
    QTest::keyClicks(&f.Text(), QStringLiteral("x"));
    f.ui.antwort = false;
    e.close();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(f.t.Lies("Spielzug"), "$A\r\n");

    // At the program end the unsaved text is asked about after the exit query.
    f.Oeffne({"$A"});
    QTest::keyClicks(&f.Text(), QStringLiteral("x"));
    f.ui.fragen.clear();
    f.ui.antwort = true;
    EXPECT_TRUE(f.fenster->BeendenFragen());
    EXPECT_EQ(f.ui.fragen,
              (std::vector<std::string>{"Programm beenden?",
                                        W("Spielzug wurde geändert.") + "\rSpeichern?"}));
    EXPECT_EQ(f.t.Lies("Spielzug"), "x$A\r\n");
}

TEST(TEditWin, KeyboardShortcutsAndTheFaultTooltip) {
    Aufbau f;
    f.Oeffne({"$A", "H.L 1 12 A", "H.L 2 3 X"});
    TEditWin& e = *f.edit;
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    f.Text().setFocus();
    f.Cursor(1, 0);
    // Ctrl+A searches an army: it opens the dialog and selects nothing.
    QTest::keyClick(&f.Text(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(e.FindArmeeDialog()->isVisible());
    EXPECT_FALSE(f.Text().textCursor().hasSelection());
    e.FindArmeeDialog()->close();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    f.Text().setFocus();
    // Ctrl+P shows the line's army on the map.
    f.Cursor(1, 0);
    QTest::keyClick(&f.Text(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(GleichePos(f.karte->MidPos(), RelPos(-8, 0, 7)));
    // Ctrl+Del deletes the selection, not the rest of a word.
    QTextCursor c = f.Text().textCursor();
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    f.Text().setTextCursor(c);
    QTest::keyClick(&f.Text(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.Text().document()->findBlockByNumber(1).text(), QString());
    f.Cursor(2, 0);
    QTest::keyClick(&f.Text(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.Text().document()->findBlockByNumber(2).text(), QStringLiteral("H.L 2 3 X"));

    // The full check's mark on line 2 has the message as its tooltip; line 0 has none.
    e.SyntaxcheckAlles();
    ASSERT_EQ(e.Markiert().size(), 1u);
    auto tipp = [&](int block) {
        QTextCursor z(f.Text().document()->findBlockByNumber(block));
        const QPoint p = f.Text().cursorRect(z).center();
        QHelpEvent hilfe(QEvent::ToolTip, p, f.Text().viewport()->mapToGlobal(p));
        QApplication::sendEvent(f.Text().viewport(), &hilfe);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipp(0), QString());
    EXPECT_EQ(tipp(2), QStringLiteral("Fehler: Falscher Befehl!"));
}

TEST(TEditWin, NeverOverwritesWhatWasNotReadOrNotSaved) {
    Aufbau f;
    f.Oeffne({"$A"});
    TEditWin& e = *f.edit;
    // A folder in place of the file: reported; the editor does not write over that name.
    fs::create_directory("Ordner");
    e.dateiOeffnen = [] { return QStringLiteral("Ordner"); };
    e.Aktion(QStringLiteral("&Laden"))->trigger();
    ASSERT_EQ(f.ui.meldungen.size(), 1u);
    EXPECT_EQ(f.ui.meldungen[0].rfind("FEHLER: IO =", 0), 0u);
    QTest::keyClicks(&f.Text(), QStringLiteral("neu"));
    e.Aktion(QStringLiteral("&Speichern"))->trigger();
    ASSERT_EQ(f.ui.meldungen.size(), 2u);
    EXPECT_EQ(
        f.ui.meldungen[1],
        W("FEHLER: Die Datei Ordner konnte nicht gelesen werden und wird nicht überschrieben!"));
    EXPECT_TRUE(fs::is_directory("Ordner"));
    EXPECT_TRUE(e.Geaendert());
    // Under another name it saves.
    e.dateiSpeichern = [] { return QStringLiteral("Anders"); };
    e.Aktion(QStringLiteral("Speichern &als"))->trigger();
    EXPECT_EQ(f.t.Lies("Anders"), "neu\r\n");
    EXPECT_FALSE(e.Geaendert());

    // The turn button with unsaved changes asks first; Yes saves them before the file is read.
    QTest::keyClicks(&f.Text(), QStringLiteral("x"));
    f.ui.antwort = true;
    f.ui.fragen.clear();
    f.fenster->Main()->EditSpielzugButton()->click();
    EXPECT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_EQ(f.t.Lies("Anders"), "neux\r\n");
    EXPECT_EQ(f.Text().toPlainText(), QStringLiteral("$A"));
    EXPECT_EQ(e.DateiName(), "Spielzug");
}

TEST(TEditWin, TakesItsPlaceUnderSpielzugOnTheFirstShowing) {
    TestSitzung t;
    TestOberflaeche ui;
    t.s.ui = &ui;
    t.Welt(30, 30, 7, 10, 10);
    t.Schreibe("VelmHelp.cfg", "; VelmHelp Preferences\r\nWIN Spielzug 100 50 700 500 680 470\r\n");
    TEditWin e;
    e.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.size() == QSize(680, 470); }, 2000));
    // The second showing keeps where the user has put the window.
    e.hide();
    e.resize(600, 300);
    e.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.size() == QSize(600, 300); }, 2000));
    // The text fills the window below the tool bar.
    EXPECT_EQ(e.SpielzugEdit()->width(), 600);
    EXPECT_GT(e.SpielzugEdit()->height(), 200);
}

TEST(TEditWin, FaultyLinesAreTintedAcrossTheWidth) {
    Aufbau f;
    f.Oeffne({"$V", "12 B", "12 P", "7"});
    f.edit->SyntaxcheckAlles();
    QPlainTextEdit& t = f.Text();
    const QImage bild = t.viewport()->grab().toImage();
    auto farbe = [&](int block) {
        QTextCursor c(t.document()->findBlockByNumber(block));
        const QRect r = t.cursorRect(c);
        // Right of the text, where only the line's background shows.
        return bild.pixelColor(t.viewport()->width() - 5,
                               r.center().y() * bild.height() / t.viewport()->height());
    };
    const QColor getoent(255, 214, 214);
    EXPECT_EQ(farbe(1), getoent);
    EXPECT_EQ(farbe(3), getoent);
    EXPECT_NE(farbe(0), getoent);
    EXPECT_NE(farbe(2), getoent);
}

TEST(TEditWin, MarksOfALongTextAreTintedWhereverTheViewGoes) {
    // Every third line faulty in 3,000 lines: the marks are drawn for the lines in view only,
    // and a line scrolled into view (by the scroll bar, or by an edit above it) shows its tint.
    Aufbau f;
    std::vector<std::string> zeilen = {"$V"};
    for (int i = 1; i < 3000; ++i) zeilen.push_back(i % 3 == 0 ? "12 B" : "12 P");
    f.Oeffne(zeilen);
    f.edit->SyntaxcheckAlles();
    ASSERT_EQ(f.edit->Markiert().size(), 999u);
    QPlainTextEdit& t = f.Text();
    EXPECT_LT(t.extraSelections().size(), 100);
    const QColor getoent(255, 214, 214);
    // The tint of each line in view, and whether it is a marked one.
    auto pruefen = [&](const char* wo, int versatz) {
        SCOPED_TRACE(wo);
        const QImage bild = t.viewport()->grab().toImage();
        int gesehen = 0;
        for (QTextBlock b = t.cursorForPosition(QPoint(0, 0)).block(); b.isValid(); b = b.next()) {
            const QRect r = t.cursorRect(QTextCursor(b));
            if (r.top() < 0) continue;
            if (r.bottom() >= t.viewport()->height()) break;
            const QColor c = bild.pixelColor(
                t.viewport()->width() - 5, r.center().y() * bild.height() / t.viewport()->height());
            const int zeile = b.blockNumber() + versatz;
            EXPECT_EQ(c == getoent, zeile % 3 == 0 && zeile > 0) << "Zeile " << b.blockNumber();
            ++gesehen;
        }
        EXPECT_GT(gesehen, 2);
    };
    pruefen("am ersten Fehler", 0);
    t.verticalScrollBar()->setValue(t.verticalScrollBar()->maximum() / 2);
    pruefen("in der Mitte", 0);
    t.verticalScrollBar()->setValue(t.verticalScrollBar()->maximum());
    pruefen("am Ende", 0);
    // A line taken out above the view moves the marked lines up by one.
    QTextCursor c(t.document()->findBlockByNumber(1));
    c.select(QTextCursor::BlockUnderCursor);
    c.removeSelectedText();
    ASSERT_EQ(f.edit->Markiert().size(), 999u);
    pruefen("nach dem Entfernen einer Zeile", 1);
}

// A turn file changed on the disk after loading, a file the editor never read and a
// write-protected one are replaced only after a Yes to a question naming the file; No leaves the
// file, the text and the changed flag. A write-protected file stays write-protected (no chmod).
TEST(TEditWin, AsksBeforeReplacingAChangedOrWriteProtectedFile) {
    Aufbau f;
    TEditWin& e = *f.edit;
    QAction* speichern = e.Aktion(QStringLiteral("&Speichern"));
    f.Oeffne({"$A"});
    QTest::keyClicks(&f.Text(), QStringLiteral("x"));
    // Another program writes the file after it was loaded.
    f.t.Schreibe("Spielzug", "$A\r\nH.L 1 12 A\r\n");
    f.ui.fragen.clear();
    f.ui.antwort = false;
    speichern->trigger();
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_EQ(f.ui.fragen[0].rfind("Die Datei Spielzug wurde nach dem Laden", 0), 0u)
        << f.ui.fragen[0];
    EXPECT_EQ(f.t.Lies("Spielzug"), "$A\r\nH.L 1 12 A\r\n");
    EXPECT_TRUE(e.Geaendert());
    f.ui.antwort = true;
    speichern->trigger();
    EXPECT_EQ(f.t.Lies("Spielzug"), "x$A\r\n");
    EXPECT_FALSE(e.Geaendert());
    // The version saved is the one known now: the next save asks nothing.
    QTest::keyClicks(&f.Text(), QStringLiteral("y"));
    f.ui.fragen.clear();
    speichern->trigger();
    EXPECT_TRUE(f.ui.fragen.empty());
    EXPECT_EQ(f.t.Lies("Spielzug"), "xy$A\r\n");

    // A write-protected turn file (0444), loaded so.
    f.t.Schreibe("Spielzug", "$B\r\n");
    const auto nurLesbar = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions("Spielzug", nurLesbar);
    f.fenster->Main()->EditSpielzugButton()->click();
    QTest::keyClicks(&f.Text(), QStringLiteral("z"));
    f.ui.fragen.clear();
    f.ui.antwort = false;
    speichern->trigger();
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_NE(f.ui.fragen[0].find(W("Die Datei Spielzug ist schreibgeschützt")), std::string::npos)
        << f.ui.fragen[0];
    EXPECT_NE(f.ui.fragen[0].find(W("die Rechte der Datei werden nicht geändert")),
              std::string::npos);
    EXPECT_EQ(f.t.Lies("Spielzug"), "$B\r\n");
    EXPECT_TRUE(e.Geaendert());
    f.ui.antwort = true;
    speichern->trigger();
    EXPECT_EQ(f.t.Lies("Spielzug"), "z$B\r\n");
    EXPECT_EQ(fs::status("Spielzug").permissions(), nurLesbar);
    EXPECT_FALSE(e.Geaendert());
    EXPECT_TRUE(f.ui.meldungen.empty());
    fs::permissions("Spielzug", fs::perms::owner_all);

    // "Speichern als" onto a file the editor never read.
    f.t.Schreibe("Fremd", "fremd\r\n");
    e.dateiSpeichern = [] { return QStringLiteral("Fremd"); };
    f.ui.fragen.clear();
    f.ui.antwort = false;
    QTest::keyClicks(&f.Text(), QStringLiteral("w"));
    e.Aktion(QStringLiteral("Speichern &als"))->trigger();
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_NE(f.ui.fragen[0].find("Die Datei Fremd gibt es schon"), std::string::npos);
    EXPECT_EQ(f.t.Lies("Fremd"), "fremd\r\n");
    EXPECT_EQ(e.DateiName(), "Spielzug");
    EXPECT_TRUE(e.Geaendert());
}

// A key typed into a large turn text costs about what it costs in a small one: the status line,
// the section at the cursor and the live check read the document's counts, a table of the first
// markers and the line left, never the whole text. (Reading the whole text at every key made a
// key in 200,000 lines cost a hundred times a key in 2,000.)
TEST(TEditWin, AKeyInALargeTextCostsAboutWhatItCostsInASmallOne) {
    Aufbau f;
    TEditWin& e = *f.edit;
    auto proTaste = [&](int zeilen) {
        std::string datei = "$A\r\n";
        for (int i = 1; i <= zeilen; ++i) datei += "H.L " + std::to_string(i) + " 12 A\r\n";
        f.t.Schreibe("Spielzug", datei);
        f.ui.antwort = false;
        f.fenster->Main()->EditSpielzugButton()->click();
        e.SyntaxCBox()->setChecked(true);
        f.Cursor(zeilen / 2, 0);
        double bester = 1e12;
        for (int runde = 0; runde < 3; ++runde) {
            QElapsedTimer uhr;
            uhr.start();
            for (int k = 0; k < 10; ++k) {
                QTest::keyClick(&f.Text(), Qt::Key_Space);
                QTest::keyClick(&f.Text(), Qt::Key_Space);
                QTest::keyClick(&f.Text(), Qt::Key_Down);
            }
            bester = std::min(bester, static_cast<double>(uhr.nsecsElapsed()) / 30.0);
        }
        // The keys did their work (the live check holds the cursor on the line it left, the
        // blanks made it faulty); without the check, the status line shows the counts.
        EXPECT_EQ(Status(e), "Fehler: Falscher Befehl!");
        e.SyntaxCBox()->setChecked(false);
        QTest::keyClick(&f.Text(), Qt::Key_End);
        EXPECT_EQ(Status(e).rfind("Zeilen: " + std::to_string(zeilen + 1) + " Pos: ", 0), 0u)
            << Status(e);
        EXPECT_EQ(e.GetAbschnitt(), Abschnitt::Armeen);
        EXPECT_TRUE(e.Geaendert());
        return bester;
    };
    const double klein = proTaste(2000);
    const double gross = proTaste(200000);
    EXPECT_LT(gross, 10 * klein + 2e6 * Zeitfaktor) << "ns a key: " << klein << " and " << gross;
    f.ui.antwort = false;
}

// Orders kept at an end by a signal are offered: No leaves the recovery file and the editor as
// they are (to be offered again); a recovery that is a link is not taken for one.
TEST(TEditWin, RecoveredOrdersOfferedNoKeepsThem) {
    Aufbau f;
    TEditWin& e = *f.edit;
    EXPECT_FALSE(e.WiederherstellungAnbieten()); // none there: nothing asked
    EXPECT_TRUE(f.ui.fragen.empty());
    fs::create_symlink("Spielzug", "Spielzug.wiederherstellen");
    EXPECT_FALSE(e.WiederherstellungAnbieten());
    EXPECT_TRUE(f.ui.fragen.empty());
    fs::remove("Spielzug.wiederherstellen");
    f.t.Schreibe("Spielzug.wiederherstellen", "$A\r\nH.L 1 12 A\r\n");
    f.ui.antwort = false;
    EXPECT_FALSE(e.WiederherstellungAnbieten());
    ASSERT_EQ(f.ui.fragen.size(), 1u);
    EXPECT_NE(f.ui.fragen[0].find("Spielzug.wiederherstellen"), std::string::npos);
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.Geaendert());
    EXPECT_EQ(f.t.Lies("Spielzug.wiederherstellen"), "$A\r\nH.L 1 12 A\r\n");
    // Yes: shown as unsaved changes of "Spielzug"; hiding without saving keeps the recovery.
    f.ui.antwort = true;
    EXPECT_TRUE(e.WiederherstellungAnbieten());
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(f.Text().toPlainText(), QStringLiteral("$A\nH.L 1 12 A"));
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Spielzug"));
    f.ui.antwort = false;
    e.hide();
    EXPECT_TRUE(fs::exists("Spielzug.wiederherstellen"));
}
