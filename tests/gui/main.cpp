// The window tests run headless: Qt's offscreen platform unless another one is asked for. Only
// listing the tests (as ctest does to learn their names) never needs a display, whatever is asked.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// The child process of the signal test (SignalTest.cpp).
int SignalKind(const char* ordner);

int main(int argc, char** argv) {
    bool nurListe = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) nurListe = true;
    if (nurListe || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const char* ordner = std::getenv("VELMHELP_SIGNAL_KIND"); ordner && *ordner)
        return SignalKind(ordner);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
