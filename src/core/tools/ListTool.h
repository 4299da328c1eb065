// Lists of text lines: a text file read into a list and written back (DOS <-> Windows code page),
// and a long text broken into lines that fit a list box.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// Empties the list and appends every line of the file, converted from the DOS code page.
// A missing file gives no lines; a read error is reported by IOCheck after the file is closed.
void LoadLines(std::vector<std::string>& liste, const std::string& datei);
// Writes every line, converted to the DOS code page and ended by CR LF; the old file is replaced
// only when the new one is complete. A write error is reported by IOCheck.
void SaveLines(const std::vector<std::string>& liste, const std::string& datei);
// Appends text to the list as lines no wider than the list box (listenBreite less a margin of
// 15 pixels), broken after blanks; textBreite measures a text as the list box draws it.
void AddWrapped(std::vector<std::string>& liste, std::string text, int listenBreite,
                const std::function<int(const std::string&)>& textBreite);
// The same lines as AddWrapped, for many texts: zeichenBreite holds the width of each character
// (byte) drawn alone, and their sum is taken as the first guess where a line ends; textBreite
// then measures only around that guess (two or three times a line instead of a dozen).
void AddWrappedGeschaetzt(std::vector<std::string>& liste, const std::string& text,
                          int listenBreite,
                          const std::function<int(const std::string&)>& textBreite,
                          const std::array<int, 256>& zeichenBreite);
