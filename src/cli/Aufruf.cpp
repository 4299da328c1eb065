// The command line of velmhelp-cli on CLI11, in German: value checks, help texts, usage errors.
#include "Aufruf.h"

#include "karte/HexGeometrie.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace aufruf {
namespace {

// Held as 64-bit so that values read one step past 32 bits can be compared with the limits without
// overflow; Min32 is one further from zero than Max32.
constexpr int64_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int64_t Max32 = std::numeric_limits<int32_t>::max();
constexpr size_t Spalte = 35; // where the descriptions start in the help

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

bool IstBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads [blanks] [-] digits [blanks] from s at i; the value is kept within one step beyond 32
// bits, so that any longer number is known to be too big or too small without overflowing.
std::optional<int64_t> LiesGanzzahl(const std::string& s, size_t& i) {
    while (i < s.size() && IstBlank(s[i])) ++i;
    bool minus = false;
    if (i < s.size() && s[i] == '-') {
        minus = true;
        ++i;
    }
    // A sign must be followed directly by a digit, so "-", "- 5" and an empty text give no value;
    // blanks before the sign are skipped.
    if (i >= s.size() || !IstZiffer(s[i])) return std::nullopt;
    int64_t wert = 0;
    // The clamp at Max32 + 2 keeps every longer number outside 32 bits after negation:
    // "-99999999999" stops at 2147483649 and comes back as -2147483649, below Min32, so it is too
    // small; a clamp at Max32 + 1 would give -2147483648, which is Min32 itself and would pass.
    for (; i < s.size() && IstZiffer(s[i]); ++i)
        wert = std::min<int64_t>(wert * 10 + (s[i] - '0'), Max32 + 2);
    while (i < s.size() && IstBlank(s[i])) ++i;
    return minus ? -wert : wert;
}

std::string Bereich(int64_t von, int64_t bis) {
    return std::to_string(von) + ".." + std::to_string(bis);
}

// "zu groß" for a number outside 32 bits; the range otherwise.
std::string AusserhalbText(const std::string& was, const std::string& text, int64_t wert,
                           int64_t von, int64_t bis) {
    const std::string s = was + " " + text;
    // Checked before the range, so a number beyond 32 bits is called too big or too small rather
    // than given a range: "Woche 99999999999 ist zu groß", but "Woche 15 liegt nicht in 0..14".
    if (wert > Max32) return s + " ist zu groß";
    if (wert < Min32) return s + " ist zu klein";
    return s + " liegt nicht in " + Bereich(von, bis);
}

// "-C VERZEICHNIS", "-h, --help", "WOCHE": an option as the help and the messages show it.
std::string Anzeige(const CLI::Option& o, bool mitWert) {
    // Positional arguments show their plain name, such as WOCHE, with no type after it.
    if (o.get_positional()) return o.get_name();
    std::string namen = o.get_name(false, true);
    std::string s;
    // get_name(false, true) joins all names with bare commas; a blank goes after each comma, so
    // "-h,--help" shows as "-h, --help".
    for (char c : namen) s += c == ',' ? std::string(", ") : std::string(1, c);
    // The type name is appended only for options that take a value and have one, giving "-C
    // VERZEICHNIS"; flags expect at most zero values and show only their names.
    if (mitWert && o.get_expected_max() > 0 && !o.get_type_name().empty())
        s += " " + o.get_type_name();
    return s;
}

// Appends one help entry: two blanks and the name, then each description line starting at column
// Spalte; with no description lines only the name and a line break are written.
void Spalten(std::string& aus, const std::string& links, const std::vector<std::string>& rechts) {
    aus += "  " + links;
    size_t breite = 2 + links.size();
    for (size_t i = 0; i < rechts.size(); ++i) {
        // The first description line shares the name's line only while the name ends before the
        // column: "  --woche W" is 11 wide and gets 24 blanks. A name reaching column 35 puts
        // every description line on a line of its own, with 35 blanks in front.
        if (i > 0 || breite >= Spalte) {
            aus += "\n";
            breite = 0;
        }
        aus += std::string(Spalte - breite, ' ') + rechts[i];
        breite = Spalte + rechts[i].size();
    }
    aus += "\n";
}

// Splits at each line break; because the loop also runs when anfang equals the size, a trailing
// break yields a last empty line ("a\n" gives "a" and ""), and an empty text yields one empty
// line.
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> z;
    size_t anfang = 0;
    while (anfang <= text.size()) {
        size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) ende = text.size();
        z.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return z;
}

