// The lock of the working folder.
#include "tools/OrdnerSperre.h"

#include "tools/Schreibsatz.h"
#include "tools/StringTool.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const SperrDatei = "VelmHelp.lck";

namespace {
// Why the lock file could not be made or locked, in words.
std::string SperrGrund(int nr) {
    switch (nr) {
    case ELOOP:
        return W("sie ist eine symbolische Verknüpfung");
    case EISDIR:
        return "an ihrer Stelle steht ein Ordner";
    case ENOLCK:
        return "das Dateisystem kann keine Sperren setzen";
    case EINTR:
        return "der Versuch wurde unterbrochen";
    default:
        return FehlerGrund(nr);
    }
}
} // namespace

OrdnerSperre::~OrdnerSperre() {
    if (fd_ >= 0) ::close(fd_);
}

bool OrdnerSperre::Nehmen() {
    if (fd_ >= 0) return true;
    meldung_.clear();
    nurLesbar_ = besetzt_ = false;
    // A folder that denies writing may still hold a writable lock file from earlier days: the
    // folder's own right decides (for root every folder but one on a read-only medium is
    // writable, and rightly so).
    if (::access(".", W_OK | X_OK) != 0) {
        const int nr = errno;
        if (nr == EACCES || nr == EROFS || nr == EPERM) {
            meldung_ =
                W("FEHLER: Der Ordner lässt sich nicht beschreiben: ") + SperrGrund(nr) + ".";
            nurLesbar_ = true;
            return false;
        }
    }
    // O_NOFOLLOW: a link planted under the name must not make the program write elsewhere.
    const int fd = ::open(SperrDatei, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int nr = errno;
        meldung_ = W("FEHLER: Die Sperrdatei ") + SperrDatei + W(" lässt sich nicht anlegen: ") +
                   SperrGrund(nr) + ".";
        nurLesbar_ = nr == EACCES || nr == EROFS || nr == EPERM;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        meldung_ = W("FEHLER: ") + SperrDatei + W(" ist keine gewöhnliche Datei.");
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int nr = errno;
        // The holder wrote its process number into the file.
        char puffer[32] = {};
        const ssize_t n = ::pread(fd, puffer, sizeof puffer - 1, 0);
        ::close(fd);
        std::string wer;
        for (ssize_t i = 0; i < n && puffer[i] >= '0' && puffer[i] <= '9'; ++i) wer += puffer[i];
        besetzt_ = nurLesbar_ = nr == EWOULDBLOCK;
        if (nr == EWOULDBLOCK)
            meldung_ = wer.empty() ? W("Diese Welt wird schon von einem anderen Programm benutzt.")
                                   : W("Diese Welt wird schon benutzt (von Prozess ") + wer +
                                         W("). Es wird nichts geschrieben.");
        else
            meldung_ = W("FEHLER: Die Sperrdatei ") + SperrDatei +
                       W(" lässt sich nicht sperren: ") + SperrGrund(nr) + ".";
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)n; // the process number is only a hint for the message of a second program
    }
    fd_ = fd;
    return true;
}
