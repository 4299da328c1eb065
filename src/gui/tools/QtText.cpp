// The one crossing between the program's Windows code page texts and Qt's strings.
#include "tools/QtText.h"

#include "tools/StringTool.h"

QString ZuQt(const std::string& cp1252) {
    return QString::fromStdString(CpToUtf8(cp1252));
}

std::string VonQt(const QString& text) {
    return Utf8ToCp(text.toStdString());
}

namespace {
bool Undefiniert(unsigned c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}
} // namespace

// Cuts the text at each of the five undefined bytes: each run between them goes through ZuQt, and
// each such byte becomes the QChar of its own value. For example, "a\x81b" gives ZuQt("a"),
// U+0081, ZuQt("b"). The loop runs up to i == size so that the last run is converted too.
QString ZuQtGenau(const std::string& cp1252) {
    QString out;
    size_t anfang = 0;
    for (size_t i = 0; i <= cp1252.size(); ++i) {
        const bool ende = i == cp1252.size();
        if (!ende && !Undefiniert(static_cast<unsigned char>(cp1252[i]))) continue;
        out += ZuQt(cp1252.substr(anfang, i - anfang));
        if (!ende) out += QChar(static_cast<char16_t>(static_cast<unsigned char>(cp1252[i])));
        anfang = i + 1;
    }
    return out;
}

// The inverse: U+0081 and the four other such characters each become their single byte, and the
// runs between them go through VonQt.
std::string VonQtGenau(const QString& text) {
    std::string out;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool ende = i == text.size();
        if (!ende && !Undefiniert(text[i].unicode())) continue;
        out += VonQt(text.mid(anfang, i - anfang));
        if (!ende) out += static_cast<char>(text[i].unicode());
        anfang = i + 1;
    }
    return out;
}
