// Qt's own texts (file dialogs, message box buttons) in German, like the rest of the program.
#include "app/Uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

QTranslator* QtDeutschLaden(const QString& eigenerOrdner) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    // The file dialogs show sizes and dates the German way, too.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto uebersetzer = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_de");
    // Qt's own copy matches the Qt the program runs with; the program's copy is for a machine
    // without Qt's translations.
    if (!uebersetzer->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        (eigenerOrdner.isEmpty() || !uebersetzer->load(name, eigenerOrdner)))
        return nullptr;
    QCoreApplication::installTranslator(uebersetzer.get());
    uebersetzer->setParent(app);
    return uebersetzer.release(); // the application owns it now
}
