// The owner of the program's windows: creates the thirteen in their start-up order, connects them
// with signals and slots, shows the first ones and runs the program until the exit query lets it
// end.
#include "app/Fensterwerk.h"

#include "app/EndAbfrage.h"
#include "app/FensterGeometrie.h"
#include "app/QtOberflaeche.h"
#include "app/SignalWache.h"
#include "app/Sitzung.h"
#include "app/TMainWin.h"
#include "app/VelmFenster.h"
#include "app/WeltWahl.h"
#include "app/WeltWechsel.h"
#include "app/Wiederherstellung.h"
#include "lists/TArmeeWin.h"
#include "lists/TBauwerkWin.h"
#include "lists/TGeruechtWin.h"
#include "lists/TKulturWin.h"
#include "lists/TNachrichtWin.h"
#include "lists/TVertragWin.h"
#include "map/TInfoWin.h"
#include "map/TMapWin.h"
#include "map/TModBauWin.h"
#include "map/TModMapWin.h"
#include "orders/TEditWin.h"
#include "tools/StringTool.h"
#include "tools/TLogWin.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>

namespace {
// Ends an event loop when its window is put on the screen (the expose event that makes it
// exposed). The window is marked exposed before its expose event is delivered.
class AufSchirm : public QObject {
public:
    AufSchirm(QWindow& fenster, QEventLoop& schleife) : fenster_(fenster), schleife_(schleife) {
        fenster_.installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &fenster_ && e->type() == QEvent::Expose && fenster_.isExposed()) schleife_.quit();
        return QObject::eventFilter(o, e);
    }

private:
    QWindow& fenster_;
    QEventLoop& schleife_;
};

// Waits until the window manager has put the window on the screen (and so its frame is known),
// at most a second. The wait ends with the expose event itself, not at the next tick of a clock.
void WarteAufRahmen(QWidget& fenster) {
    QWindow* w = fenster.windowHandle();
    if (!w || w->isExposed()) return;
    QEventLoop schleife;
    const AufSchirm aufSchirm(*w, schleife);
    QTimer::singleShot(1000, &schleife, &QEventLoop::quit);
    schleife.exec();
}
} // namespace

std::unique_ptr<QWidget> Fensterwerk::Erzeuge(FensterArt art) {
    switch (art) {
    case FensterArt::Main:
        return std::make_unique<TMainWin>();
    case FensterArt::Karte:
        return std::make_unique<TMapWin>();
    case FensterArt::Log:
        return std::make_unique<TLogWin>();
    case FensterArt::Info:
        return std::make_unique<TInfoWin>();
    case FensterArt::Armee:
        return std::make_unique<TArmeeWin>();
    case FensterArt::Nachricht:
        return std::make_unique<TNachrichtWin>();
    case FensterArt::Geruecht:
        return std::make_unique<TGeruechtWin>();
    case FensterArt::Kultur:
        return std::make_unique<TKulturWin>();
    case FensterArt::Vertrag:
        return std::make_unique<TVertragWin>();
    case FensterArt::Bauwerk:
        return std::make_unique<TBauwerkWin>();
    case FensterArt::ModKarte:
        return std::make_unique<TModMapWin>();
    case FensterArt::ModBau:
        return std::make_unique<TModBauWin>();
    case FensterArt::Edit:
        return std::make_unique<TEditWin>();
    default:
        return nullptr;
    }
}

Fensterwerk::Fensterwerk(QtOberflaeche* ui) : signalEnde(SignalWache::EndeDurchSignal), ui_(ui) {
    for (const FensterAngabe& angabe : FensterReihe)
        fenster_[Index(angabe.art)] = Erzeuge(angabe.art);
    Verbinden();
    if (ui_) ui_->SetzeFenster(this);
}

Fensterwerk::~Fensterwerk() {
    // Nothing reaches the windows through the port while they go.
    if (ui_) ui_->SetzeFenster(nullptr);
}

