#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/LruCache.h"

namespace engine {
namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Names = LruCache<std::string, int, NameHash, std::equal_to<>>;

TEST(LruCache, KeepsItsBudgetAndForgetsTheLeastRecentlyUsedFirst) {
    Names cache(3);
    cache.Put("a", 1);
    cache.Put("b", 2);
    cache.Put("c", 3);
    ASSERT_NE(cache.Find(std::string_view("a")), nullptr);  // "b" is now the oldest
    cache.Put("d", 4);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.Find(std::string_view("b")), nullptr);
    EXPECT_EQ(*cache.Find(std::string_view("a")), 1);
    EXPECT_EQ(*cache.Find(std::string_view("c")), 3);
    EXPECT_EQ(*cache.Find(std::string_view("d")), 4);

    // A key put again is replaced and made the newest, not added twice.
    cache.Put("a", 10);  // "c" is now the oldest
    EXPECT_EQ(cache.size(), 3u);
    cache.SetBudget(2);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Find(std::string_view("c")), nullptr);
    EXPECT_EQ(*cache.Find(std::string_view("a")), 10);
    EXPECT_EQ(*cache.Find(std::string_view("d")), 4);

    cache.SetBudget(0);  // never below one: what was just put is always found
    EXPECT_EQ(cache.Put("e", 5), 5);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.Find(std::string_view("e")), 5);
}

TEST(LruCache, ForgetsWhatWasNotUsedForSomeTicksOfItsClock) {
    Names cache(10);
    cache.Put("stale", 1);
    cache.Put("found", 2);
    cache.Tick();
    cache.Put("fresh", 3);
    cache.Tick();
    ASSERT_NE(cache.Find(std::string_view("found")), nullptr);
    cache.ForgetUnusedFor(1);
    EXPECT_EQ(cache.Find(std::string_view("stale")), nullptr) << "put two ticks ago";
    EXPECT_NE(cache.Find(std::string_view("fresh")), nullptr) << "put one tick ago";
    EXPECT_NE(cache.Find(std::string_view("found")), nullptr) << "found this tick";
    for (int i = 0; i < 5; ++i) cache.Tick();
    cache.ForgetUnusedFor(4);
    EXPECT_EQ(cache.size(), 0u);
    cache.ForgetUnusedFor(0);  // empty: nothing to do
    EXPECT_EQ(cache.Put("again", 4), 4);
}

}  // namespace
}  // namespace engine
