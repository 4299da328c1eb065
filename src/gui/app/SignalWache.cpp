// The end requests of the system reach the program as an event of its message loop.
#include "app/SignalWache.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The pipe is the one thing the handler touches: a write(2) of one byte is safe in a handler.
// It is process-wide because a signal handler can reach nothing else.
int leseEnde = -1, schreibEnde = -1;
constexpr std::array<int, 3> Signale = {SIGTERM, SIGINT, SIGHUP};
struct sigaction vorher[Signale.size()];

extern "C" void SignalHandler(int signal) {
    const int alt = errno;
    const unsigned char nr = static_cast<unsigned char>(signal);
    // A full pipe drops the byte: the loop has enough to read already.
    [[maybe_unused]] const ssize_t n = ::write(schreibEnde, &nr, 1);
    errno = alt;
}
} // namespace

SignalWache::SignalWache(QObject* eltern) : QObject(eltern) {
    int fd[2];
    if (leseEnde >= 0 || ::pipe2(fd, O_CLOEXEC | O_NONBLOCK) != 0) return;
    leseEnde = fd[0];
    schreibEnde = fd[1];
    melder_ = new QSocketNotifier(leseEnde, QSocketNotifier::Read, this);
    connect(melder_, &QSocketNotifier::activated, this, [this] { Lesen(); });
    struct sigaction sa {};
    sa.sa_handler = SignalHandler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART; // the program's own system calls go on as if nothing happened
    for (size_t i = 0; i < Signale.size(); ++i) ::sigaction(Signale[i], &sa, &vorher[i]);
}

SignalWache::~SignalWache() {
    if (!melder_) return;
    for (size_t i = 0; i < Signale.size(); ++i) ::sigaction(Signale[i], &vorher[i], nullptr);
    delete melder_;
    ::close(leseEnde);
    ::close(schreibEnde);
    leseEnde = schreibEnde = -1;
}

void SignalWache::Lesen() {
    unsigned char nr = 0;
    for (;;) {
        const ssize_t n = ::read(leseEnde, &nr, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n != 1) return;
        emit signalEmpfangen(nr);
    }
}

void SignalWache::EndeDurchSignal(int signal) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    ::sigaction(signal, &sa, nullptr);
    sigset_t menge;
    sigemptyset(&menge);
    sigaddset(&menge, signal);
    ::sigprocmask(SIG_UNBLOCK, &menge, nullptr);
    ::raise(signal);
    // A signal whose default is not to end (none of the three) ends the program all the same.
    ::_exit(128 + signal);
}
