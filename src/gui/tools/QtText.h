// The one crossing between the program's Windows code page texts and Qt's strings.
#pragma once

#include <QString>
#include <string>

QString ZuQt(const std::string& cp1252);
std::string VonQt(const QString& text);

// The same crossing without loss, for texts that go back to their file: the five bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) pass as the control characters of
// the same number instead of becoming U+FFFD and then '?'.
QString ZuQtGenau(const std::string& cp1252);
std::string VonQtGenau(const QString& text);
