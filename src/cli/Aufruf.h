// The command line of velmhelp-cli on CLI11, in German: value checks, help texts, usage errors.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace aufruf {

// What the help shows of one command: its call forms (one per line, without the program name)
// and what it does (lines already wrapped for the overview's description column).
struct BefehlsText {
    std::vector<std::string> formen;
    std::vector<std::string> beschreibung;
};

// The overall help lists the commands in the order given here.
struct HilfeTexte {
    std::vector<std::pair<std::string, BefehlsText>> befehle;
    std::string fuss; // closes the overall help and every command's help (exit statuses)
};

// Help in German from the texts above and the options CLI11 holds; per command with its
// arguments and options.
class DeutscheHilfe : public CLI::FormatterBase {
public:
    explicit DeutscheHilfe(HilfeTexte texte) : texte_(std::move(texte)) {}
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;

private:
    std::string Uebersicht(const CLI::App& app) const;
    std::string Befehl(const CLI::App& befehl) const;
    HilfeTexte texte_;
};

// Checks of one value; each names the value as `was` in its message ("Woche 15 liegt nicht in
// 0..14"). The number checks rewrite the value as plain decimal: CLI11's own conversion would read
// "015" as octal.
//  - a whole number from von to bis; outside 32 bits it is too big or too small
CLI::Validator Zahl(const std::string& was, int64_t von, int64_t bis);
//  - a hex size as the map window's size box takes it: digits (blanks ignored), MinHexGroesse to
//    MaxHexGroesse
CLI::Validator HexGroesse(const std::string& was);
//  - X/Y with two whole numbers of 32 bits (whether it is a field of the map is known only once
//    the world is loaded)
CLI::Validator Position(const std::string& was);
//  - every number in an army designation or pattern fits 32 bits
CLI::Validator Bezeichnung(const std::string& was);

// The one line that says what is wrong with the call, for an error CLI11 reported while parsing;
// without the program name.
std::string FehlerText(const CLI::App& app, const CLI::ParseError& e);

// The arguments nothing took (unknown options, one argument too many, an unknown command): the
// line for the first one, or empty when all were taken.
std::string Uebrige(const CLI::App& app);

// "armeen: " for a call that chose a command, else empty.
std::string BefehlsPraefix(const CLI::App& app);

} // namespace aufruf
