// Qt's own texts (file dialogs, message box buttons) in German, like the rest of the program.
#include "app/Uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

QTranslator* QtDeutschLaden() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    // The file dialogs show sizes and dates the German way, too.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto uebersetzer = std::make_unique<QTranslator>();
    if (!uebersetzer->load(QStringLiteral("qtbase_de"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    QCoreApplication::installTranslator(uebersetzer.get());
    uebersetzer->setParent(app);
    return uebersetzer.release(); // the application owns it now
}
