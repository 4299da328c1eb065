// Qt's own texts (file dialogs, message box buttons) in German, like the rest of the program.
#pragma once

#include <QString>

class QTranslator;

// Loads Qt's German translations and installs them in the application, which owns them: from
// Qt's own folder, else from eigenerOrdner (the copy an installed program brings along).
// Null when they are in neither (Qt then speaks English).
QTranslator* QtDeutschLaden(const QString& eigenerOrdner = QString());
