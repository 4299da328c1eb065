// The start without a folder: which folder is a world, the sample world's copy, the remembered
// folder, the questions in their order (answered by a script), the start dialog by keyboard and
// the German folder dialog.
#include "TestSitzung.h"

#include "app/TWeltWahlDlg.h"
#include "app/Uebersetzung.h"
#include "app/WeltWahl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

QString Q(const fs::path& p) {
    return QFile::decodeName(p.string().c_str());
}

void Datei(const fs::path& p, const std::string& inhalt) {
    std::ofstream(p, std::ios::binary) << inhalt;
}

std::string Inhalt(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Every file below a folder, for "nothing was written".
std::vector<std::string> Dateien(const fs::path& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : fs::recursive_directory_iterator(ordner))
        namen.push_back(fs::relative(e.path(), ordner).string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

TEST(WeltWahl, WhichFolderHoldsAWorld) {
    TestSitzung t;
    const fs::path d = t.Verzeichnis();
    struct Fall {
        const char* ordner;
        std::function<void(const fs::path&)> anlegen;
        bool welt;
    };
    const Fall faelle[] = {
        {"leer", [](const fs::path&) {}, false},
        {"weltdat", [](const fs::path& p) { Datei(p / "WELT.DAT", "WELT x.map\r\n"); }, true},
        {"homepos", [](const fs::path& p) { Datei(p / "HOME.POS", "REICH 7\r\n"); }, true},
        // Names of the world's files in another case, or as folders, are no world.
        {"klein", [](const fs::path& p) { Datei(p / "welt.dat", "WELT x.map\r\n"); }, false},
        {"ordner", [](const fs::path& p) { fs::create_directory(p / "WELT.DAT"); }, false},
        {"andere", [](const fs::path& p) { Datei(p / "Spielzug", "x"); }, false},
        // The world the program made in an empty folder: its four files, no WELT.DAT, no
        // HOME.POS. The map alone makes a world; the other files without it do not.
        {"eigene",
         [](const fs::path& p) {
             for (const char* e : {".map", ".geb", ".rch", ".vtr"})
                 Datei(p / (std::string("Velmoria") + e), "x");
         },
         true},
        {"nurkarte", [](const fs::path& p) { Datei(p / "Velmoria.map", "x"); }, true},
        {"ohnekarte",
         [](const fs::path& p) {
             for (const char* e : {".geb", ".rch", ".vtr"})
                 Datei(p / (std::string("Velmoria") + e), "x");
         },
         false},
        {"kartenordner", [](const fs::path& p) { fs::create_directory(p / "Velmoria.map"); },
         false},
    };
    for (const Fall& f : faelle) {
        fs::create_directory(d / f.ordner);
        f.anlegen(d / f.ordner);
        EXPECT_EQ(IstWeltOrdner(Q(d / f.ordner)), f.welt) << f.ordner;
    }
    EXPECT_FALSE(IstWeltOrdner(Q(d / "fehlt")));
    EXPECT_FALSE(IstWeltOrdner(QString()));

    // What a desktop hands over: a folder, or a file in it.
    EXPECT_EQ(OrdnerAusArgument(Q(d / "weltdat")), Q(d / "weltdat"));
    EXPECT_EQ(QDir(OrdnerAusArgument(Q(d / "weltdat" / "WELT.DAT"))).canonicalPath(),
              QDir(Q(d / "weltdat")).canonicalPath());
    EXPECT_EQ(OrdnerAusArgument(Q(d / "fehlt")), Q(d / "fehlt")) << "left for the start-up";
}

TEST(WeltWahl, TheSampleWorldIsCopiedFreshNeverOverAnything) {
    TestSitzung t;
    const fs::path d = t.Verzeichnis();
    const QString beispiel = QStringLiteral(VELM_BEISPIEL);

    // Into an empty folder, and into one with other files of the player's: every file, exact.
    fs::create_directory(d / "leer");
    fs::create_directory(d / "fremd");
    Datei(d / "fremd" / "Notizen.txt", "meine");
    for (const char* ordner : {"leer", "fremd"}) {
        QString fehler;
        ASSERT_TRUE(BeispielKopieren(beispiel, Q(d / ordner), fehler)) << fehler.toStdString();
        for (const auto& e : fs::directory_iterator(VELM_BEISPIEL))
            EXPECT_EQ(Inhalt(d / ordner / e.path().filename()), Inhalt(e.path()))
                << ordner << "/" << e.path().filename();
        EXPECT_TRUE(IstWeltOrdner(Q(d / ordner)));
    }
    EXPECT_EQ(Inhalt(d / "fremd" / "Notizen.txt"), "meine");

    // A folder that has one of the sample's files already (here the player's own orders, or a
    // link under the name that points nowhere, found only when that copy fails: the files copied
    // before it go again): nothing is copied, that file is named.
    struct Fall {
        const char* ordner;
        std::function<void(const fs::path&)> anlegen;
        const char* genannt;
    };
    const Fall faelle[] = {
        {"spielzug", [](const fs::path& p) { Datei(p / "Spielzug", "$R 7\r\n"); }, "Spielzug"},
        {"link", [](const fs::path& p) { fs::create_symlink(p / "nirgends", p / "Spielzug"); },
         "Spielzug"},
        {"welt", [](const fs::path& p) { Datei(p / "WELT.DAT", "WELT Meine.map\r\n"); },
         "WELT.DAT"},
    };
    for (const Fall& f : faelle) {
        const fs::path p = d / f.ordner;
        fs::create_directory(p);
        f.anlegen(p);
        const std::vector<std::string> vorher = Dateien(p);
        QString fehler;
        EXPECT_FALSE(BeispielKopieren(beispiel, Q(p), fehler)) << f.ordner;
        EXPECT_EQ(Dateien(p), vorher) << f.ordner;
        EXPECT_TRUE(fehler.contains(Q(p))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.genannt))) << fehler.toStdString();
        EXPECT_FALSE(fs::exists(p / "nirgends")) << "nothing written through the link";
    }
    EXPECT_EQ(Inhalt(d / "spielzug" / "Spielzug"), "$R 7\r\n");

    // No sample world installed, or no target folder: said so, nothing made.
    QString fehler;
    EXPECT_FALSE(BeispielKopieren(Q(d / "fehlt"), Q(d / "leer2"), fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("nicht installiert"))) << fehler.toStdString();
    EXPECT_FALSE(BeispielKopieren(beispiel, Q(d / "leer2"), fehler));
    EXPECT_FALSE(fs::exists(d / "leer2"));
}

