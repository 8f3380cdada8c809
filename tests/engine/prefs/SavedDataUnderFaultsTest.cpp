/*
 * Brings on faults around a good save file, namely a full disk, a read-only file or folder and a
 * higher version number, and checks that no saved data is lost. SetUp saves a known state, then
 * the test opens the store under the fault, usually in a forked child because limits and dropped
 * rights belong to a process. The child checks what the running game sees in memory; the parent
 * then looks at what is on disk. The file must not be moved aside as damaged in any of these
 * cases.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs body in a child process, so that a file-size limit or a dropped privilege ends with it;
// the child's failed expectations are printed there and make the parent's check fail.
void RunInChild(const std::function<void()>& body) {
    // The child works on a copy of the parent's memory, so only its files and its exit status come
    // back. Variables changed in body keep their old values in the parent.
    pid_t pid = fork();
    if (pid == 0) {
        body();
        // Leaves without running destructors of the parent's stack frames, so the copied fixture
        // does not clean up the folder the parent still needs. An ASSERT only returns from body,
        // but HasFailure still sees it.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
}

// With no room for one more byte every write fails, as on a disk with no space left. The
// limit is per process and lifted again when space "comes back".
class FullDisk {
public:
    FullDisk() {
        // Writing past the limit raises this signal, which ends the process by default. Once it is
        // ignored, the write fails with an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit none = saved_;
        // Only the soft limit drops. The hard limit stays, so a process without special rights can
        // raise the soft one again.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // Restoring twice does no harm, because both calls set the same saved limits.
    ~FullDisk() { SpaceComesBack(); }
    void SpaceComesBack() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// Root may write anywhere; the child gives that up so that permissions mean what they say.
constexpr uid_t kNobody = 65534;

// The order matters: files change owner while the process is still root, and the group goes before
// the user, since after setuid it may no longer change its group. There is no way back, so this
// belongs in a child process. A run that is not root needs none of it.
void ActAsAPlayer(const fs::path& dir) {
    if (geteuid() != 0) return;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        EXPECT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
    }
    // The iterator above visits what is inside the folder but not the folder itself.
    EXPECT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(setgid(kNobody), 0);
    EXPECT_EQ(setuid(kNobody), 0);
}

bool HasDamagedCopy(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    }
    return false;
}

bool MentionsDamage(const LogCapture& log) {
    for (const std::string& error : log.errors) {
        if (error.find("damaged") != std::string::npos ||
            error.find("moved aside") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Both changes travel in one batch, so coins and skin are saved together: Purchase(400, 2) sets
// Coin to 400 and UnlockedSkin2 to 1.
engine::PrefChanges Purchase(int coinsLeft, int skin) {
    return engine::PrefChanges()
        .SetInt("Coin", coinsLeft)
        .SetInt("UnlockedSkin" + std::to_string(skin), 1);
}

class SavedDataUnderFaultsTest : public testing::Test {
protected:
    // What the player had before the fault: 500 coins and the first skin.
    void SetUp() override {
        engine::SqlitePrefStore store(file_);
        ASSERT_TRUE(store.Commit(Purchase(500, 1)));
    }

    void ExpectNextStartHas(int coins, std::initializer_list<int> skins) {
        EXPECT_FALSE(HasDamagedCopy(dir_.path()));
        // Has to exist before the store, or errors logged while opening would be missed.
        LogCapture log;
        engine::SqlitePrefStore next(file_);
        // The streamed text is evaluated only when the check fails, and then the list has a first
        // entry.
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_EQ(next.GetInt("Coin", 0), coins);
        for (int skin : skins) {
            EXPECT_EQ(next.GetInt("UnlockedSkin" + std::to_string(skin), 0), 1) << skin;
        }
    }

    // A file the game must not write: the run starts from it, says why once, and keeps its
    // changes in memory.
    void ExpectPlayedButNotSaved(const std::string& said) {
        LogCapture log;
        engine::SqlitePrefStore store(file_);
        EXPECT_FALSE(store.persistent());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(said), std::string::npos) << log.errors[0];
        EXPECT_EQ(store.GetInt("Coin", 0), 500);
        // The commit reports false yet counts in memory, so the next reads give 400 coins and skin
        // 2.
        EXPECT_FALSE(store.Commit(Purchase(400, 2)));
        EXPECT_FALSE(store.SetInt("Sound", 0));
        EXPECT_EQ(store.GetInt("Coin", 0), 400);
        EXPECT_EQ(store.GetInt("UnlockedSkin2", 0), 1);
        // The single line is the one from opening; the two failed saves add none.
        EXPECT_EQ(log.errors.size(), 1u);
    }

    velkarn::test::TempDir dir_;
    fs::path file_ = dir_.path() / "prefs.sqlite";
};

TEST_F(SavedDataUnderFaultsTest, AFullDiskAtStartKeepsTheFileAndSavesOnceSpaceComesBack) {
    RunInChild([&] {
        LogCapture log;
        // Set before the store is made, so that opening the file already meets the full disk.
        FullDisk disk;
        engine::SqlitePrefStore store(file_);
        EXPECT_EQ(store.GetInt("Coin", 0), 500) << "the game plays from what the file holds";
        EXPECT_FALSE(store.Commit(Purchase(400, 2)));
        EXPECT_FALSE(store.Commit(Purchase(300, 3)));
        EXPECT_EQ(store.GetInt("Coin", 0), 300);
        EXPECT_TRUE(store.unsaved());
        EXPECT_EQ(log.errors.size(), 2u) << "once at start, once for the failing saves";
        EXPECT_FALSE(MentionsDamage(log));

        disk.SpaceComesBack();
        // This small save also writes what was waiting, so the parent finds 300 coins and skins 2
        // and 3 although both commits had returned false.
        EXPECT_TRUE(store.SetInt("Sound", 0));
        EXPECT_FALSE(store.unsaved());
    });
    ExpectNextStartHas(300, {1, 2, 3});
}

TEST_F(SavedDataUnderFaultsTest, ADiskThatFillsDuringTheRunLosesNothingReportedAsSaved) {
    RunInChild([&] {
        LogCapture log;
        engine::SqlitePrefStore store(file_);
        EXPECT_TRUE(store.Commit(Purchase(400, 2)));
        {
            FullDisk disk;
            EXPECT_FALSE(store.Commit(Purchase(300, 3)));
            EXPECT_FALSE(store.SetInt("Sound", 0));
            EXPECT_EQ(log.errors.size(), 1u) << "a failing save is said once";
        }
        // The new value replaces the waiting 300, while skin 3 from the same failed commit is
        // still written. The next start therefore has 310 coins and all three skins.
        EXPECT_TRUE(store.SetInt("Coin", 310));
    });
    ExpectNextStartHas(310, {1, 2, 3});
}

TEST_F(SavedDataUnderFaultsTest, ADiskStillFullAtTheEndKeepsWhatWasSavedBefore) {
    RunInChild([&] {
        LogCapture log;
        // Declared before the store and so destroyed after it: the disk is still full while the
        // store closes. The limit itself starts only at emplace, once the first purchase is saved.
        std::optional<FullDisk> disk;
        engine::SqlitePrefStore store(file_);
        EXPECT_TRUE(store.Commit(Purchase(400, 2)));
        disk.emplace();
        EXPECT_FALSE(store.Commit(Purchase(300, 3)));
    });
    // The purchase that returned false is gone, and the coins are back at the last saved 400.
    ExpectNextStartHas(400, {1, 2});
}

TEST_F(SavedDataUnderFaultsTest, AReadOnlyFileIsReadSaidOnceAndLeftAsItIs) {
    RunInChild([&] {
        ActAsAPlayer(dir_.path());
        // Comes after the change of user, which made that user the file's owner; only an owner or
        // root may change the mode.
        ASSERT_EQ(chmod(file_.c_str(), 0444), 0);
        ExpectPlayedButNotSaved("read-only");
    });
    ExpectNextStartHas(500, {1});
}

TEST_F(SavedDataUnderFaultsTest, AReadOnlyFolderIsSaidForWhatItIs) {
    struct Case {
        const char* name;
        bool withSaveFile;
        int coinsAtStart;
    };
    // The case with a file has to come first, since the other removes the file that SetUp made and
    // nothing puts it back.
    for (const Case& c :
         {Case{"with a save file", true, 500}, Case{"with no save file", false, 0}}) {
        SCOPED_TRACE(c.name);
        if (!c.withSaveFile) fs::remove(file_);
        RunInChild([&] {
            ActAsAPlayer(dir_.path());
            // The folder can still be listed and entered, but no file can be created in it, and
            // SQLite needs to create companion files there when it writes.
            ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
            LogCapture log;
            {
                engine::SqlitePrefStore store(file_);
                EXPECT_EQ(store.GetInt("Coin", 0), c.coinsAtStart);
                store.Commit(Purchase(c.coinsAtStart + 10, 4));
                EXPECT_EQ(store.GetInt("Coin", 0), c.coinsAtStart + 10);
            }
            // Write permission returns before the next ASSERT, which could otherwise leave the
            // lambda with the folder still locked.
            chmod(dir_.path().c_str(), 0755);
            ASSERT_FALSE(log.errors.empty());
            EXPECT_FALSE(MentionsDamage(log)) << log.errors[0];
            EXPECT_NE(log.errors[0].find("Permission denied"), std::string::npos) << log.errors[0];
        });
        EXPECT_FALSE(HasDamagedCopy(dir_.path()));
        // The store must neither remove an existing file nor leave a new one where there was none.
        EXPECT_EQ(fs::exists(file_), c.withSaveFile);
    }
}

TEST_F(SavedDataUnderFaultsTest, AFileFromANewerVersionIsReadAndKept) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        // Only the version number changes; the table and its rows stay as SetUp saved them.
        sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ExpectPlayedButNotSaved("newer version");
    EXPECT_FALSE(HasDamagedCopy(dir_.path()));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // Reads the file directly through SQLite: version 2 and 500 coins show that neither the number
    // nor the refused purchase of 400 was written.
    sqlite3_prepare_v2(db,
                       "SELECT (SELECT user_version FROM pragma_user_version), value FROM prefs "
                       "WHERE key = 'Coin'",
                       -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), 2);
    EXPECT_EQ(sqlite3_column_int(query, 1), 500);
    // The statement has to go first, because sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(query);
    sqlite3_close(db);
}

}  // namespace