void Fensterwerk::Verbinden() {
    TMainWin* haupt = Main();
    TMapWin* karte = Karte();

    // Both windows end the program after the same question, which is asked once.
    haupt->beendenFrage = [this] { return BeendenFragen(); };
    karte->beendenFrage = [this] { return BeendenFragen(); };
    connect(haupt, &TMainWin::geschlossen, this, &Fensterwerk::Beenden);
    connect(karte, &TMapWin::geschlossen, this, &Fensterwerk::Beenden);

    // What the main window chooses, the map shows.
    connect(haupt, &TMainWin::wocheGeaendert, karte, &TMapWin::WocheGeaendert);
    connect(haupt, &TMainWin::armeenUmgeschaltet, karte, &TMapWin::ArmeenUmschalten);
    connect(haupt, &TMainWin::routeUmgeschaltet, karte, &TMapWin::RouteUmschalten);
    connect(haupt, &TMainWin::armeeGewaehlt, karte, &TMapWin::ArmeeAnspringen);
    connect(haupt, &TMainWin::feldGewaehlt, karte, &TMapWin::FeldAnspringen);

    // The field information and the army list: a click on the map describes the field and lists
    // its armies; the army search, a field named by an event and every week change list armies;
    // a listed army takes the map to it.
    auto* info = static_cast<TInfoWin*>(Fenster(FensterArt::Info));
    auto* armee = static_cast<TArmeeWin*>(Fenster(FensterArt::Armee));
    connect(karte, &TMapWin::feldGeklickt, info, &TInfoWin::PosInfo);
    connect(info, &TInfoWin::armeenAnPos, armee, &TArmeeWin::ListArmeenAnPos);
    connect(haupt, &TMainWin::armeenSuchen, armee, &TArmeeWin::ListArmeenMuster);
    connect(haupt, &TMainWin::wocheGeaendert, armee, &TArmeeWin::WocheGeaendert);
    connect(haupt, &TMainWin::feldGewaehlt, armee,
            [armee](TPosition pos) { armee->ListArmeenAnPos(pos, Akt().programm.AktWoche); });
    connect(armee, &TArmeeWin::armeeGewaehlt, karte, &TMapWin::ArmeeAnspringen);
    connect(armee, &TArmeeWin::gelistet, this, &Fensterwerk::BringWindowsToFront);
    connect(haupt, &TMainWin::fensterZeigen, this, &Fensterwerk::FensterZeigen);
    connect(haupt, &TMainWin::weltGewaehlt, this, &Fensterwerk::WeltOeffnen);

    // A building chosen in the building list: the map goes there and the field is described.
    auto* bauwerk = static_cast<TBauwerkWin*>(Fenster(FensterArt::Bauwerk));
    connect(bauwerk, &TBauwerkWin::feldGewaehlt, karte, &TMapWin::FeldAnspringen);
    connect(bauwerk, &TBauwerkWin::feldGewaehlt, info, &TInfoWin::PosInfo);

    // The turn editor: opened by the main window, asked for an army's order line by the event
    // list and the army list; what its lines name, the map shows.
    if (auto* edit = static_cast<TEditWin*>(Fenster(FensterArt::Edit))) {
        connect(haupt, &TMainWin::spielzugGewaehlt, edit, &TEditWin::SpielzugOeffnen);
        connect(haupt, &TMainWin::armeeGewaehlt, edit,
                [edit](TArmeeId id, TPosition) { edit->ArmeeZeileSuchen(id); });
        connect(armee, &TArmeeWin::armeeZeileSuchen, edit, &TEditWin::ArmeeZeileSuchen);
        connect(edit, &TEditWin::armeeZeigen, karte, [karte](TArmeeId id, TPosition pos) {
            if (!GleichePos(karte->MidPos(), pos)) karte->MoveMap(pos);
            karte->SelectArmee(id);
            karte->SetMarker(pos);
        });
        connect(edit, &TEditWin::feldZeigen, karte, [karte](TPosition pos) {
            if (!GleichePos(karte->MidPos(), pos)) karte->MoveMap(pos);
            karte->SetMarker(pos);
        });
        // The army list and the field information follow the editor.
        connect(edit, &TEditWin::armeenAnPosListen, armee, &TArmeeWin::ListArmeenAnPos);
        connect(edit, &TEditWin::feldInfo, info, &TInfoWin::PosInfo);
    }

    // Map editing: the editing window steers the map's editing state; clicks on the map edit,
    // the building dialog edits the building of a field, every edit goes onto one undo stack.
    auto* modKarte = static_cast<TModMapWin*>(Fenster(FensterArt::ModKarte));
    auto* modBau = static_cast<TModBauWin*>(Fenster(FensterArt::ModBau));
    modKarte->SetzeKarte(karte);
    connect(haupt, &TMainWin::karteAendernGewaehlt, modKarte, &TModMapWin::Oeffnen);
    connect(karte, &TMapWin::feldBearbeiten, modKarte, &TModMapWin::ModifyField);
    connect(karte, &TMapWin::kanteVollenden, modKarte, &TModMapWin::CompleteEdge);
    connect(karte, &TMapWin::rueckgaengig, modKarte, &TModMapWin::Rueckgaengig);
    connect(karte, &TMapWin::wiederholen, modKarte, &TModMapWin::Wiederholen);
    connect(modKarte, &TModMapWin::bauwerkBearbeiten, modBau, &TModBauWin::SetModBauPos);
    connect(modKarte, &TModMapWin::bauwerkGeaendert, modBau, &TModBauWin::BauwerkGeaendert);
    connect(modKarte, &TModMapWin::bearbeitungBeendet, modBau, &QWidget::hide);
    connect(modKarte, &TModMapWin::karteGeladen, modBau, &QWidget::hide);
    connect(modBau, &TModBauWin::schrittGetan, modKarte, &TModMapWin::SchrittAufnehmen);
    // An evaluation and its undo load the world again: unsaved edits are asked about first, and
    // the editing window goes on with the world that is shown.
    haupt->vorAuswertung = [modKarte] { return modKarte->VorAuswertung(); };
    haupt->ungespeicherteKarte = [modKarte] { return modKarte->AenderungenText(); };
    connect(haupt, &TMainWin::auswertungVorbei, modKarte, &TModMapWin::NachAuswertung);
    // After an undo of the evaluation the windows show the world that is back; map editing
    // goes on.
    connect(haupt, &TMainWin::auswertungZurueckgenommen, this, [this] { WeltNeuZeigen(false); });
    // While the map is being edited, the editing window stays in front of the main and the map
    // window when they are activated.
    haupt->installEventFilter(this);
    karte->installEventFilter(this);
}

