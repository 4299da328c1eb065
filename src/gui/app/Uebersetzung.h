// Qt's own texts (file dialogs, message box buttons) in German, like the rest of the program.
#pragma once

class QTranslator;

// Loads Qt's German translations and installs them in the application, which owns them. Null
// when they are not installed on this machine (Qt then speaks English).
QTranslator* QtDeutschLaden();