// The command the call chose, or the program itself.
const CLI::App& Ort(const CLI::App& app) {
    // After parsing, get_subcommands returns the commands the call chose; the first is taken.
    const auto befehle = app.get_subcommands();
    return befehle.empty() ? app : *befehle.front();
}

// The options that can be meant: the command's and the program's.
std::vector<const CLI::Option*> Optionen(const CLI::App& app) {
    std::vector<const CLI::Option*> o = Ort(app).get_options();
    // Without a command, Ort is the program itself and its options are not added a second time.
    // The command's options come first, so on equal length Genannt keeps the command's.
    if (&Ort(app) != &app)
        for (const CLI::Option* p : app.get_options()) o.push_back(p);
    return o;
}

// The option whose name CLI11's message starts with (for a flag given a value: without its
// dashes), and the length of that name in the message.
const CLI::Option* Genannt(const std::string& meldung, const std::vector<const CLI::Option*>& os,
                           size_t& laenge) {
    // The longest matching name wins, so a name that is a prefix of another cannot take that other
    // option's messages.
    const CLI::Option* best = nullptr;
    laenge = 0;
    for (const CLI::Option* o : os) {
        std::string n = o->get_name();
        for (const std::string& name :
             {n, n.substr(std::min(n.find_first_not_of('-'), n.size()))}) {
            if (name.empty() || meldung.compare(0, name.size(), name) != 0) continue;
            // The name must end at the message's end or before ':' or a blank, so "--feld" does
            // not match a message that starts "--felder".
            if (meldung.size() > name.size() && meldung[name.size()] != ':' &&
                meldung[name.size()] != ' ')
                continue;
            if (name.size() > laenge) {
                best = o;
                laenge = name.size();
            }
        }
    }
    return best;
}

bool SiehtAusWieOption(const std::string& s) {
    // A dash followed by a digit is a negative number, not an option: "-5" is an argument, "-x" an
    // option, and a lone "-" neither.
    return s.size() > 1 && s[0] == '-' && !IstZiffer(s[1]);
}

} // namespace

// Used as a transform: an empty returned string accepts the value, and any other text is the error
// message; the empty description keeps the check out of the help.
CLI::Validator Zahl(const std::string& was, int64_t von, int64_t bis) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            size_t i = 0;
            std::optional<int64_t> w = LiesGanzzahl(text, i);
            // Anything left after the number and its trailing blanks means it is no whole number,
            // e.g. "12a" or "3/4".
            if (!w || i != text.size()) return was + " " + text + " ist keine ganze Zahl";
            if (*w < von || *w > bis) return AusserhalbText(was, text, *w, von, bis);
            // Writes back plain decimal, so CLI11 converts the normalised text: " 015 " becomes
            // "15" and "-0" becomes "0".
            text = std::to_string(*w);
            return {};
        },
        "", "Zahl");
}

CLI::Validator HexGroesse(const std::string& was) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::string ziffern;
            // Only spaces are dropped, wherever they stand: "1 5" reads as 15, while a tab or a
            // sign makes it no number.
            for (char c : text)
                if (c != ' ') ziffern += c;
            if (ziffern.empty() || !std::all_of(ziffern.begin(), ziffern.end(), IstZiffer))
                return was + " " + text + " ist keine Zahl";
            int64_t w = 0;
            // Clamped as in LiesGanzzahl, so a long digit string cannot overflow; here a value
            // that is too large gets the range message, never "zu groß".
            for (char c : ziffern) w = std::min<int64_t>(w * 10 + (c - '0'), Max32 + 2);
            if (w < MinHexGroesse || w > MaxHexGroesse)
                return was + " " + text + " liegt nicht in " +
                       Bereich(MinHexGroesse, MaxHexGroesse);
            text = std::to_string(w);
            return {};
        },
        "", "HexGroesse");
}