// An installed sample world is read-only (0444); its copy is the player's own world and must be
// writable by its owner. Checked on the mode bits (root may write anything) and, where the test
// runs as a normal user (test.sh runs the tests named "Rechte" so as well), by writing.
TEST(WeltWahl, BeispielMitNurLeseRechtenWirdBeschreibbarKopiert) {
    TestSitzung t;
    const fs::path d = t.Verzeichnis();
    fs::create_directory(d / "installiert");
    for (const auto& e : fs::directory_iterator(VELM_BEISPIEL)) {
        fs::copy(e.path(), d / "installiert" / e.path().filename());
        fs::permissions(d / "installiert" / e.path().filename(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    fs::create_directory(d / "welt");
    QString fehler;
    ASSERT_TRUE(BeispielKopieren(Q(d / "installiert"), Q(d / "welt"), fehler))
        << fehler.toStdString();
    for (const auto& e : fs::directory_iterator(d / "welt")) {
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_NE(fs::status(e.path()).permissions() & fs::perms::owner_write, fs::perms::none);
        EXPECT_EQ(::access(e.path().c_str(), W_OK), 0);
    }
}

TEST(WeltWahl, WhereTheSampleWorldIsFound) {
    TestSitzung t;
    const fs::path d = t.Verzeichnis();
    fs::create_directories(d / "prefix" / "bin");
    fs::create_directories(d / "quelle" / "beispiel");
    const QString relativ = QStringLiteral("../share/velmhelp");
    const QString quelle = Q(d / "quelle" / "beispiel");
    // Run from the build folder: the source tree's copy.
    EXPECT_EQ(BeispielOrdner(Q(d / "prefix" / "bin"), relativ, quelle), quelle);
    // Installed: the copy beside the program wins.
    fs::create_directories(d / "prefix" / "share" / "velmhelp" / "beispiel");
    EXPECT_EQ(BeispielOrdner(Q(d / "prefix" / "bin"), relativ, quelle),
              Q(d / "prefix" / "share" / "velmhelp" / "beispiel"));
    EXPECT_EQ(BeispielOrdner(Q(d / "anders"), relativ, Q(d / "fehlt")), QString());
}

// The user's configuration folder is the test's own while it runs.
struct EigeneEinstellungen {
    explicit EigeneEinstellungen(const fs::path& ordner) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Q(ordner));
    }
    ~EigeneEinstellungen() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
};

TEST(WeltWahl, TheLastFolderIsRememberedInTheUsersConfigurationOnly) {
    TestSitzung t;
    const fs::path d = t.Verzeichnis();
    fs::create_directories(d / "konfig");
    EigeneEinstellungen e(d / "konfig");
    fs::create_directories(d / "welt");
    Datei(d / "welt" / "WELT.DAT", "WELT x.map\r\n");

    EXPECT_EQ(LetzterOrdner(), QString()) << "nothing remembered yet";
    OrdnerMerken(Q(d / "welt"));
    EXPECT_EQ(LetzterOrdner(), Q(d / "welt"));
    EXPECT_TRUE(fs::exists(d / "konfig" / "velmhelp" / "velmhelp.ini"));
    EXPECT_EQ(Dateien(d / "welt"), std::vector<std::string>{"WELT.DAT"}) << "not in the world";
    // A folder that is no world any more is not offered.
    fs::remove(d / "welt" / "WELT.DAT");
    EXPECT_EQ(LetzterOrdner(), QString());
    // The world the program began there itself is offered again.
    Datei(d / "welt" / "Velmoria.map", "x");
    EXPECT_EQ(LetzterOrdner(), Q(d / "welt"));
}

// The questions answered from a script; what was asked is recorded.
struct Skript {
    std::deque<StartWahl> wahlen;
    std::deque<QString> ordner;
    std::deque<bool> antworten;
    QStringList gefragt; // "wahl:<letzte>", "ordner:<titel>|<start>", "janein", "meldung:<text>"

    WeltWahlFragen Fragen() {
        WeltWahlFragen f;
        f.wahl = [this](const QString& letzte) {
            gefragt << QStringLiteral("wahl:") + letzte;
            if (wahlen.empty()) return StartWahl::Abbrechen;
            const StartWahl w = wahlen.front();
            wahlen.pop_front();
            return w;
        };
        f.ordner = [this](const QString& titel, const QString& start) {
            gefragt << QStringLiteral("ordner:%1|%2").arg(titel, start);
            if (ordner.empty()) return QString();
            const QString o = ordner.front();
            ordner.pop_front();
            return o;
        };
        f.jaNein = [this](const QString&) {
            gefragt << QStringLiteral("janein");
            const bool a = !antworten.empty() && antworten.front();
            if (!antworten.empty()) antworten.pop_front();
            return a;
        };
        f.meldung = [this](const QString& text) { gefragt << QStringLiteral("meldung:") + text; };
        return f;
    }
};

TEST(WeltWahl, TheQuestionsUntilAWorldOrCancel) {
    TestSitzung t;
    const fs::path d = t.Verzeichnis();
    const QString heim = Q(d / "heim"), welt = Q(d / "welt"), leer = Q(d / "leer");
    const QString beispiel = QStringLiteral(VELM_BEISPIEL);
    for (const char* o : {"heim", "welt", "leer"}) fs::create_directory(d / o);
    Datei(d / "welt" / "HOME.POS", "REICH 7\r\n");
    const QString oeffnen = QStringLiteral("ordner:Weltordner wählen|");
    const QString bsp = QStringLiteral("ordner:Ordner für die Beispielwelt wählen|");

    struct Fall {
        const char* name;
        QString letzte;
        std::deque<StartWahl> wahlen;
        std::deque<QString> ordner;
        std::deque<bool> antworten;
        QString ergebnis;
        QStringList gefragt;
    };
    using W = StartWahl;
    const QString wahl = QStringLiteral("wahl:"), janein = QStringLiteral("janein");
    const Fall faelle[] = {
        {"cancelled at once", {}, {W::Abbrechen}, {}, {}, {}, {wahl}},
        {"the last world", welt, {W::Letzte}, {}, {}, welt, {wahl + welt}},
        {"a world folder; the dialog starts in the last one",
         welt,
         {W::Oeffnen},
         {welt},
         {},
         welt,
         {wahl + welt, oeffnen + welt}},
        {"the folder dialog cancelled: asked again",
         {},
         {W::Oeffnen},
         {},
         {},
         {},
         {wahl, oeffnen + heim, wahl}},
        {"a folder without a world, not taken",
         {},
         {W::Oeffnen},
         {leer},
         {false},
         {},
         {wahl, oeffnen + heim, janein, wahl}},
        {"a folder without a world, taken for a new one",
         {},
         {W::Oeffnen},
         {leer},
         {true},
         leer,
         {wahl, oeffnen + heim, janein}},
        {"the sample world: its folder chosen from home",
         welt,
         {W::Beispiel},
         {leer},
         {},
         leer,
         {wahl + welt, bsp + heim}},
    };
    for (const Fall& f : faelle) {
        Skript s{f.wahlen, f.ordner, f.antworten, {}};
        EXPECT_EQ(WeltOrdnerWaehlen(s.Fragen(), f.letzte, beispiel, heim), f.ergebnis) << f.name;
        EXPECT_EQ(s.gefragt, f.gefragt) << f.name << ": " << s.gefragt.join(u'\n').toStdString();
    }
    EXPECT_TRUE(IstWeltOrdner(leer)) << "the sample world was copied";

    // A sample world that cannot go where chosen (its files are there now): said so, asked again.
    Skript s{{W::Beispiel}, {leer}, {}, {}};
    EXPECT_EQ(WeltOrdnerWaehlen(s.Fragen(), {}, beispiel, heim), QString());
    ASSERT_EQ(s.gefragt.size(), 4);
    EXPECT_TRUE(s.gefragt[2].startsWith(QStringLiteral("meldung:Im Ordner")))
        << s.gefragt[2].toStdString();
    EXPECT_EQ(s.gefragt[3], QStringLiteral("wahl:"));
}

TEST(WeltWahl, CancellingWritesNothing) {
    TestSitzung t;
    const fs::path d = t.Verzeichnis();
    fs::create_directories(d / "konfig");
    fs::create_directories(d / "heim");
    EigeneEinstellungen e(d / "konfig");
    // The player looks at the sample world's folder dialog, the open dialog, and then cancels.
    Skript s{{StartWahl::Beispiel, StartWahl::Oeffnen, StartWahl::Abbrechen}, {}, {}, {}};
    EXPECT_EQ(WeltOrdnerWaehlen(s.Fragen(), {}, QStringLiteral(VELM_BEISPIEL), Q(d / "heim")),
              QString());
    EXPECT_EQ(Dateien(d), (std::vector<std::string>{"heim", "konfig"}));
}

// Runs the dialog, pressing keys once it is shown; the answer.
StartWahl MitTasten(TWeltWahlDlg& dialog, std::function<void(QWidget*)> tasten) {
    QTimer::singleShot(0, &dialog, [&dialog, tasten] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        tasten(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog);
    });
    QTimer notbremse;
    QObject::connect(&notbremse, &QTimer::timeout, &dialog, &QDialog::reject);
    notbremse.start(5000);
    return dialog.Fragen();
}

