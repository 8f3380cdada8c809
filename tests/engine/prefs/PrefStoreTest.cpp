/*
 * Puts the in-memory store and the SQLite store through the same checks, so that code written
 * against PrefStore can use either. Each StoreKind brings a function that opens a store for the
 * test's folder, and its reopens flag adds a second look after closing and opening again. Separate
 * tests cover the folders the file store creates and the Prefs facade, whose current store is
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PrefStore;
using namespace std::string_literals;

// Every store must behave the same; the file store must also keep it all across a reopen.
struct StoreKind {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // False for the memory store, since a newly opened one has nothing to remember.
    bool reopens;
    std::function<std::unique_ptr<PrefStore>(const std::filesystem::path& dir)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoreKind. Without it a failing test would print the parameter as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class PrefStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    // Every call within a test uses the same folder, so a second file store finds what the first
    // one wrote.
    std::unique_ptr<PrefStore> Open() { return GetParam().open(dir_.path()); }
    velkarn::test::TempDir dir_;
};

TEST_P(PrefStoreTest, RoundTripsOverwritesAndDefaults) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coin", -7), -7);
    EXPECT_EQ(store->GetString("CurrentSkin", "Red"), "Red");
    EXPECT_FALSE(store->HasKey("Coin"));

    store->SetInt("Coin", 150);
    store->SetInt("Coin", 250);
    // The two ends of the int range would show a value narrowed or changed in sign on its way
    // through the store.
    store->SetInt("Low", INT_MIN);
    store->SetInt("High", INT_MAX);
    store->SetString("CurrentSkin", "Blue");
    EXPECT_EQ(store->GetInt("Coin", 0), 250);
    EXPECT_EQ(store->GetInt("Low", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("High", 0), INT_MAX);
    EXPECT_EQ(store->GetString("CurrentSkin", "Red"), "Blue");
    EXPECT_TRUE(store->HasKey("Coin"));

    store->DeleteKey("Coin");
    // Deleting a key that was never set must do nothing; High is read below to show that other
    // keys stay.
    store->DeleteKey("NeverSet");
    EXPECT_FALSE(store->HasKey("Coin"));
    EXPECT_EQ(store->GetInt("Coin", 3), 3);
    EXPECT_EQ(store->GetInt("High", 0), INT_MAX);

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("High"));
    EXPECT_EQ(store->GetString("CurrentSkin", "Red"), "Red");
    store->SetInt("Coin", 1);
    EXPECT_EQ(store->GetInt("Coin", 0), 1);
}

TEST_P(PrefStoreTest, IntsAndTextsAreSeparateKinds) {
    auto store = Open();
    store->SetString("Number", "42");
    store->SetInt("Count", 5);
    // The text "42" is not converted to a number: asking for the wrong kind gives the default,
    // just as a missing key does.
    EXPECT_EQ(store->GetInt("Number", -1), -1);
    EXPECT_EQ(store->GetString("Count", "none"), "none");
    EXPECT_TRUE(store->HasKey("Number"));
    EXPECT_TRUE(store->HasKey("Count"));

    // A write of the other kind replaces the key's kind as well as its value.
    store->SetInt("Number", 42);
    EXPECT_EQ(store->GetInt("Number", -1), 42);
    EXPECT_EQ(store->GetString("Number", "none"), "none");
}

TEST_P(PrefStoreTest, ABatchLandsWholeWithItsLastWordPerKey) {
    auto store = Open();
    store->SetInt("Coin", 500);
    store->SetInt("UnlockedHat3", 0);
    store->SetString("Old", "gone soon");
    // Changes count in the order they were added: Coin goes 500, 450, 400 and ends at 400, while
    // PickedHat is set and then deleted, so it never appears.
    EXPECT_TRUE(store->Commit(engine::PrefChanges()
                                  .SetInt("Coin", 450)
                                  .SetInt("Coin", 400)
                                  .SetInt("UnlockedHat3", 1)
                                  .SetString("PickedHat", "changed below")
                                  .DeleteKey("PickedHat")
                                  .DeleteKey("Old")));
    auto check = [](PrefStore& s) {
        EXPECT_EQ(s.GetInt("Coin", 0), 400);
        EXPECT_EQ(s.GetInt("UnlockedHat3", 0), 1);
        EXPECT_FALSE(s.HasKey("PickedHat"));
        EXPECT_FALSE(s.HasKey("Old"));
    };
    check(*store);
    if (GetParam().reopens) {
        // Closes the old store first. With the assignment alone, the new one would be opened while
        // the old one still held the file.
        store.reset();
        store = Open();
        check(*store);
    }

    // Deleting everything forgets what the batch set before it, not what it sets after.
    store->Commit(engine::PrefChanges().SetInt("Before", 1).DeleteAll().SetInt("After", 2));
    // Coin was stored by an earlier commit and Before by this one; DeleteAll removes both.
    EXPECT_FALSE(store->HasKey("Coin"));
    EXPECT_FALSE(store->HasKey("Before"));
    EXPECT_EQ(store->GetInt("After", 0), 2);
}

TEST_P(PrefStoreTest, OddKeysAndValuesAreStoredAsTheyAre) {
    // Each text serves as a key and as a value. They would show up SQL built by joining strings,
    // placeholders read inside data, bytes changed in non-English text, and lengths cut short. The
    // s suffix matters for the embedded nul: a plain literal would end there.
    const std::string cases[] = {
        "",
        "it's \"quoted\"",
        "'); DROP TABLE prefs; --",
        "?1 %s %d \\ ",
        "Việt Nam — Türkiye — 日本 🇻🇳",
        "embedded\0nul"s,
        std::string(100000, 'x'),
    };
    auto store = Open();
    // A default-made view carries no pointer at all; it is still an empty text.
    store->SetInt(std::string_view{}, 3);
    store->SetString("Blank", std::string_view{});
    EXPECT_EQ(store->GetInt("", 0), 3);
    // The default differs from the empty text, so a blank value that was stored is told apart from
    // one that was lost.
    EXPECT_EQ(store->GetString("Blank", "missing"), "");
    for (const std::string& text : cases) {
        // For the empty text this also turns the key that held the int 3 into a text.
        store->SetString(text, text);
        // The prefix keeps the number from replacing the text, since a key holds one kind at a
        // time. Sizes are in bytes and include the nul, so "embedded\0nul" gives 8 + 1 + 3 = 12.
        store->SetInt("int:" + text, static_cast<int>(text.size()));
    }
    store->SetInt("Sentinel", 9);
    auto check = [&](PrefStore& s) {
        for (const std::string& text : cases) {
            // Cut to 40 bytes so that a failure does not print the text of 100000 characters.
            SCOPED_TRACE(text.substr(0, 40));
            EXPECT_TRUE(s.HasKey(text));
            EXPECT_EQ(s.GetString(text, "missing"), text);
            EXPECT_EQ(s.GetInt("int:" + text, -1), static_cast<int>(text.size()));
        }
        EXPECT_EQ(s.GetInt("Sentinel", 0), 9);
        // A key cut off at its nul would be found under this name.
        EXPECT_FALSE(s.HasKey("embedded"));
    };
    check(*store);
    if (GetParam().reopens) {
        store.reset();
        // The temporary store lives until the end of the full statement, so it is still open while
        // check runs.
        check(*Open());
    }
}

// The last argument names the tests, for example
// Stores/PrefStoreTest.IntsAndTextsAreSeparateKinds/Sqlite.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreTest,
    testing::Values(StoreKind{"Memory", false,
                              [](const std::filesystem::path&) {
                                  return std::make_unique<engine::MemoryPrefStore>();
                              }},
                    StoreKind{"Sqlite", true,
                              [](const std::filesystem::path& dir) {
                                  return std::make_unique<engine::SqlitePrefStore>(dir /
                                                                                   "prefs.sqlite");
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

TEST(SqlitePrefStoreTest, CreatesMissingFoldersAndKeepsValuesAcrossRuns) {
    velkarn::test::TempDir dir;
    const auto file = dir.path() / "not" / "yet" / "prefs.sqlite";
    {
        engine::SqlitePrefStore store(file);
        EXPECT_TRUE(store.persistent());
        store.SetInt("Coin", 120);
        store.SetString("CurrentCharName", "Linh");
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    engine::SqlitePrefStore again(file);
    EXPECT_EQ(again.GetInt("Coin", 0), 120);
    EXPECT_EQ(again.GetString("CurrentCharName", ""), "Linh");
}

TEST(PrefsTest, FacadeFallsBackToMemoryAndFollowsTheCurrentStore) {
    engine::Prefs::Use(nullptr);
    engine::Prefs::SetInt("Sound", 0);
    EXPECT_EQ(engine::Prefs::GetInt("Sound", 1), 0);

    velkarn::test::TempDir dir;
    engine::Prefs::Use(std::make_unique<engine::SqlitePrefStore>(dir.path() / "prefs.sqlite"));
    // Returns the default and not the 0 set above: switching stores does not copy values across.
    EXPECT_EQ(engine::Prefs::GetInt("Sound", 1), 1);
    engine::Prefs::SetString("LastSpin", "2026-12-23 09:15:00");
    EXPECT_TRUE(engine::Prefs::HasKey("LastSpin"));
    engine::Prefs::DeleteKey("LastSpin");
    EXPECT_EQ(engine::Prefs::GetString("LastSpin", ""), "");
    engine::Prefs::SetInt("Coin", 5);
    engine::Prefs::DeleteAll();
    EXPECT_FALSE(engine::Prefs::HasKey("Coin"));

    // Closing the file store hands over to a fresh in-memory one.
    engine::Prefs::Use(nullptr);
    // The cast gives null unless the current store really is a MemoryPrefStore.
    EXPECT_NE(dynamic_cast<engine::MemoryPrefStore*>(&engine::Prefs::Current()), nullptr);
    // Sound was set in the first memory store, so its absence shows that this one is new.
    EXPECT_FALSE(engine::Prefs::HasKey("Sound"));
}

}  // namespace