bool Fensterwerk::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::WindowActivate &&
        Akt().programm.PStatus == ProgrammStatus::KarteAendern)
        BringWindowsToFront();
    return QObject::eventFilter(o, e);
}

QWidget* Fensterwerk::Fenster(FensterArt art) const {
    return fenster_[Index(art)].get();
}

TMainWin* Fensterwerk::Main() const {
    return static_cast<TMainWin*>(Fenster(FensterArt::Main));
}

TMapWin* Fensterwerk::Karte() const {
    return static_cast<TMapWin*>(Fenster(FensterArt::Karte));
}

TLogWin* Fensterwerk::LogFenster() const {
    return static_cast<TLogWin*>(Fenster(FensterArt::Log));
}

const QWidget* Fensterwerk::FensterMitNamen(const std::string& name) const {
    for (const FensterAngabe& angabe : FensterReihe)
        if (angabe.platzName && name == angabe.platzName) return Fenster(angabe.art);
    return nullptr;
}

void Fensterwerk::StartFensterZeigen() {
    TMainWin* haupt = Main();
    TMapWin* karte = Karte();
    QScreen* schirm = QGuiApplication::primaryScreen();
    const QRect frei = schirm ? schirm->availableGeometry() : QRect();
    // The places of a first start are the defaults; stored places win as the windows are shown.
    if (schirm && !haupt->PlatzGenommen()) haupt->move(frei.topLeft());
    haupt->show();
    if (schirm && !karte->PlatzGenommen()) {
        // The map window's frame is assumed to be like the main window's.
        WarteAufRahmen(*haupt);
        const QMargins rahmen = Rahmen(*haupt);
        const QRect aussen = KartenRahmenBeimErstenStart(frei, haupt->frameGeometry(),
                                                         TMapWin::Form().minimum.grownBy(rahmen));
        karte->move(aussen.topLeft());
        karte->resize(aussen.size().shrunkBy(rahmen));
    }
    karte->show();
}

