// The one crossing between the program's Windows code page texts and Qt's strings.
#pragma once

#include <QString>
#include <string>

QString ZuQt(const std::string& cp1252);
std::string VonQt(const QString& text);
