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