TEST(WeltWahl, TheStartDialogByKeyboard) {
    struct Fall {
        const char* name;
        QString letzte;
        std::function<void(QWidget*)> tasten;
        StartWahl wahl;
    };
    const QString welt = QStringLiteral("/spiele/velmoria");
    const Fall faelle[] = {
        {"Enter: the last world", welt, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); },
         StartWahl::Letzte},
        {"Enter without a last world: open",
         {},
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); },
         StartWahl::Oeffnen},
        {"Alt+B: the sample world", welt,
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_B, Qt::AltModifier); }, StartWahl::Beispiel},
        {"Alt+W: open", welt, [](QWidget* w) { QTest::keyClick(w, Qt::Key_W, Qt::AltModifier); },
         StartWahl::Oeffnen},
        {"Alt+Z: the last world", welt,
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_Z, Qt::AltModifier); }, StartWahl::Letzte},
        {"Alt+E: end", welt, [](QWidget* w) { QTest::keyClick(w, Qt::Key_E, Qt::AltModifier); },
         StartWahl::Abbrechen},
        {"Escape: end", welt, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
         StartWahl::Abbrechen},
    };
    for (const Fall& f : faelle) {
        TWeltWahlDlg dialog(QStringLiteral("/home/spieler"), f.letzte);
        EXPECT_EQ(dialog.LetzteButton() != nullptr, !f.letzte.isEmpty()) << f.name;
        EXPECT_EQ(MitTasten(dialog, f.tasten), f.wahl) << f.name;
    }
    TWeltWahlDlg dialog(QStringLiteral("/home/spieler"), welt);
    EXPECT_TRUE(dialog.Text()->text().contains(QStringLiteral("/home/spieler")));
    EXPECT_TRUE(dialog.LetzteButton()->text().contains(welt));
}

