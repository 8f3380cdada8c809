/*
 * Opens SqlitePrefStore on files it cannot simply use: damaged ones, databases of another program
 * and one locked by another connection. A damaged or foreign file must be renamed with a time
 * stamp and replaced by an empty store, with one error logged; a locked file must stay in place
 * and receive the changes once it is free. The clock is fixed so that the new name is known
 * beforehand, and an ErrorLog counts only while it exists, so it is made before the store under
 * test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

void MakeForeignDatabase(const fs::path& file, const char* version) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (who TEXT, points INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, (std::string("PRAGMA user_version = ") + version).c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

// A real store with enough values to span several pages, cut short.
void MakeTruncatedStore(const fs::path& file) {
    {
        // The inner block closes the store before the file is measured and cut. The values alone
        // are 300 * 200 = 60000 bytes, so half the file cannot hold them.
        engine::SqlitePrefStore store(file);
        for (int i = 0; i < 300; ++i)
            store.SetString("Key" + std::to_string(i), std::string(200, 'v'));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

// The subscription holds a pointer to this object, so it has to end in the destructor, before the
// list of errors goes away.
struct ErrorLog {
    ErrorLog() {
        engine::Log::SetEchoToStderr(false);
        token = engine::Log::Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) errors.push_back(text);
            });
    }
    ~ErrorLog() {
        engine::Log::Unsubscribe(token);
        engine::Log::SetEchoToStderr(true);
    }
    int token;
    std::vector<std::string> errors;
};

class PrefDamageTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Clock::Set(engine::DateTime::FromCivil(2026, 12, 23, 9, 15, 0));
    }
    // The clock is shared by the process, so a fixed time left behind would reach later tests.
    void TearDown() override { engine::Clock::UseSystemTime(); }

    velkarn::test::TempDir dir_;
    // Members are initialised in the order they are declared, so dir_ has to stay above the two
    // paths built from it.
    fs::path file_ = dir_.path() / "prefs.sqlite";
    fs::path aside_ = dir_.path() / "prefs.sqlite.damaged-20261223-091500";
};

TEST_F(PrefDamageTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x5a') + "not a database"); }},
        {"truncated header", [](const fs::path& f) { WriteBytes(f, "SQLite format 3"); }},
        {"truncated store", MakeTruncatedStore},
        {"another program's database", [](const fs::path& f) { MakeForeignDatabase(f, "0"); }},
        {"our version number without our table",
         [](const fs::path& f) { MakeForeignDatabase(f, "1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder: the clock stands still, so a file moved aside by the
        // case before would already hold the expected name.
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        c.damage(file_);
        // Taken before the store opens, because afterwards file_ is the new store and the damaged
        // bytes are found under aside_.
        const auto damagedSize = fs::file_size(file_);

        ErrorLog log;
        {
            engine::SqlitePrefStore store(file_);
            EXPECT_TRUE(store.persistent());
            // The truncated store was written with Key1, so this shows that the new store starts
            // empty.
            EXPECT_FALSE(store.HasKey("Key1"));
            store.SetInt("Coin", 30);
        }
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(file_.string()), std::string::npos) << log.errors[0];
        ASSERT_TRUE(fs::exists(aside_));
        EXPECT_EQ(fs::file_size(aside_), damagedSize);

        engine::SqlitePrefStore reopened(file_);
        EXPECT_EQ(reopened.GetInt("Coin", 0), 30);
        // Still one error: the reopened file is a sound store and gives no reason for another.
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST_F(PrefDamageTest, ASecondDamageInTheSameSecondKeepsTheFirstEvidence) {
    ErrorLog log;
    WriteBytes(file_, "first broken file, long enough to be no database at all........");
    engine::SqlitePrefStore(file_).SetInt("Coin", 1);
    // Companion files left by the first store must not be paired with the broken file written
    // next.
    fs::remove(file_.string() + "-wal");
    fs::remove(file_.string() + "-shm");
    WriteBytes(file_, "second broken file, long enough to be no database at all.......");
    { engine::SqlitePrefStore store(file_); }

    std::ifstream first(aside_);
    // Both moves happen at the same fixed second, so the second file gets a suffix and does not
    // replace the first.
    std::ifstream second(aside_.string() + "-2");
    std::string firstText, secondText;
    std::getline(first, firstText);
    std::getline(second, secondText);
    EXPECT_EQ(firstText.rfind("first", 0), 0u);
    EXPECT_EQ(secondText.rfind("second", 0), 0u);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(PrefDamageTest, AFileHeldByAnotherProgramIsReadAndSavedOnceItIsFree) {
    {
        engine::SqlitePrefStore store(file_);
        store.SetInt("Coin", 500);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, and the exclusive locking mode keeps it beyond
    // COMMIT until the connection is closed.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    ErrorLog log;
    {
        engine::SqlitePrefStore store(file_);
        EXPECT_EQ(store.GetInt("Coin", 0), 500);
        // A refused save still changes the value in memory, so 500 becomes 510 and then 520 while
        // the file holds 500.
        EXPECT_FALSE(store.SetInt("Coin", 510));
        EXPECT_FALSE(store.SetInt("Coin", 520));
        EXPECT_EQ(store.GetInt("Coin", 0), 520);
        EXPECT_EQ(log.errors.size(), 2u) << "one line at start, one for the failing saves";

        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // The first save that succeeds also carries the waiting Coin value, which is why the next
        // store reads 520.
        EXPECT_TRUE(store.SetInt("Sound", 0));
        EXPECT_FALSE(store.unsaved());
    }
    EXPECT_FALSE(fs::exists(aside_));
    engine::SqlitePrefStore next(file_);
    EXPECT_EQ(next.GetInt("Coin", 0), 520);
    // The default of 1 tells a stored 0 from a missing key.
    EXPECT_EQ(next.GetInt("Sound", 1), 0);
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
