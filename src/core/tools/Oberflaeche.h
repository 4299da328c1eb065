// The one door through which the core reaches the user: message boxes, questions, progress,
// redraws.
#pragma once

#include <string>
#include <vector>

// Texts handed through this interface are in the Windows code page 1252.
class Oberflaeche {
public:
    virtual ~Oberflaeche() = default;
    // An information or error box; returns when the user has closed it.
    virtual void Meldung(const std::string& text) = 0;
    // A Yes/No question; true for Yes. neinVorgabe: No is the default button (a question before
    // something that cannot be taken back lightly).
    virtual bool FrageJaNein(const std::string& text, bool neinVorgabe = false) = 0;
    // A line for the log window (which shows itself when the first line arrives).
    virtual void LogZeile(const std::string&) {}
    // The log was closed: the log window hides itself.
    virtual void LogFensterVerbergen() {}
    // Progress of an evaluation 0..100; the toolkit may process pending events here.
    virtual void Fortschritt(int /*prozent*/) {}
    virtual void AuswertungBeginnt() {}
    virtual void AuswertungEndet() {}
    virtual void KarteNeuZeichnen() {}
    virtual void ArmeenAnzeigen(bool /*an*/) {}
    virtual void SetzeWoche(int /*woche*/) {}
    // Pixel width of a text as a list box draws it.
    virtual int TextBreite(const std::string& text) { return static_cast<int>(text.size()) * 7; }
};

// Without a window: messages go to stderr (as UTF-8) and into a list that tests read;
// questions get a fixed answer.
class KonsolenOberflaeche : public Oberflaeche {
public:
    bool stumm = false; // true: nothing is printed, only collected
    bool antwort = true;
    std::vector<std::string> meldungen;
    std::vector<std::string> fragen;
    std::vector<std::string> logZeilen;
    int logFensterVerborgen = 0;

    void Meldung(const std::string& text) override;
    bool FrageJaNein(const std::string& text, bool neinVorgabe = false) override;
    std::vector<bool> fragenMitNeinVorgabe; // for each question: was No the default?
    void LogZeile(const std::string& zeile) override { logZeilen.push_back(zeile); }
    void LogFensterVerbergen() override { ++logFensterVerborgen; }
};
