// The user-interface port with windows: message boxes, questions, progress and redraws.
#pragma once

#include "tools/Oberflaeche.h"

class Fensterwerk;

class QtOberflaeche : public Oberflaeche {
public:
    // The windows the port reaches; none before they are created and after they are gone.
    void SetzeFenster(Fensterwerk* fenster) { fenster_ = fenster; }

    void Meldung(const std::string& text) override;
    bool FrageJaNein(const std::string& text, bool neinVorgabe = false) override;
    void LogZeile(const std::string& zeile) override;
    void LogFensterVerbergen() override;
    void Fortschritt(int prozent) override;
    void AuswertungBeginnt() override;
    void AuswertungEndet() override;
    void KarteNeuZeichnen() override;
    void ArmeenAnzeigen(bool an) override;
    void SetzeWoche(int woche) override;
    int TextBreite(const std::string& text) override;
    // Between AuswertungBeginnt and AuswertungEndet: the progress lets events run meanwhile.
    bool AuswertungLaeuft() const { return auswertung_; }

private:
    Fensterwerk* fenster_ = nullptr;
    bool auswertung_ = false;
};
