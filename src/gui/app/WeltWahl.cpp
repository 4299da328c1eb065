// Which world the program opens when it is started without a folder, the sample world's copy and
// the remembered last folder.
#include "app/WeltWahl.h"

#include "world/WeltZustand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {
// Each call opens a fresh QSettings on the same user-scope INI file, so LetzterOrdner and
// OrdnerMerken read and write one shared key; QSettings writes pending changes back when the
// object goes out of scope.
QSettings Einstellungen() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("velmhelp"),
                     QStringLiteral("velmhelp"));
}

const QString LetzterSchluessel = QStringLiteral("Start/LetzterOrdner");
} // namespace

// Any one of the three names suffices, but only as a regular file: a folder called WELT.DAT does
// not count.
bool IstWeltOrdner(const QString& ordner) {
    const QDir d(ordner);
    // Without WELT.DAT the program reads the map of the default world name: the world it made
    // itself in a folder that had none.
    const QString karte =
        QString::fromStdString(ProgrammZustand().WeltName) + QStringLiteral(".map");
    // The isEmpty test comes first because a QDir built from an empty string stands for the
    // current directory, which would otherwise be judged as a world folder.
    return !ordner.isEmpty() && d.exists() &&
           (QFileInfo(d.filePath(QStringLiteral("WELT.DAT"))).isFile() ||
            QFileInfo(d.filePath(QStringLiteral("HOME.POS"))).isFile() ||
            QFileInfo(d.filePath(karte)).isFile());
}

QString OrdnerAusArgument(const QString& argument) {
    const QFileInfo info(argument);
    if (info.exists() && !info.isDir()) return info.absolutePath();
    return argument;
}

QString LetzterOrdner() {
    const QString ordner = Einstellungen().value(LetzterSchluessel).toString();
    // The stored folder is checked again on every call, so one emptied or removed since it was
    // remembered yields an empty string.
    return IstWeltOrdner(ordner) ? ordner : QString();
}

void OrdnerMerken(const QString& ordner) {
    QSettings s = Einstellungen();
    // Stored absolute, so an argument such as "." still names the same folder after the working
    // directory changes; an unchanged value is not written again.
    const QString absolut = QDir(ordner).absolutePath();
    if (s.value(LetzterSchluessel).toString() == absolut) return;
    s.setValue(LetzterSchluessel, absolut);
}

bool BeispielKopieren(const QString& quelle, const QString& ziel, QString& fehler) {
    const QDir von(quelle), nach(ziel);
    // Only the plain and hidden files at the top of quelle are copied, in name order; subfolders
    // are left out.
    const QStringList dateien = von.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (quelle.isEmpty() || !von.exists() || dateien.isEmpty()) {
        fehler = QStringLiteral("Die Beispielwelt ist nicht installiert (%1).")
                     .arg(QDir::toNativeSeparators(quelle));
        return false;
    }
    if (!nach.exists()) {
        fehler = QStringLiteral("Den Ordner %1 gibt es nicht.").arg(QDir::toNativeSeparators(ziel));
        return false;
    }
    // Conflicts are looked for before anything is copied, so a file already in ziel leaves ziel
    // untouched.
    for (const QString& name : dateien) {
        if (QFileInfo::exists(nach.filePath(name))) {
            fehler = QStringLiteral("Im Ordner %1 gibt es schon %2; die Beispielwelt braucht einen "
                                    "Ordner ohne ihre Dateien (etwa einen neuen, leeren).")
                         .arg(QDir::toNativeSeparators(ziel), name);
            return false;
        }
    }
    QStringList kopiert;
    for (const QString& name : dateien) {
        QFile datei(von.filePath(name));
        const QString zielName = nach.filePath(name);
        // QFile::copy never replaces a file: one that appeared meanwhile fails the copy.
        if (!datei.copy(zielName)) {
            fehler = QStringLiteral("%1 ließ sich nicht anlegen: %2")
                         .arg(QDir::toNativeSeparators(zielName), datei.errorString());
            // The rollback removes only files this call created, never files that were in ziel
            // before.
            for (const QString& k : kopiert) QFile::remove(k);
            return false;
        }
        kopiert << zielName;
        // The installed files may be read-only; the copy is the player's own world.
        QFile::setPermissions(zielName, QFile::permissions(zielName) | QFileDevice::WriteOwner |
                                            QFileDevice::ReadOwner);
    }
    return true;
}

bool OrdnerAnnehmen(const WeltWahlFragen& fragen, const QString& ordner) {
    if (IstWeltOrdner(ordner)) return true;
    return fragen.jaNein(QStringLiteral("Im Ordner %1 liegt keine Welt (weder WELT.DAT noch "
                                        "HOME.POS).\n\nTrotzdem dort eine neue Welt anfangen?")
                             .arg(QDir::toNativeSeparators(ordner)));
}

QString WeltOrdnerWaehlen(const WeltWahlFragen& fragen, const QString& letzte,
                          const QString& beispiel, const QString& heim) {
    // Oeffnen starts in the last folder, or in heim when there is none; the sample's folder dialog
    // always starts in heim.
    const QString start = letzte.isEmpty() ? heim : letzte;
    // Every failed or cancelled branch ends in a break and asks the start question again; only
    // Abbrechen or an accepted folder leaves the loop.
    for (;;) {
        switch (fragen.wahl(letzte)) {
        case StartWahl::Abbrechen:
            return {};
        case StartWahl::Letzte:
            if (!letzte.isEmpty()) return letzte;
            break;
        case StartWahl::Oeffnen: {
            const QString ordner = fragen.ordner(QStringLiteral("Weltordner wählen"), start);
            if (!ordner.isEmpty() && OrdnerAnnehmen(fragen, ordner)) return ordner;
            break;
        }
        case StartWahl::Beispiel: {
            const QString ordner =
                fragen.ordner(QStringLiteral("Ordner für die Beispielwelt wählen"), heim);
            if (ordner.isEmpty()) break;
            QString fehler;
            // An empty beispiel fails here with the "not installed" message, which is shown before
            // the question is asked again.
            if (BeispielKopieren(beispiel, ordner, fehler)) return ordner;
            fragen.meldung(fehler);
            break;
        }
        }
    }
}

QString BeispielOrdner(const QString& programmOrdner, const QString& datenRelativ,
                       const QString& quellBeispiel) {
    const QString installiert =
        QDir(programmOrdner).filePath(datenRelativ + QStringLiteral("/beispiel"));
    // The installed copy wins and is returned with its path cleaned: programmOrdner /opt/v/bin
    // with datenRelativ ../share/v gives /opt/v/share/v/beispiel. The source tree's copy is
    // returned as given.
    if (QFileInfo(installiert).isDir()) return QDir::cleanPath(installiert);
    if (!quellBeispiel.isEmpty() && QFileInfo(quellBeispiel).isDir()) return quellBeispiel;
    return {};
}
