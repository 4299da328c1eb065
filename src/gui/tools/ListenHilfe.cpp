// What the list windows share: their fixed-width font and filling a list box with many lines.
#include "tools/ListenHilfe.h"

#include "tools/QtText.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>

QFont ListenSchrift() {
    QFont schrift(QStringLiteral("Liberation Mono"));
    schrift.setPixelSize(12);
    schrift.setStyleHint(QFont::Monospace);
    schrift.setHintingPreference(QFont::PreferFullHinting);
    return schrift;
}

void ListeFuellen(QListWidget& liste, const std::vector<std::string>& zeilen) {
    QStringList texte;
    texte.reserve(static_cast<qsizetype>(zeilen.size()));
    for (const std::string& z : zeilen) texte.append(ZuQt(z));
    liste.setUpdatesEnabled(false);
    liste.clear();
    liste.addItems(texte);
    liste.setUpdatesEnabled(true);
}

void FensterZeigen(QWidget& fenster, bool fokus) {
    QWidget* aktiv = QApplication::activeWindow();
    fenster.setAttribute(Qt::WA_ShowWithoutActivating, !fokus);
    fenster.show();
    // Not every platform leaves a newly shown window inactive when asked to (some activate it
    // a moment later): the window that had the focus asks for it again.
    if (!fokus && aktiv && aktiv != &fenster) aktiv->activateWindow();
}

QPlainTextEdit* NeuerTextBereich(QWidget* eltern, const char* name) {
    auto* t = new QPlainTextEdit(eltern);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setFont(ListenSchrift());
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Read-only, but the keyboard still reaches it to scroll and select.
    t->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    return t;
}

void TextFuellen(QPlainTextEdit& text, const std::vector<std::string>& zeilen) {
    QStringList texte;
    texte.reserve(static_cast<qsizetype>(zeilen.size()));
    for (const std::string& z : zeilen) texte.append(ZuQt(z));
    text.setPlainText(texte.join(QLatin1Char('\n')));
    text.moveCursor(QTextCursor::Start);
}
