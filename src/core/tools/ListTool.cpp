// Lists of text lines: a text file read into a list and written back (DOS <-> Windows code page),
// and a long text broken into lines that fit a list box.
#include "tools/ListTool.h"

#include "tools/Datei.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"

#include <algorithm>

void LoadLines(std::vector<std::string>& liste, const std::string& datei) {
    liste.clear();
    if (!DateiExistiert(datei)) return;
    {
        LeseDatei f(datei);
        std::string zeile;
        while (f.LeseZeile(zeile)) liste.push_back(DosToWin(zeile));
    }
    IOCheck();
}

void SaveLines(const std::vector<std::string>& liste, const std::string& datei) {
    {
        SchreibDatei f(datei);
        for (const std::string& zeile : liste)
            if (!f.SchreibeZeile(WinToDos(zeile))) break;
        f.Schliessen();
    }
    IOCheck();
}

void AddWrappedGeschaetzt(std::vector<std::string>& liste, const std::string& text,
                          int listenBreite,
                          const std::function<int(const std::string&)>& textBreite,
                          const std::array<int, 256>& zeichenBreite) {
    const int nutzbar = listenBreite - 15;
    size_t anfang = 0;
    while (anfang < text.size()) {
        const size_t rest = text.size() - anfang;
        auto passt = [&](size_t laenge) {
            return laenge == 0 || textBreite(text.substr(anfang, laenge)) <= nutzbar;
        };
        // The guess: as many characters as their single widths allow.
        size_t schaetzung = 0;
        for (int summe = 0; schaetzung < rest; ++schaetzung) {
            summe += zeichenBreite[static_cast<unsigned char>(text[anfang + schaetzung])];
            if (summe > nutzbar) break;
        }
        // From the guess outwards in growing steps to a length that fits (gut) and one that
        // does not (schlecht; rest + 1 stands for "beyond the text"), then halving between them.
        size_t gut, schlecht;
        if (passt(schaetzung)) {
            gut = schaetzung;
            schlecht = rest + 1;
            for (size_t schritt = 1; gut < rest; schritt *= 2) {
                const size_t k = std::min(gut + schritt, rest);
                if (!passt(k)) {
                    schlecht = k;
                    break;
                }
                gut = k;
            }
        } else {
            schlecht = schaetzung;
            gut = 0;
            for (size_t schritt = 1; schlecht > 1; schritt *= 2) {
                const size_t k = schlecht > schritt ? schlecht - schritt : 0;
                if (passt(k)) {
                    gut = k;
                    break;
                }
                schlecht = k;
            }
        }
        while (schlecht - gut > 1) {
            const size_t mitte = gut + (schlecht - gut) / 2;
            if (passt(mitte))
                gut = mitte;
            else
                schlecht = mitte;
        }
        if (gut == rest) {
            liste.push_back(text.substr(anfang));
            return;
        }
        // As AddWrapped: the longest part that fits ends after its last blank; at least one
        // character a line.
        size_t laenge = std::max<size_t>(gut, 1);
        const size_t blank = gut > 0 ? text.rfind(' ', anfang + gut - 1) : std::string::npos;
        if (blank != std::string::npos && blank >= anfang) laenge = blank - anfang + 1;
        liste.push_back(text.substr(anfang, laenge));
        anfang += laenge;
        while (anfang < text.size() && text[anfang] == ' ') ++anfang;
    }
}

void AddWrapped(std::vector<std::string>& liste, std::string text, int listenBreite,
                const std::function<int(const std::string&)>& textBreite) {
    const int nutzbar = listenBreite - 15;
    // A longer part of a text is never narrower than a shorter one, so the longest part that fits
    // is found by doubling and halving its length instead of measuring the text up to every
    // blank: a line of a few hundred kilobytes costs a few dozen measurements per list line.
    size_t anfang = 0;
    while (anfang < text.size()) {
        const size_t rest = text.size() - anfang;
        auto passt = [&](size_t laenge) {
            return textBreite(text.substr(anfang, laenge)) <= nutzbar;
        };
        size_t gut = 0;      // the longest length known to fit
        size_t schlecht = 0; // a length known not to fit (0: none found yet)
        for (size_t k = 1;; k = std::min(2 * k, rest)) {
            if (!passt(k)) {
                schlecht = k;
                break;
            }
            gut = k;
            if (k == rest) break;
        }
        if (gut == rest) {
            liste.push_back(text.substr(anfang));
            return;
        }
        while (schlecht - gut > 1) {
            size_t mitte = gut + (schlecht - gut) / 2;
            if (passt(mitte))
                gut = mitte;
            else
                schlecht = mitte;
        }
        // The longest part that fits and ends with a blank keeps that blank. A first word wider
        // than the box has none: it is cut after its last character that fits, and a line holds
        // at least one character so that the text always comes to an end.
        size_t laenge = std::max<size_t>(gut, 1);
        size_t blank = gut > 0 ? text.rfind(' ', anfang + gut - 1) : std::string::npos;
        if (blank != std::string::npos && blank >= anfang) laenge = blank - anfang + 1;
        liste.push_back(text.substr(anfang, laenge));
        anfang += laenge;
        while (anfang < text.size() && text[anfang] == ' ') ++anfang;
    }
}