CLI::Validator Position(const std::string& was) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            size_t i = 0;
            std::optional<int64_t> x = LiesGanzzahl(text, i);
            std::optional<int64_t> y;
            // Y is read only when the slash comes right after X and its blanks, so " 3 / -4 " is
            // taken while "3 -4" is not.
            if (x && i < text.size() && text[i] == '/') {
                ++i;
                y = LiesGanzzahl(text, i);
            }
            if (!x || !y || i != text.size())
                return text + " ist keine Position (X/Y mit ganzen Zahlen)";
            // Each coordinate is checked on its own, X first: "99999999999/1" gives "Position
            // 99999999999/1: X ist zu groß". The text stays as typed.
            for (const auto& [name, w] : {std::pair{"X", *x}, std::pair{"Y", *y}})
                if (w < Min32 || w > Max32)
                    return was + " " + text + ": " + name +
                           (w > 0 ? " ist zu groß" : " ist zu klein");
            return {};
        },
        "", "Position");
}

CLI::Validator Bezeichnung(const std::string& was) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            // Every run of digits in the text is checked; all other characters are skipped, and
            // the text is left unchanged.
            for (size_t i = 0; i < text.size();) {
                if (!IstZiffer(text[i])) {
                    ++i;
                    continue;
                }
                size_t anfang = i;
                int64_t w = 0;
                for (; i < text.size() && IstZiffer(text[i]); ++i)
                    w = std::min<int64_t>(w * 10 + (text[i] - '0'), Max32 + 1);
                // A text that is a single number is named once ("Armee 9999999999 ist zu groß");
                // otherwise the offending run is named after the whole text.
                if (w > Max32 && anfang == 0 && i == text.size())
                    return was + " " + text + " ist zu groß";
                if (w > Max32)
                    return was + " " + text + ": " + text.substr(anfang, i - anfang) +
                           " ist zu groß";
            }
            return {};
        },
        "", "Bezeichnung");
}

std::string DeutscheHilfe::make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const {
    // Only commands have a parent, so a command gets its own page and the program gets the
    // overview; name and mode are not used.
    return app->get_parent() ? Befehl(*app) : Uebersicht(*app);
}

std::string DeutscheHilfe::Uebersicht(const CLI::App& app) const {
    std::string aus = "Aufruf: " + app.get_name() + " [-C VERZEICHNIS] BEFEHL [ARGUMENTE]\n\n";
    aus += "Befehle:\n";
    for (const auto& [name, text] : texte_.befehle) {
        // All forms but the last get lines of their own, and the last shares its line with the
        // description: for armeen, two form lines come first, then "armeen --route ID" beside the
        // description.
        for (size_t i = 0; i + 1 < text.formen.size(); ++i) aus += "  " + text.formen[i] + "\n";
        // A command with no forms is listed by its name.
        Spalten(aus, text.formen.empty() ? name : text.formen.back(), text.beschreibung);
    }
    aus += "\nOptionen:\n";
    // Options with an empty group are left out, matching CLI11's way of hiding them.
    for (const CLI::Option* o : app.get_options())
        if (!o->get_group().empty()) Spalten(aus, Anzeige(*o, true), Zeilen(o->get_description()));
    aus += "\nDie Hilfe eines Befehls: " + app.get_name() + " BEFEHL --help\n";
    return aus + "\n" + texte_.fuss;
}

std::string DeutscheHilfe::Befehl(const CLI::App& befehl) const {
    const std::string programm = befehl.get_parent()->get_name();
    // A command with no entry in the texts gets no usage lines, only its description and its
    // sections.
    const auto it = std::find_if(texte_.befehle.begin(), texte_.befehle.end(),
                                 [&](const auto& b) { return b.first == befehl.get_name(); });
    std::string aus;
    if (it != texte_.befehle.end()) {
        // A form that starts with a blank goes on the one before it.
        const std::string kopf = programm + " [-C VERZEICHNIS] ";
        for (size_t i = 0; i < it->second.formen.size(); ++i) {
            const std::string& form = it->second.formen[i];
            // For karte, "           [--armee ID]" loses its first blank and is indented by the
            // width of the program prefix, so it continues the form above it.
            const bool weiter = !form.empty() && form[0] == ' ';
            // "Aufruf: " and the eight blanks have the same width, so all forms line up.
            aus += std::string(i == 0 ? "Aufruf: " : "        ") +
                   (weiter ? std::string(kopf.size(), ' ') + form.substr(1) : kopf + form) + "\n";
        }
    }
    aus += "\n" + befehl.get_description() + "\n";
    std::string argumente, optionen;
    for (const CLI::Option* o : befehl.get_options()) {
        if (o->get_group().empty()) continue;
        // Positional arguments go under Argumente and the rest under Optionen; a section with no
        // entries is left out below.
        Spalten(o->get_positional() ? argumente : optionen, Anzeige(*o, true),
                Zeilen(o->get_description()));
    }
    if (!argumente.empty()) aus += "\nArgumente:\n" + argumente;
    if (!optionen.empty()) aus += "\nOptionen:\n" + optionen;
    return aus + "\n" + texte_.fuss;
}

