// The floor of the program start: a Qt program that shows one window and paints one line of
// text, with the same libraries loaded as the real program. It prints "KARTE_GEZEIGT <ns>" (the
// system clock) after its first paint, as the real program does with VELMHELP_STARTMESSUNG, and
// ends; bench/laufen.sh times both from the process start.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {
class Fenster : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawText(10, 20, QStringLiteral("Velmoria"));
        if (gemeldet_) return;
        gemeldet_ = true;
        QTimer::singleShot(0, this, [] {
            timespec t{};
            ::clock_gettime(CLOCK_REALTIME, &t);
            std::printf("KARTE_GEZEIGT %lld\n",
                        static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

private:
    bool gemeldet_ = false;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Fenster f;
    f.resize(800, 600);
    f.show();
    return QApplication::exec();
}