namespace {
// For timing the start (bench/laufen.sh): with VELMHELP_STARTMESSUNG set, the first time the map
// window has been painted the program prints "KARTE_GEZEIGT <ns>" (the system clock) and ends.
class StartMessung : public QObject {
public:
    StartMessung(QWidget* karte, std::function<void()> ende)
        : QObject(karte), ende_(std::move(ende)) {
        karte->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !gemeldet_) {
            gemeldet_ = true;
            // After the paint that is running now (the whole window's, children included).
            QTimer::singleShot(0, this, [this] {
                timespec t{};
                ::clock_gettime(CLOCK_REALTIME, &t);
                std::printf("KARTE_GEZEIGT %lld\n",
                            static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
                std::fflush(stdout);
                ende_();
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> ende_;
    bool gemeldet_ = false;
};
} // namespace

int Fensterwerk::Laufen(const std::function<void()>& abbau) {
    const QMetaObject::Connection ende =
        connect(this, &Fensterwerk::beendet, this, [] { QCoreApplication::exit(0); });
    if (!qEnvironmentVariableIsEmpty("VELMHELP_STARTMESSUNG"))
        new StartMessung(Karte(), [this] { Beenden(); });
    StartFensterZeigen();
    // Once the windows stand: orders kept at an end by a signal are offered.
    QTimer::singleShot(0, this, [this] { SpielzugWiederherstellungAnbieten(); });
    // Showing the windows lets events run (while the main window gets its frame): the exit
    // query may have been answered already.
    const int code = ende_ ? 0 : QCoreApplication::exec();
    disconnect(ende);
    if (abbau) abbau();
    return code;
}

bool Fensterwerk::BeendenFragen() {
    if (ende_) return true;
    if (!ProgrammBeenden([this](const std::string& name) { return FensterMitNamen(name); }))
        return false;
    // Unsaved orders are asked about before they go; a failed save keeps the program running.
    if (auto* edit = static_cast<TEditWin*>(Fenster(FensterArt::Edit)))
        if (!edit->SpeichernFragen()) return false;
    // Edits not saved yet may go under another name before the tear-down saves the world.
    static_cast<TModMapWin*>(Fenster(FensterArt::ModKarte))->VorDemEnde();
    return true;
}

bool Fensterwerk::WeltOeffnen(const QString& ordner) {
    auto* edit = static_cast<TEditWin*>(Fenster(FensterArt::Edit));
    auto* modKarte = static_cast<TModMapWin*>(Fenster(FensterArt::ModKarte));
    // The rules of the exit query, without its question: the player asked for another world.
    if (edit && !edit->SpeichernFragen()) return false;
    modKarte->VorDemEnde(true);
    FensterPlaetzeSichern([this](const std::string& name) { return FensterMitNamen(name); });

    const WechselErgebnis w = WeltWechseln(QFile::encodeName(ordner).toStdString());
    // A folder that could not be taken (or the open one) changed nothing: the windows stay as
    // they are, unsaved orders in the editor too.
    if (!w.neuGeladen) return false;
    // The world was saved and loaded again, the new one or the old: nothing shown may stay from
    // before. The windows take their places from the new world's VelmHelp.cfg.
    if (w.gewechselt)
        for (const auto& f : fenster_)
            if (auto* v = qobject_cast<VelmFenster*>(f.get())) v->PlatzNeuNehmen();
    WeltNeuZeigen(true);
    // The turn editor holds the old folder's orders: it shows the new folder's instead.
    if (edit) edit->LoadSpielzug("Spielzug");
    if (w.gewechselt) OrdnerMerken(QDir::currentPath());
    return w.gewechselt;
}

void Fensterwerk::WeltNeuZeigen(bool bearbeitungBeenden) {
    auto* modKarte = static_cast<TModMapWin*>(Fenster(FensterArt::ModKarte));
    if (bearbeitungBeenden) modKarte->ModMapExit();
    modKarte->UndoStack()->clear();
    for (FensterArt art :
         {FensterArt::Info, FensterArt::Armee, FensterArt::Nachricht, FensterArt::Geruecht,
          FensterArt::Kultur, FensterArt::Vertrag, FensterArt::Bauwerk, FensterArt::ModBau})
        if (QWidget* f = Fenster(art)) f->hide();
    Karte()->WeltGeladen();
    // Map editing that goes on edits the world shown, in the mode chosen.
    if (Akt().programm.PStatus == ProgrammStatus::KarteAendern) modKarte->SetModifyMap();
    Main()->WeltNeuZeigen();
}

void Fensterwerk::SignalBeenden(int signal) {
    if (signalEnde_) return;
    // An evaluation lets events run while it writes; a write set may be filling: their files are
    // finished first (all or nothing, as always), then the end goes on.
    if (AktDienste().satz || (ui_ && ui_->AuswertungLaeuft())) {
        QTimer::singleShot(20, this, [this, signal] { SignalBeenden(signal); });
        return;
    }
    signalEnde_ = true;
    ende_ = true;
    std::vector<std::string>& m = signalMeldungen_;
    const std::string name = signal == SIGTERM  ? "SIGTERM"
                             : signal == SIGINT ? "SIGINT"
                             : signal == SIGHUP ? "SIGHUP"
                                                : std::to_string(signal);
    m.push_back("velmhelp: das Programm wird durch das Signal " + name +
                W(" beendet; die Dateien der Welt bleiben, wie sie sind."));
    auto* edit = static_cast<TEditWin*>(Fenster(FensterArt::Edit));
    if (edit && edit->Geaendert()) {
        std::string datei;
        if (const int nr =
                SchreibeWiederherstellung(SpielzugWiederherstellen, edit->DateiInhalt(), datei))
            m.push_back(std::string("FEHLER: Die ungespeicherten Befehle konnten nicht in ") +
                        SpielzugWiederherstellen + " aufbewahrt werden: " + FehlerGrund(nr));
        else
            m.push_back("Die ungespeicherten Befehle sind in " + datei +
                        " aufbewahrt; der Start bietet sie wieder an.");
    }
    if (KarteGeaendert() || ReicheGeaendert()) {
        std::string basis;
        if (const SatzFehler f = SichereKarteZurWiederherstellung(basis))
            m.push_back(W("FEHLER: Die ungespeicherten Änderungen an der Karte konnten nicht "
                          "aufbewahrt werden: ") +
                        f.Text());
        else
            m.push_back(W("Die ungespeicherten Änderungen an der Karte sind in ") + basis +
                        ".map, .geb, .rch und .vtr aufbewahrt; der Start bietet sie wieder an.");
    }
    for (const std::string& zeile : m) std::fprintf(stderr, "%s\n", CpToUtf8(zeile).c_str());
    std::fflush(stderr);
    if (signalEnde) signalEnde(signal);
}

void Fensterwerk::SpielzugWiederherstellungAnbieten() {
    if (auto* edit = static_cast<TEditWin*>(Fenster(FensterArt::Edit)))
        edit->WiederherstellungAnbieten();
}

void Fensterwerk::Beenden() {
    if (ende_) return;
    ende_ = true;
    emit beendet();
}

std::vector<FensterArt> Fensterwerk::VorneFenster(ProgrammStatus status) {
    if (status == ProgrammStatus::KarteAendern) return {FensterArt::ModKarte, FensterArt::Edit};
    return {FensterArt::Armee, FensterArt::Info, FensterArt::Edit};
}

void Fensterwerk::FensterZeigen(FensterArt art) {
    QWidget* w = Fenster(art);
    if (!w) return;
    w->show();
    w->raise();
    w->activateWindow();
}

void Fensterwerk::BringWindowsToFront() {
    for (FensterArt art : VorneFenster(Akt().programm.PStatus))
        if (QWidget* w = Fenster(art); w && w->isVisible()) w->raise();
}
