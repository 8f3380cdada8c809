#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/support/TempDir.h"

namespace {

// One round of writes: the child calls it with 0, 1, 2, ... and reports each number whose
// writes returned as saved.
using Writes = std::function<bool(engine::SqlitePrefStore& store, int i)>;

// The child writes forever, telling the parent through the pipe each time a write returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, const Writes& writes,
                                   int first, int reportFd) {
    engine::Log::SetEchoToStderr(false);
    engine::SqlitePrefStore store(file);
    for (int i = first; i < first + 1000000; ++i) {
        if (writes(store, i) && write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
}

// Forks a writer, lets it report `before` writes, waits a little more so that the kill lands
// at an arbitrary point of a write, kills it and returns every write it reported.
std::vector<int> RunAndKillWriter(const std::filesystem::path& file, const Writes& writes,
                                  int first, int before, std::chrono::microseconds extra) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        WriteUntilKilled(file, writes, first, fds[1]);
    }
    close(fds[1]);
    std::vector<int> reported;
    int value;
    while (static_cast<int>(reported.size()) < before &&
           read(fds[0], &value, sizeof value) == sizeof value) {
        reported.push_back(value);
    }
    std::this_thread::sleep_for(extra);
    kill(pid, SIGKILL);
    while (read(fds[0], &value, sizeof value) == sizeof value) reported.push_back(value);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return reported;
}

bool KeyCoinAndLast(engine::SqlitePrefStore& store, int i) {
    return store.SetInt("Key" + std::to_string(i), i) & store.SetInt("Coin", i) &
           store.SetString("Last", std::to_string(i));
}

TEST(PrefDurabilityTest, EveryReportedWriteSurvivesAKilledProcess) {
    velkarn::test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    std::mt19937 random(7);
    std::vector<int> all;
    int errors = 0;
    int token =
        engine::Log::Subscribe([&](const std::string&, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) ++errors;
        });
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        int first = all.empty() ? 0 : all.back() + 1;
        auto extra = std::chrono::microseconds(random() % 3000);
        std::vector<int> reported =
            RunAndKillWriter(file, KeyCoinAndLast, first, 20 + round * 15, extra);
        ASSERT_FALSE(reported.empty());
        all.insert(all.end(), reported.begin(), reported.end());

        engine::SqlitePrefStore store(file);
        ASSERT_TRUE(store.persistent());
        for (int i : all) ASSERT_EQ(store.GetInt("Key" + std::to_string(i), -1), i);
        // The kill may land after the last write returned but before it was reported.
        int coin = store.GetInt("Coin", -1);
        EXPECT_GE(coin, all.back());
        EXPECT_LE(coin, all.back() + 1);
        EXPECT_GE(std::stoi(store.GetString("Last", "-1")), all.back());
    }
    engine::Log::Unsubscribe(token);
    EXPECT_EQ(errors, 0) << "a killed writer must never leave a store that looks damaged";
}

// Each purchase pays kPrice coins for one more skin: after any kill the coins left must match
// the skins owned exactly, and every purchase reported as saved must be there.
TEST(PrefDurabilityTest, APurchaseKilledAtAnyPointChangesCoinsAndItemTogether) {
    constexpr int kStartCoins = 1000000;
    constexpr int kPrice = 7;
    velkarn::test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    auto buy = [](engine::SqlitePrefStore& store, int skin) {
        const int coins = store.GetInt("Coin", kStartCoins);
        return store.Commit(engine::PrefChanges()
                                .SetInt("Coin", coins - kPrice)
                                .SetInt("UnlockedSkin" + std::to_string(skin), 1));
    };
    std::mt19937 random(11);
    int first = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto extra = std::chrono::microseconds(random() % 3000);
        std::vector<int> reported = RunAndKillWriter(file, buy, first, 10 + round * 10, extra);
        ASSERT_FALSE(reported.empty());

        engine::SqlitePrefStore store(file);
        for (int skin : reported) {
            ASSERT_EQ(store.GetInt("UnlockedSkin" + std::to_string(skin), 0), 1) << skin;
        }
        int owned = 0;
        while (store.HasKey("UnlockedSkin" + std::to_string(owned))) ++owned;
        EXPECT_EQ(store.GetInt("Coin", kStartCoins), kStartCoins - kPrice * owned);
        first = owned;
    }
}

}  // namespace
