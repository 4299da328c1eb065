// "Ergebnis auswerten" as the player uses it, and its undo.
#include "app/Auswertung.h"

#include "app/Archiv.h"
#include "app/Programm.h"
#include "app/Sitzung.h"
#include "result/Ergebnis.h"
#include "result/ErgebnisPruefung.h"
#include "tools/Datei.h"
#include "tools/Schreibsatz.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/Werkzeug.h"

#include <new>
#include <optional>
#include <sys/stat.h>

namespace {

// A result larger than this is not a turn result.
constexpr size_t MaxErgebnisGroesse = 64u * 1024 * 1024;

AuswertungsBericht Abgelehnt(const std::string& meldung) {
    AktDienste().ui->Meldung(meldung);
    AuswertungsBericht b;
    b.meldung = meldung;
    return b;
}

// Counts "n<realm>-<count>n" entries of a message index.
int IndexSumme(const std::string& index) {
    int summe = 0;
    size_t i = 0;
    while ((i = index.find('-', i)) != std::string::npos) {
        ++i;
        int n = 0;
        while (i < index.size() && index[i] >= '0' && index[i] <= '9' && n < 1000000)
            n = n * 10 + (index[i++] - '0');
        summe += n;
    }
    return summe;
}

bool OrdnerDa(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// After a failed evaluation the memory holds a half-read world: the files are its truth.
void NeuLadenNachFehler() {
    SatzFehler f;
    if (!JournalAbschliessen(f)) AktDienste().ui->Meldung("FEHLER: " + f.Text());
    const StartErgebnis s = WeltNeuLaden();
    (void)s; // a world that cannot be loaded again has said so through the port
    AktDienste().ui->SetzeWoche(EndWoche);
    AktDienste().ui->KarteNeuZeichnen();
}

} // namespace

std::string AuswertungsZusammenfassung(const AuswertungsBericht& b) {
    return "Zug " + std::to_string(b.zug) + " ausgewertet: " + std::to_string(b.eigeneArmeen) +
           " eigene, " + std::to_string(b.fremdeArmeen) + " fremde Armeen, " +
           std::to_string(b.nachrichten) + " Nachrichten, " + std::to_string(b.geruechte) +
           W(" Gerüchte");
}

int32_t LetzterZug() {
    const std::string wert = HoleWert("SPIELZUG");
    if (wert.empty()) return 0;
    std::string s = wert;
    bool err = false;
    const int32_t zug = ReadInt(s, err);
    return err ? 0 : zug;
}

AuswertungsBericht ErgebnisAuswerten(const std::string& datei, AelteresErgebnis aelter) {
    DiensteZustand& d = AktDienste();
    // The player knows the file by the last part of its name.
    const size_t schnitt = datei.rfind('/');
    const std::string name = schnitt == std::string::npos ? datei : datei.substr(schnitt + 1);
    std::string inhalt;
    if (LeseGanzeDatei(datei, inhalt, MaxErgebnisGroesse) != 0)
        return Abgelehnt("Ergebnis " + datei + " konnte nicht geladen werden!");

    const ErgebnisKopf kopf = LeseErgebnisKopf(inhalt);
    const std::string ablehnung =
        ErgebnisAblehnung(name, inhalt, kopf, AktWelt().programm.EigenesReich);
    if (!ablehnung.empty()) return Abgelehnt(ablehnung);

    const bool schonAusgewertet = !HoleWert("SPIELZUG").empty();
    const int32_t letzter = LetzterZug();
    if (schonAusgewertet && kopf.spielzug <= letzter) {
        const std::string frage = AelteresErgebnisFrage(name, kopf.spielzug, letzter);
        if (aelter == AelteresErgebnis::Ablehnen)
            return Abgelehnt(frage.substr(0, frage.rfind(' ')) + W(" Nicht ausgewertet."));
        if (aelter == AelteresErgebnis::Fragen && !d.ui->FrageJaNein(frage, true)) {
            AuswertungsBericht b;
            b.meldung = frage;
            return b;
        }
    }

    // A world file the start could not read would be left as it is while the evaluation claims the
    // whole world: such an evaluation would be a lie, so it does not begin.
    if (!d.ungelesen.empty()) {
        std::string namen;
        for (const std::string& n : d.ungelesen) namen += (namen.empty() ? "" : ", ") + n;
        return Abgelehnt("FEHLER: " + namen +
                         W(d.ungelesen.size() == 1
                               ? " wurde beim Start nicht gelesen und würde bei der Auswertung "
                                 "nicht geschrieben."
                               : " wurden beim Start nicht gelesen und würden bei der Auswertung "
                                 "nicht geschrieben.") +
                         W(" Das Ergebnis wurde nicht ausgewertet; die Welt neu laden, wenn die "
                           "Datei wieder lesbar ist."));
    }

    // The world as it is now, for the undo.
    const bool archivNeu = !OrdnerDa(ZugOrdner(letzter));
    SatzFehler archivFehler;
    if (!ArchiviereWelt(letzter, AktWelt().programm.WeltName, archivFehler))
        return Abgelehnt("FEHLER: " + archivFehler.Text() +
                         W(". Die Welt wurde nicht gesichert, das Ergebnis nicht ausgewertet."));

    TErgebnisText text;
    text.Daten = std::move(inhalt);
    text.Groesse = static_cast<int32_t>(text.Daten.size());
    text.geladen = true;

    Schreibsatz satz;
    bool ok = false;
    std::string fehler;
    {
        SchreibsatzBinden bindung(satz);
        try {
            ok = LeseErgebnisText(datei, std::move(text));
        } catch (const std::bad_alloc&) {
            d.ui->AuswertungEndet();
            fehler = W("FEHLER: Zu wenig Speicher für dieses Ergebnis. Die Auswertung wurde "
                       "abgebrochen, die Dateien der Welt sind unverändert.");
        }
    }
    if (ok && !satz.Festschreiben()) {
        // Once the journal was in place the set is decided: finishing it now completes the
        // evaluation; only when that fails too the world must wait for the next start.
        SatzFehler f;
        if (DateiExistiert(JournalDatei) && JournalAbschliessen(f)) {
            ok = true;
        } else {
            ok = false;
            fehler = AuswertungsFehlerText(satz.Fehler());
        }
    }
    if (!ok) {
        // A write of the set that failed while the result was read: the set names the file.
        const bool gemeldet = fehler.empty() && satz.Fehler();
        if (gemeldet) fehler = AuswertungsFehlerText(satz.Fehler());
        satz.Verwerfen();
        if (!fehler.empty() && !gemeldet) d.ui->Meldung(fehler);
        // The attempt changed nothing: its archive would only repeat the world as it is.
        if (archivNeu) EntferneArchivierterZug(letzter);
        NeuLadenNachFehler();
        AuswertungsBericht b;
        b.meldung = fehler.empty() ? "Die Auswertung wurde abgebrochen." : fehler;
        return b;
    }

    // Only now, with the new world in place, may the oldest kept turns go.
    RaeumeAlteZuegeAb();

    AuswertungsBericht b;
    b.ausgewertet = true;
    b.zug = SpielerInfo().Spielzug;
    const int32_t eigen = AktWelt().programm.EigenesReich;
    for (size_t i = 0; i < ArmeeAnzahl(); ++i) {
        const TArmee& a = ArmeeAnStelle(i);
        if (a.Id.Nr == 0) continue;
        if (a.Id.Reich == eigen)
            ++b.eigeneArmeen;
        else
            ++b.fremdeArmeen;
    }
    b.nachrichten = IndexSumme(HoleWert("NACHRICHTEN")) + IndexSumme(HoleWert("AN_ALLE"));
    std::string geruechte = HoleWert(W("GERÜCHTE"));
    bool err = false;
    b.geruechte = geruechte.empty() ? 0 : ReadInt(geruechte, err);
    b.begrenzt = AktErgebnis().begrenzt || AktWelt().armeen.voll;
    b.meldung = AuswertungsZusammenfassung(b);
    if (b.begrenzt)
        d.ui->Meldung(W("Das Ergebnis nennt mehr Armeen, als ein Spiel halten kann (höchstens ") +
                      std::to_string(MaxArmeen) + W(" im Register und ") +
                      std::to_string(MaxUnbekannteArmeen) +
                      W(" unbekannte je Ergebnis); die übrigen wurden nicht übernommen."));
    return b;
}

RueckgaengigBericht AuswertungRueckgaengig() {
    RueckgaengigBericht b;
    SatzFehler f;
    std::string ersetzt, fremd;
    if (!StelleLetztenZugWiederHer(AktWelt().programm.WeltName, f, &b.zug, &ersetzt, &fremd)) {
        b.meldung = !fremd.empty()    ? fremd
                    : f.datei.empty() ? W("Es gibt keine ausgewertete Runde, die sich "
                                          "rückgängig machen ließe.")
                                      : "FEHLER: " + f.Text();
        AktDienste().ui->Meldung(b.meldung);
        return b;
    }
    const StartErgebnis s = WeltNeuLaden();
    if (!s) {
        b.meldung = s.meldung;
        return b;
    }
    b.zurueck = true;
    b.ersetzt = ersetzt;
    b.meldung = W("Die Welt ist wieder auf dem Stand vor der letzten Auswertung (Zug ") +
                std::to_string(b.zug) + W("). Der ersetzte Stand bleibt in ") + ersetzt + ".";
    return b;
}
