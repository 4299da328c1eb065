// Qt's own texts in German: the buttons of the real question box, the file dialogs' words.
#include "TestSitzung.h"

#include "app/QtOberflaeche.h"
#include "app/Uebersetzung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Uebersetzung, QtSpeaksGerman) {
    const QLocale vorher;
    QTranslator* deutsch = QtDeutschLaden();
    ASSERT_NE(deutsch, nullptr) << "qtbase_de missing (package qt6-translations-l10n)";
    TestSitzung t;
    QtOberflaeche ui;
    QStringList knoepfe;
    bool gefunden = false;
    // The real question box: its buttons are read, then "Nein" is pressed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        gefunden = true;
        QAbstractButton* nein = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            knoepfe << b->text().remove(QLatin1Char('&'));
            if (box->buttonRole(b) == QMessageBox::NoRole) nein = b;
        }
        ASSERT_NE(nein, nullptr);
        nein->click();
    });
    QTimer notbremse;
    QObject::connect(&notbremse, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    notbremse.start(5000);
    EXPECT_FALSE(ui.FrageJaNein("Programm beenden?"));
    EXPECT_TRUE(gefunden);
    knoepfe.sort();
    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("Öffnen"));
    // The other tests run with Qt's own texts again.
    QCoreApplication::removeTranslator(deutsch);
    std::unique_ptr<QTranslator> weg(deutsch);
    QLocale::setDefault(vorher);
}

} // namespace
