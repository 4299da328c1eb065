// The owner of the program's windows: creates the thirteen in their start-up order, connects them
// with signals and slots, shows the first ones and runs the program until the exit query lets it
// end. A window that is still to come is created here by one line (see Erzeuge) and connected in
// Verbinden.
#pragma once

#include "app/FensterArt.h"
#include "world/Domaene.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QtOberflaeche;
class TLogWin;
class TMainWin;
class TMapWin;

class Fensterwerk : public QObject {
    Q_OBJECT
public:
    // ui: the user-interface port; it reaches the windows through this owner while it lives.
    explicit Fensterwerk(QtOberflaeche* ui = nullptr);
    ~Fensterwerk() override;
    Fensterwerk(const Fensterwerk&) = delete;
    Fensterwerk& operator=(const Fensterwerk&) = delete;

    // A window; null for one that is not part of the program yet.
    QWidget* Fenster(FensterArt art) const;
    TMainWin* Main() const;
    TMapWin* Karte() const;
    TLogWin* LogFenster() const;
    // The window whose place VelmHelp.cfg keeps under that name; null when there is none.
    const QWidget* FensterMitNamen(const std::string& name) const;

    // Shows the main and the map window at their stored places; without them (a first start) the
    // main window at the top left of the screen's free area and the map window beside it, filling
    // the rest of the free area.
    void StartFensterZeigen();
    // Shows the windows, runs the message loop until the program ends, then the tear-down.
    // Returns the message loop's exit code.
    int Laufen(const std::function<void()>& abbau);

    // The exit query of the main and the map window: true when the program may end. Once the
    // program ends, it is not asked again.
    bool BeendenFragen();
    // While the map is being edited, the map editing window comes to the front; otherwise the
    // army list and the field information; then, in both cases, the turn editor: each if visible.
    void BringWindowsToFront();
    // Shows a window (a button of the main window asks for it) and brings it to the front.
    void FensterZeigen(FensterArt art);
    // "&Welt öffnen...": leaves the current world as the exit query and the tear-down would
    // (unsaved orders and map edits are asked about, the window places written), then loads the
    // world of ordner as the start-up does and every window shows it. False when the program
    // stays in its world (the player kept it, or the new one could not be opened: said so).
    bool WeltOeffnen(const QString& ordner);
    // The windows BringWindowsToFront brings to the front, in that order.
    static std::vector<FensterArt> VorneFenster(ProgrammStatus status);

    // An end request of the system (SIGTERM, SIGINT, SIGHUP), from the message loop: once the
    // work under way is done, unsaved orders and map edits are kept in recovery files beside the
    // world (the world's own files are not written), what was kept is said on stderr, and
    // signalEnde ends the process. The lines said, for the tests.
    void SignalBeenden(int signal);
    std::function<void(int)> signalEnde;
    const std::vector<std::string>& SignalMeldungen() const { return signalMeldungen_; }
    // Orders that a signal end kept are offered to the turn editor (see TEditWin).
    void SpielzugWiederherstellungAnbieten();

signals:
    // The exit query has been answered Yes: the program ends. Emitted once.
    void beendet();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    static std::unique_ptr<QWidget> Erzeuge(FensterArt art);
    void Verbinden();
    void Beenden();
    // The world in memory was replaced (another one, or an earlier turn's): every window shows
    // it as a start on it would; nothing shown stays from before. Map editing ends, or (after
    // an undo of the evaluation) goes on in the world that is back.
    void WeltNeuZeigen(bool bearbeitungBeenden);

    std::array<std::unique_ptr<QWidget>, FensterAnzahl> fenster_;
    QtOberflaeche* ui_;
    bool ende_ = false;
    bool signalEnde_ = false;
    std::vector<std::string> signalMeldungen_;
};
