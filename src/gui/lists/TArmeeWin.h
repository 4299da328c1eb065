// The army list: the armies matching a designation pattern or standing on a field, in the week
// the main window shows; a double click goes to the army on the map.
#pragma once

#include "app/VelmFenster.h"
#include "listen/ArmeeListe.h"
#include "tools/Formular.h"

#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;

class TArmeeWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TArmeeWin(QWidget* parent = nullptr);

    // The places of the controls; below 40 x 120 inner pixels they stay where they are.
    static const Formular& Form();

    ArmeeListenModus Modus() const { return modus_; }

    QCheckBox* WochenCBox() const { return wochenCBox_; }
    QLabel* InfoLabel() const { return infoLabel_; }
    QListWidget* ArmeeBox() const { return armeeBox_; }
    QLabel* Eigene() const { return eigene_; }
    QLabel* Fremde() const { return fremde_; }

public slots:
    // The armies of a week that match the pattern (cp1252); a text that is no designation
    // leaves the window as it was. Without '?' in the pattern the map goes to each army found.
    void ListArmeenMuster(const std::string& muster, int woche);
    // The armies on a field in the week, or in all weeks when "Wocheninformationen" is checked.
    void ListArmeenAnPos(TPosition pos, int woche);
    // Repeats the last listing for the program's week.
    void RefreshArmeeListe();
    // The week changed: a visible list follows it.
    void WocheGeaendert(int woche);

signals:
    // The map goes to the army: to its position when it has one in the week (else it stays and
    // the marker goes), the army blinks.
    void armeeGewaehlt(TArmeeId id, TPosition pos);
    // A double-clicked army: the turn editor looks for its order line.
    void armeeZeileSuchen(TArmeeId id);
    // A listing has been shown: the windows that stay in front come to the front.
    void gelistet();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void Fuellen(const ArmeeListe& liste);
    void Zeigen();
    void ArmeeDoubleClick();

    ArmeeListenModus modus_ = ArmeeListenModus::Muster;
    std::string muster_ = "?.?.? ?";
    TPosition pos_ = KeinePos;

    QCheckBox* wochenCBox_ = nullptr;
    QFrame* bevel1_ = nullptr;
    QFrame* bevel2_ = nullptr;
    QLabel* infoLabel_ = nullptr;
    QListWidget* armeeBox_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* eigene_ = nullptr;
    QLabel* fremde_ = nullptr;
};
