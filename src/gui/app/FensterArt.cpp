// The thirteen windows of the program in their start-up order, with the names under which
// VelmHelp.cfg keeps their places.
#include "app/FensterArt.h"

const std::array<FensterAngabe, FensterAnzahl> FensterReihe = {{
    {FensterArt::Main, "TMainWin", "Main", true},
    {FensterArt::Karte, "TMapWin", "Karte", false},
    {FensterArt::ModKarte, "TModMapWin", nullptr, false},
    {FensterArt::Info, "TInfoWin", "Info", false},
    {FensterArt::ModBau, "TModBauWin", nullptr, false},
    {FensterArt::Log, "TLogWin", nullptr, false},
    {FensterArt::Armee, "TArmeeWin", "Armee", false},
    {FensterArt::Edit, "TEditWin", "Spielzug", false},
    {FensterArt::Nachricht, "TNachrichtWin", "Nachricht", false},
    {FensterArt::Geruecht, "TGeruechtWin", "Geruecht", false},
    {FensterArt::Kultur, "TKulturWin", "Kultur", false},
    {FensterArt::Vertrag, "TVertragWin", nullptr, false},
    {FensterArt::Bauwerk, "TBauwerkWin", "Bauwerk", false},
}};
