// What the list windows share: their fixed-width font and filling a list box with many lines.
#pragma once

#include <QFont>

#include <string>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QWidget;

// The lists' font: monospaced, 12 pixels, whole-pixel advances (7 pixels a letter), so that
// the columns of the fixed-width lines stand under each other.
QFont ListenSchrift();
// Replaces the lines of a list box (cp1252 texts); the list is not drawn while it is filled.
void ListeFuellen(QListWidget& liste, const std::vector<std::string>& zeilen);
// Shows a window; without the focus, the window that had it keeps it (the map while it is edited).
void FensterZeigen(QWidget& fenster, bool fokus);
// A read-only text area of the viewers: the lists' font, words wrapped, a vertical bar.
QPlainTextEdit* NeuerTextBereich(QWidget* eltern, const char* name);
// Replaces the text of a text area by the lines (cp1252) and goes to its beginning.
void TextFuellen(QPlainTextEdit& text, const std::vector<std::string>& zeilen);
