// How the program takes its memory from the system.
#pragma once

// Lets the heap grow in large steps that the system backs with huge pages (2 MB) where it offers
// them. A start-up touches tens of megabytes for the first time (the world's registers, the
// pictures of the windows), and every first touch of a 4 KB page is a page fault: on a virtual
// machine one costs about 10 microseconds, so the faults of a large world's start took longer
// than loading its files. Call it once, first thing in main(); nothing else changes, and where
// the system or the allocator has no use for it, it does nothing.
void HeapMitGrossenSeiten();
