// The one crossing between the program's Windows code page texts and Qt's strings.
#include "tools/QtText.h"

#include "tools/StringTool.h"

QString ZuQt(const std::string& cp1252) {
    return QString::fromStdString(CpToUtf8(cp1252));
}

std::string VonQt(const QString& text) {
    return Utf8ToCp(text.toStdString());
}