TEST(WeltWahl, TheFolderDialogSpeaksGerman) {
    TestSitzung t;
    const QLocale vorher;
    QTranslator* deutsch = QtDeutschLaden();
    ASSERT_NE(deutsch, nullptr) << "qtbase_de missing (package qt6-translations-l10n)";
    std::unique_ptr<QFileDialog> dialog(OrdnerDialog(nullptr, QStringLiteral("Weltordner wählen"),
                                                     QString::fromStdString(t.Verzeichnis())));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
              QDir(QString::fromStdString(t.Verzeichnis())).canonicalPath());
    QStringList texte;
    QTimer::singleShot(0, dialog.get(), [&] {
        for (QPushButton* k : dialog->findChildren<QPushButton*>())
            texte << k->text().remove(QLatin1Char('&'));
        for (QLabel* l : dialog->findChildren<QLabel*>())
            texte << l->text().remove(QLatin1Char('&'));
        dialog->reject();
    });
    dialog->exec();
    // Qt draws this dialog itself here (no platform dialog offscreen): its words are German.
    EXPECT_TRUE(texte.contains(QStringLiteral("Abbrechen"))) << texte.join(u'|').toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("Cancel"))) << texte.join(u'|').toStdString();
    QCoreApplication::removeTranslator(deutsch);
    std::unique_ptr<QTranslator> weg(deutsch);
    QLocale::setDefault(vorher);
}

} // namespace
