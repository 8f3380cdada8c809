#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeapTrimmer.h"

namespace engine {
namespace {

// What this process holds in anonymous pages, in KiB, where the system says (Linux).
long AnonymousKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kib = -1;
    while (status >> key) {
        if (key == "RssAnon:") {
            status >> kib;
            break;
        }
    }
    return kib;
}

TEST(HeapTrimmer, MemoryFreedBetweenScenesGoesBackAtTheNextLook) {
    HeapTrimmer trimmer;
    for (int frame = 0; frame < HeapTrimmer::kFramesBetweenLooks; ++frame) trimmer.OnDraw();
    const std::size_t freeBefore = HeapTrimmer::FreeBytes();
    // Pieces too small to be mapped on their own, freed below one kept after them, so that the
    // heap cannot shrink by its top by itself: what a closed advert card leaves behind.
    constexpr std::size_t kPiece = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> pieces;
    for (int i = 0; i < 256; ++i) {
        pieces.emplace_back(new char[kPiece]);
        std::memset(pieces.back().get(), 1, kPiece);
    }
    const auto kept = std::make_unique<char[]>(64);
    pieces.clear();
    if (AnonymousKiB() < 0 || HeapTrimmer::FreeBytes() < freeBefore + (8u << 20)) {
        GTEST_SKIP() << "the heap is not the C library's (a sanitizer's), or it cannot say";
    }
    const long before = AnonymousKiB();
    for (int frame = 1; frame < HeapTrimmer::kFramesBetweenLooks; ++frame) trimmer.OnDraw();
    EXPECT_GT(AnonymousKiB(), before - 8 * 1024) << "not before the next look";
    trimmer.OnDraw();
    EXPECT_LT(AnonymousKiB(), before - 8 * 1024);
}

TEST(HeapTrimmer, LargeBlocksGoBackTheMomentTheyAreFreed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's heap is not the C library's";
#endif
    HeapTrimmer::GiveLargeBlocksTheirOwnPages();
    // A frame-sized picture comes and goes first, as at every start.
    {
        const auto frame = std::make_unique<char[]>(8u << 20);
        std::memset(frame.get(), 1, 8u << 20);
    }
    // Then a card opens: large scratch blocks, with small pieces made between them that stay.
    constexpr std::size_t kScratch = 2u << 20;
    std::vector<std::unique_ptr<char[]>> scratch, small;
    for (int i = 0; i < 6; ++i) {
        scratch.emplace_back(new char[kScratch]);
        std::memset(scratch.back().get(), 1, kScratch);
        small.emplace_back(new char[64]);
    }
    const long before = AnonymousKiB();
    if (before < 0) GTEST_SKIP() << "the system does not say what this process holds";
    scratch.clear();
    EXPECT_LT(AnonymousKiB(), before - 8 * 1024);
}

}  // namespace
}  // namespace engine
