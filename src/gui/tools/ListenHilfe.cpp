// What the list windows share: their fixed-width font and filling a list box with many lines.
#include "tools/ListenHilfe.h"

#include "tools/QtText.h"

#include <QApplication>
#include <QListWidget>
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
