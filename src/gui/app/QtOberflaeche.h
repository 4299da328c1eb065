// The user-interface port with windows: message boxes, questions, progress and redraws.
#pragma once

#include "tools/Oberflaeche.h"

class QtOberflaeche : public Oberflaeche {
public:
    void Meldung(const std::string& text) override;
    bool FrageJaNein(const std::string& text) override;
    void LogZeile(const std::string& zeile) override;
    void LogFensterVerbergen() override;
    void Fortschritt(int prozent) override;
    void AuswertungBeginnt() override;
    void AuswertungEndet() override;
    void KarteNeuZeichnen() override;
    void ArmeenAnzeigen(bool an) override;
    void SetzeWoche(int woche) override;
    int TextBreite(const std::string& text) override;
};
