// The end requests of the system (SIGTERM, SIGINT, SIGHUP) reach the program as an event of its
// message loop: the signal handler only writes the signal's number into a pipe, and the loop reads
// it when the work under way (a save, an evaluation) has come back to it.
#pragma once

#include <QObject>

class QSocketNotifier;

class SignalWache : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (one watch at a time in a process); the old handlers come back when
    // the watch goes.
    explicit SignalWache(QObject* eltern = nullptr);
    ~SignalWache() override;
    SignalWache(const SignalWache&) = delete;
    SignalWache& operator=(const SignalWache&) = delete;

    // Ends the process as the signal would have without a handler (its default action), so that
    // whoever started the program sees the usual status of an end by that signal.
    [[noreturn]] static void EndeDurchSignal(int signal);

signals:
    // A signal arrived; emitted from the message loop, never from the handler.
    void signalEmpfangen(int signal);

private:
    void Lesen();
    QSocketNotifier* melder_ = nullptr;
};
