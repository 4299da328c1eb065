// The working folder is used by one program at a time: the windows, or a command-line command
// that writes. The lock is the file VelmHelp.lck, held with flock while the lock object lives; the
// system releases it when the process ends, however it ends.
#pragma once

#include <string>

extern const char* const SperrDatei; // "VelmHelp.lck"

class OrdnerSperre {
public:
    OrdnerSperre() = default;
    ~OrdnerSperre();
    OrdnerSperre(const OrdnerSperre&) = delete;
    OrdnerSperre& operator=(const OrdnerSperre&) = delete;

    // Takes the lock of the current working directory. False when another process holds it or
    // the lock file cannot be made; Meldung() then says which (in the Windows code page).
    [[nodiscard]] bool Nehmen();
    bool Gehalten() const { return fd_ >= 0; }
    const std::string& Meldung() const { return meldung_; }
    // After a failed Nehmen: the folder can still be read, only this program may not write into
    // it: another process holds the lock, or the folder denies writing (no right, a read-only
    // file system). Any other failure (a link or folder under the lock's name) is no such case.
    bool NurLesbar() const { return nurLesbar_; }
    // After a failed Nehmen: another process holds the lock.
    bool Besetzt() const { return besetzt_; }

private:
    int fd_ = -1;
    std::string meldung_;
    bool nurLesbar_ = false;
    bool besetzt_ = false;
};
