// The evaluation of a turn result, and the result key store ERGEBNIS.DAT with its week events.
#include "result/Ergebnis.h"

#include "result/ErgebnisArmeen.h"
#include "result/ErgebnisPruefung.h"
#include "result/ErgebnisReich.h"
#include "result/ErgebnisZustand.h"
#include "result/Nachrichten.h"
#include "tools/Datei.h"
#include "tools/Logfile.h"
#include "tools/Schreibsatz.h"
#include "tools/ShowError.h"
#include "tools/StringTool.h"
#include "world/ChgArmee.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"
#include "world/WeltZustand.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <utility>

const char* const ErgebnisDatei = "ERGEBNIS.DAT";

namespace {
ErgebnisZustand& E() {
    return AktErgebnis();
}

// A result larger than this is not a turn result; it is refused before anything changes.
constexpr long MaxErgebnisGroesse = 64L * 1024 * 1024;

bool BeginntMit(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// Reads the whole file; false with a pending error number when it cannot be read. Only a regular
// file of a bounded size is read.
bool LadeText(const std::string& name, TErgebnisText& t) {
    std::string inhalt;
    const int nr = LeseGanzeDatei(name, inhalt, static_cast<size_t>(MaxErgebnisGroesse));
    if (nr == EFBIG || nr == EINVAL) {
        AktDienste().ui->Meldung("Ergebnis " + name + " konnte nicht geladen werden!");
        return false;
    }
    if (nr != 0) {
        AktDienste().fehler.ioFehler = nr;
        return false;
    }
    t.Daten = std::move(inhalt);
    t.Groesse = static_cast<int32_t>(t.Daten.size());
    t.LesePos = 0;
    t.geladen = true;
    return true;
}

// The lines of the key store: the file, or the store being built by a running evaluation.
class SpeicherLeser {
public:
    SpeicherLeser() {
        if (E().sammeln) {
            text_ = &E().neuerSpeicher;
            return;
        }
        datei_ = true;
        const int nr = LeseGemerkt(ErgebnisDatei, MaxSpeicherGroesse, text_);
        // A store that is not there is empty; one that cannot be read is reported.
        if (nr != 0 && nr != ENOENT && nr != EISDIR) MerkeLeseFehler(nr, ErgebnisDatei);
    }
    ~SpeicherLeser() {
        if (datei_) IOCheck();
    }
    SpeicherLeser(const SpeicherLeser&) = delete;
    SpeicherLeser& operator=(const SpeicherLeser&) = delete;

    bool Vorhanden() const { return text_ != nullptr; }
    bool LeseZeile(std::string& zeile) { return text_ && NaechsteZeile(*text_, pos_, zeile); }
    bool Eof() const { return !text_ || pos_ >= text_->size(); }

private:
    const std::string* text_ = nullptr;
    size_t pos_ = 0;
    bool datei_ = false;
};

// Takes the words of s (as ReadWord does) up to the word ende, which is taken as well, or to the
// end of s, and appends them to ziel separated by single blanks. The words are walked by index
// and s is shortened once: shortening it word by word would cost the length of the line for
// every word.
void Woerter(std::string& s, std::string& ziel, const char* ende) {
    size_t i = 0;
    while ((i = s.find_first_not_of(' ', i)) != std::string::npos) {
        size_t j = s.find(' ', i);
        if (j == std::string::npos) j = s.size();
        const bool letztes = ende && s.compare(i, j - i, ende) == 0;
        if (!letztes) {
            if (!ziel.empty()) ziel += ' ';
            ziel.append(s, i, j - i);
        }
        i = j;
        if (letztes) {
            s.erase(0, s.find_first_not_of(' ', i));
            return;
        }
    }
    s.clear();
}
} // namespace

bool IstSteuerZeile(const std::string& zeile) {
    return BeginntMit(zeile, "#$") && !BeginntMit(zeile, "#$#");
}

std::string AlsTextZeile(const std::string& zeile) {
    return BeginntMit(zeile, "#$") ? "#$#" + zeile.substr(2) : zeile;
}

std::string AusTextZeile(const std::string& zeile) {
    return BeginntMit(zeile, "#$#") ? "#$" + zeile.substr(3) : zeile;
}

ErgebnisAnhang::ErgebnisAnhang() : f_(nullptr) {
    if (E().sammeln) return;
    // Appended only to a regular file of the world folder: never through a link out of it, never
    // into a FIFO or a device.
    std::string ziel;
    int nr = SchreibZiel(ErgebnisDatei, ziel);
    if (nr == 0) {
        const int fd =
            ::open(ziel.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            nr = errno ? errno : ENOENT;
        } else if (!(f_ = ::fdopen(fd, "ab"))) {
            nr = errno ? errno : IoNr::SchreibFehler;
            ::close(fd);
        }
    }
    if (nr != 0 && AktDienste().fehler.ioFehler == 0) {
        AktDienste().fehler.ioFehler = nr;
        AktDienste().fehler.ioDatei = ErgebnisDatei;
        AktDienste().fehler.ioSchreiben = true;
    }
}

ErgebnisAnhang::~ErgebnisAnhang() {
    if (E().sammeln) return;
    if (f_ && (std::fclose(f_) != 0) && AktDienste().fehler.ioFehler == 0)
        AktDienste().fehler.ioFehler = IoNr::SchreibFehler;
    VergissGelesenes();
    IOCheck();
}

void ErgebnisAnhang::Steuer(const std::string& zeile) {
    if (E().sammeln) {
        E().neuerSpeicher += zeile;
        E().neuerSpeicher += "\r\n";
        return;
    }
    if (!f_) return;
    if ((std::fwrite(zeile.data(), 1, zeile.size(), f_) != zeile.size() ||
         std::fwrite("\r\n", 1, 2, f_) != 2) &&
        AktDienste().fehler.ioFehler == 0)
        AktDienste().fehler.ioFehler = IoNr::SchreibFehler;
}

void ErgebnisAnhang::Text(const std::string& zeile) {
    Steuer(AlsTextZeile(zeile));
}

void SetzeWert(const std::string& schluessel, const std::string& wert) {
    ErgebnisAnhang a;
    a.Steuer("#$" + schluessel + "=" + wert);
}

std::string HoleWert(const std::string& schluessel) {
    SpeicherLeser f;
    if (!f.Vorhanden()) return "";
    const std::string kopf = "#$" + schluessel + "=";
    std::string zeile;
    while (f.LeseZeile(zeile))
        if (BeginntMit(zeile, kopf.c_str())) return zeile.substr(kopf.size());
    return "";
}

bool ZeigeEreignisse(int woche, std::vector<std::string>& zeilen) {
    E().SuchStart = 0;
    E().ZeilenStart = 0;
    if (!GueltigeWoche(woche)) return false;
    SpeicherLeser f;
    if (!f.Vorhanden()) return false;
    const std::string kopf = "#$WOCHE=" + std::to_string(woche);
    std::string zeile;
    bool gefunden = false;
    while (!gefunden && f.LeseZeile(zeile)) gefunden = zeile == kopf;
    // A week whose key line ends the file counts as not found: the list keeps what it showed.
    if (!gefunden || f.Eof()) return false;
    zeilen.clear();
    while (f.LeseZeile(zeile) && !IstSteuerZeile(zeile)) zeilen.push_back(AusTextZeile(zeile));
    return true;
}

const TSpielerInfo& SpielerInfo() {
    return E().SpielerInfo;
}

void SpielerInfo1(TErgebnisText& t) {
    Log(LogQuelle::Ergebnis, "SpielerInfo1");
    TSpielerInfo& info = E().SpielerInfo;
    E().ZeilenStart = HolePos(t);
    std::string zeile;
    bool err = false;
    std::string wort;
    if (SucheText(t, "Welt       :", zeile)) {
        ReadWord(zeile, err, wort);
        ReadWord(zeile, err, wort);
        ReadWord(zeile, err, wort);
        info.Welt = wort;
    }
    if (!SucheText(t, "Reich ", zeile)) return;
    ReadWord(zeile, err, wort);
    info.ReichNr = ReadInt(zeile, err);
    // Everything up to the first ":" is passed over (one character at a time, as ReadChar
    // would, gives the same rest but costs the line's length for every character).
    const size_t doppelpunkt = zeile.find(':');
    zeile.erase(0, doppelpunkt == std::string::npos ? std::string::npos : doppelpunkt + 1);
    SkipBlanks(zeile);
    if (zeile.empty()) return;
    info.ReichName.clear();
    Woerter(zeile, info.ReichName, "Spieler:");
    info.Spieler.clear();
    Woerter(zeile, info.Spieler, nullptr);
}

void SpielerInfo2(TErgebnisText& t) {
    Log(LogQuelle::Ergebnis, "SpielerInfo2");
    std::string zeile;
    if (!SucheText(t, "Spielzug:", zeile)) return;
    TSpielerInfo& info = E().SpielerInfo;
    bool err = false;
    std::string wort;
    ReadWord(zeile, err, wort);
    info.Spielzug = ReadInt(zeile, err);
    ReadWord(zeile, err, wort);
    info.Jahr = ReadInt(zeile, err);
    ReadWord(zeile, err, wort);
    ReadWord(zeile, err, info.Jahreszeit);
}

void KopiereEreignisse(TErgebnisText& t, int woche, const std::string& endText) {
    {
        ErgebnisAnhang a;
        if (woche >= StartWoche) a.Steuer("#$WOCHE=" + std::to_string(woche));
        do {
            std::string zeile = LeseZeile(t);
            if (zeile.find(endText) != std::string::npos) break;
            if (!zeile.empty()) {
                a.Text(zeile);
                if (woche >= ErsteZugWoche)
                    VerlustZeile(woche, zeile);
                else
                    StartZeile(zeile);
            }
        } while (!TextEnde(t));
    }
    SetzePos(t, E().ZeilenStart);
}

bool LeseErgebnis(const std::string& dateiName) {
    Log(LogQuelle::Ergebnis, "LeseErgebnis");
    DiensteZustand& d = AktDienste();
    E().ZeilenStart = 0;
    E().NaechsteArmeeNr = 1;
    if (!DateiExistiert(dateiName)) {
        d.ui->Meldung("Ergebnis " + dateiName + " konnte nicht geladen werden!");
        E().ZeilenStart = 0;
        return false;
    }
    // The text is loaded before anything is written: a result that cannot be read leaves
    // ERGEBNIS.DAT, the army file and the world as they were.
    TErgebnisText t;
    if (!LadeText(dateiName, t)) {
        IOCheck();
        return false;
    }
    return LeseErgebnisText(dateiName, std::move(t));
}

bool LeseErgebnisText(const std::string& dateiName, TErgebnisText t) {
    DiensteZustand& d = AktDienste();
    E().ZeilenStart = 0;
    E().NaechsteArmeeNr = 1;
    E().unbekannteArmeen = 0;
    E().begrenzt = false;
    // Every file of the evaluation goes into one write set and is put in place at the end, all
    // together; a caller that bound a set commits it itself.
    std::optional<Schreibsatz> eigenerSatz;
    std::optional<SchreibsatzBinden> bindung;
    if (!d.satz) {
        eigenerSatz.emplace();
        bindung.emplace(*eigenerSatz);
    }
    Schreibsatz& satz = *d.satz;
    E().sammeln = true;
    E().neuerSpeicher = "#$ERGEBNIS=" + dateiName + "\r\n";
    // However the evaluation ends (also by an exception), the key store is the file again.
    struct SammelnEnde {
        ~SammelnEnde() {
            E().sammeln = false;
            E().neuerSpeicher.clear();
        }
    } sammelnEnde;
    d.ui->AuswertungBeginnt();
    Prozent(-1);
    Prozent(1);
    Prozent(1);

    ReichAnzahl() = 0;
    d.ui->ArmeenAnzeigen(false);
    // What the text does not name stays empty, not what an earlier evaluation read.
    E().SpielerInfo = TSpielerInfo{};
    SpielerInfo1(t);
    KopiereEreignisse(t, StartWoche, "Spielzug:");
    Prozent(1);
    SpielerInfo2(t);
    // The turn is the one of the header line the refusal rules judged ("Spielzug:" after the
    // realm line). The readers above search on from where the previous one stopped, so in a text
    // whose lines are out of order they could miss it, and an older or unknown turn would be
    // stored as the last one evaluated.
    const ErgebnisKopf kopf = LeseErgebnisKopf(t.Daten);
    if (kopf.spielzugZeile) E().SpielerInfo.Spielzug = kopf.spielzug;
    KopiereEreignisse(t, -1, "Start Armeen:");
    const TSpielerInfo& info = E().SpielerInfo;
    SetzeWert("WELT", info.Welt);
    SetzeWert("SPIELER", info.Spieler);
    SetzeWert("SPIELZUG", std::to_string(info.Spielzug));
    SetzeWert("JAHR", std::to_string(info.Jahr));
    SetzeWert("JAHRESZEIT", info.Jahreszeit);
    Prozent(1);

    StartArmeen(t);
    Prozent(2);
    ClrHelpInfo();
    for (int w = ErsteZugWoche; w <= LetzteZugWoche; ++w) {
        LeseWoche(t, w);
        ClrHelpInfo();
    }
    SetzeWert("WOCHE", std::to_string(EndWoche));

    LeseEndeEreignisse(t);
    Prozent(1);
    LeseRevolte(t);
    Prozent(1);
    LeseEigeneSichtungen(t);
    Prozent(2);
    LeseErtraege(t);
    Prozent(2);
    LeseVertraege(t);
    Prozent(1);
    LeseRuestkapazitaeten(t);
    Prozent(2);
    LeseKonto(t);
    LeseArmeeAnzahl(t);
    Prozent(1);

    AltSichtungen(EndWoche);
    Prozent(1);
    LeseAbgabe(t);
    LeseNachrichten(t);
    Prozent(2);

    SortArmeen();
    Prozent(1);

    d.ui->SetzeWoche(StartWoche);
    d.ui->KarteNeuZeichnen();
    d.ui->ArmeenAnzeigen(true);
    d.ui->AuswertungEndet();

    t = TErgebnisText{};
    LeseReiche();
    Prozent(1);
    SaveArmeen("Armeen.arm");
    if (!SaveKarte(AktWelt().programm.WeltName)) {
        // A failure of the set is reported once below, with the file's name.
        const int nr = NimmGeworfen();
        if (nr && !satz.Fehler()) MeldeIoFehler(nr);
    }
    {
        SchreibDatei f(ErgebnisDatei);
        f.Schreiben(E().neuerSpeicher);
        f.Schliessen();
    }
    Prozent(1);
    E().ZeilenStart = 0;
    if (satz.Fehler()) {
        d.ui->Meldung(AuswertungsFehlerText(satz.Fehler()));
        return false;
    }
    if (eigenerSatz) {
        bindung.reset();
        if (!eigenerSatz->Festschreiben()) {
            d.ui->Meldung(AuswertungsFehlerText(eigenerSatz->Fehler()));
            return false;
        }
    }
    return true;
}

std::string AuswertungsFehlerText(const SatzFehler& fehler) {
    return "FEHLER: " + fehler.Text() +
           W(". Die Auswertung wurde abgebrochen, die Dateien der Welt sind unverändert.");
}
