// Tests of how the program takes its memory from the system.
#include "tools/Hauptspeicher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The heap's areas as the system lists them: whether one of them is marked for huge pages, and
// how large the largest marked one is.
size_t GroessterHeapTeilMitGrossenSeiten() {
    std::ifstream smaps("/proc/self/smaps");
    std::string zeile;
    bool heap = false;
    size_t groesse = 0, groesster = 0;
    while (std::getline(smaps, zeile)) {
        // A line that starts an area: "von-bis rechte ... [name]".
        const size_t strich = zeile.find('-');
        if (strich != std::string::npos && strich > 0 &&
            zeile.find_first_not_of("0123456789abcdef") == strich) {
            heap = zeile.size() >= 6 && zeile.compare(zeile.size() - 6, 6, "[heap]") == 0;
            const unsigned long long von = std::stoull(zeile.substr(0, strich), nullptr, 16);
            const unsigned long long bis = std::stoull(zeile.substr(strich + 1), nullptr, 16);
            groesse = static_cast<size_t>(bis - von);
        } else if (heap && zeile.rfind("VmFlags:", 0) == 0 &&
                   (zeile + " ").find(" hg ") != std::string::npos) {
            groesster = std::max(groesster, groesse);
        }
    }
    return groesster;
}

// Without the mark the heap's new room is taken in 4 KB pages, each first touch a page fault.
TEST(Hauptspeicher, DerHeapWaechstInGrossenSeiten) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator takes no memory from the heap";
#endif
    std::ifstream thp("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modus;
    std::getline(thp, modus);
    if (modus.empty() || modus.find("[never]") != std::string::npos)
        GTEST_SKIP() << "the system offers no huge pages";
    HeapMitGrossenSeiten();
    EXPECT_GE(GroessterHeapTeilMitGrossenSeiten(), size_t(32) << 20);
}

} // namespace
