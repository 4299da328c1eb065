// How the program takes its memory from the system.
#include "tools/Hauptspeicher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

void HeapMitGrossenSeiten() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE) && defined(M_TOP_PAD)
    // The heap grows by this much beyond each request, and gives back memory only when that
    // much lies free at its top: so it grows seldom, and the huge pages stay.
    constexpr size_t Vorrat = size_t(64) << 20;
    constexpr uintptr_t Seite = uintptr_t(2) << 20;
    mallopt(M_TOP_PAD, static_cast<int>(Vorrat));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * Vorrat));
    // Requests from the heap (each below the size that is mapped on its own) until the heap
    // grows, by the new step; the part of the new room that whole huge pages cover is marked for
    // them. Memory is still taken only where it is touched (in huge pages there).
    const auto vorher = reinterpret_cast<uintptr_t>(sbrk(0));
    constexpr int MaxAnstoesse = 64;
    void* anstoesse[MaxAnstoesse];
    int n = 0;
    while (n < MaxAnstoesse && reinterpret_cast<uintptr_t>(sbrk(0)) == vorher)
        if (!(anstoesse[n++] = std::malloc(60000))) break;
    const auto nachher = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t von = (vorher + Seite - 1) & ~(Seite - 1), bis = nachher & ~(Seite - 1);
    if (bis > von) madvise(reinterpret_cast<void*>(von), bis - von, MADV_HUGEPAGE);
    for (int i = 0; i < n; ++i) std::free(anstoesse[i]);
#endif
}