std::string FehlerText(const CLI::App& app, const CLI::ParseError& e) {
    const std::string praefix = BefehlsPraefix(app);
    const std::string meldung = e.what();
    const std::vector<const CLI::Option*> os = Optionen(app);
    size_t laenge = 0;
    const CLI::Option* o = Genannt(meldung, os, laenge);

    // The message has the form "--woche: Woche 15 liegt nicht in 0..14"; skipping the name, the
    // colon and the blank leaves "armeen: Woche 15 liegt nicht in 0..14". The min guards a message
    // shorter than that.
    if (dynamic_cast<const CLI::ValidationError*>(&e) && o)
        // The checks above wrote the text; CLI11 put the option's name in front.
        return praefix + meldung.substr(std::min(meldung.size(), laenge + 2));
    if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        // Names the first required option without a value, looking at the command's options before
        // the program's: "feld: X/Y fehlt".
        for (const CLI::Option* r : os)
            if (r->get_required() && r->count() == 0) return praefix + Anzeige(*r, true) + " fehlt";
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&e)) {
        // Names the first pair of given options where one excludes the other, without their types.
        for (const CLI::Option* a : os)
            if (a->count() > 0)
                for (const CLI::Option* b : a->get_excludes())
                    if (b->count() > 0)
                        return praefix + Anzeige(*a, false) + " und " + Anzeige(*b, false) +
                               " passen nicht zusammen";
    }
    if (dynamic_cast<const CLI::RequiresError*>(&e)) {
        // Names a given option and the first option it needs that is missing: "armeen:
        // --alle-wochen geht nur mit --feld".
        for (const CLI::Option* a : os)
            if (a->count() > 0)
                for (const CLI::Option* b : a->get_needs())
                    if (b->count() == 0)
                        return praefix + Anzeige(*a, false) + " geht nur mit " + Anzeige(*b, false);
    }
    if ((dynamic_cast<const CLI::ArgumentMismatch*>(&e) ||
         dynamic_cast<const CLI::ConversionError*>(&e)) &&
        o) {
        // An option given twice takes its last value, so a mismatch is a value too few or, for a
        // flag, one too many.
        if (o->get_expected_max() == 0) return praefix + Anzeige(*o, false) + " nimmt keinen Wert";
        return praefix + Anzeige(*o, false) + " braucht einen Wert (" + o->get_type_name() + ")";
    }
    // Nothing above fits: no English text of the parser reaches the user.
    return praefix + "falscher Aufruf";
}

std::string Uebrige(const CLI::App& app) {
    // What stands before the command is left over in the program, the rest in the command.
    if (const std::vector<std::string> rest = app.remaining(); !rest.empty()) {
        const std::string& r = rest.front();
        // Leftovers of the program itself: a word that looks like an option is an unknown option,
        // and any other word named no command, e.g. "unbekannter Befehl armee".
        return (SiehtAusWieOption(r) ? "unbekannte Option " : "unbekannter Befehl ") + r;
    }
    const CLI::App& ort = Ort(app);
    // With no command chosen there are no command leftovers to look at.
    if (&ort == &app) return {};
    if (const std::vector<std::string> rest = ort.remaining(); !rest.empty()) {
        const std::string& r = rest.front();
        // Command leftovers carry the command prefix, e.g. "feld: überzähliges Argument 4/5".
        return BefehlsPraefix(app) +
               (SiehtAusWieOption(r) ? "unbekannte Option " : "überzähliges Argument ") + r;
    }
    return {};
}

std::string BefehlsPraefix(const CLI::App& app) {
    const CLI::App& ort = Ort(app);
    // E.g. "feld: " after "feld 3/4"; empty when no command was parsed.
    return &ort == &app ? std::string() : ort.get_name() + ": ";
}

} // namespace aufruf
