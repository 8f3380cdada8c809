#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "game/foundation/StringDefine.h"
#include "game/ui/CoinView.h"
#include "tests/support/TempDir.h"

namespace velkarn {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// What the wallet process tells the test: an amount it is about to pass to AddCoin, then the
// answer and the balance once the call has returned.
struct Report {
    std::int32_t coin = 0;
    std::int32_t balance = 0;
    bool done = false;
    bool paid = false;
};

// Small payments and charges most of the time, and now and then the edges: the whole balance,
// amounts that would overflow either way, the smallest 32-bit value.
std::int32_t DrawAmount(std::mt19937& rng, std::int32_t balance) {
    switch (std::uniform_int_distribution<int>(0, 19)(rng)) {
        case 0:
            return -balance;
        case 1:
            return kMax;
        case 2:
            return kMin;
        case 3:
            return -kMax;
        case 4:
            return std::uniform_int_distribution<std::int32_t>(kMax - 1000, kMax)(rng);
        case 5:
            return -balance - 1;
        default:
            return std::uniform_int_distribution<std::int32_t>(-600, 500)(rng);
    }
}

[[noreturn]] void PayAndChargeUntilKilled(const std::filesystem::path& file, unsigned seed,
                                          int reportFd) {
    engine::Log::SetEchoToStderr(false);
    engine::Prefs::Use(std::make_unique<engine::SqlitePrefStore>(file));
    std::mt19937 rng(seed);
    auto send = [reportFd](const Report& r) {
        if (write(reportFd, &r, sizeof r) != sizeof r) _exit(3);
    };
    for (;;) {
        Report report;
        report.coin = DrawAmount(rng, CoinView::Balance());
        send(report);
        report.paid = CoinView::AddCoin(report.coin);
        report.balance = CoinView::Balance();
        report.done = true;
        send(report);
    }
}

// The plain integer the wallet must agree with.
struct Model {
    std::int64_t balance = 0;

    bool Apply(std::int32_t coin) {
        if (coin == kMin || (coin < 0 && balance < -static_cast<std::int64_t>(coin))) return false;
        balance = std::min<std::int64_t>(balance + coin, kMax);
        return true;
    }
};

// One run of the game: the wallet process works until it has answered `answers` times and a
// little longer, so the kill lands anywhere in a payment. Every answer is checked against the
// model as it comes; the amount in flight at the kill, if any, is returned.
std::optional<std::int32_t> RunAndKill(const std::filesystem::path& file, unsigned seed,
                                       int answers, std::chrono::microseconds extra, Model& model) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        PayAndChargeUntilKilled(file, seed, fds[1]);
    }
    close(fds[1]);
    std::optional<std::int32_t> inFlight;
    int seen = 0;
    auto take = [&](const Report& r) {
        if (!r.done) {
            inFlight = r.coin;
            return;
        }
        inFlight.reset();
        ++seen;
        bool paid = model.Apply(r.coin);
        EXPECT_EQ(r.paid, paid) << "AddCoin(" << r.coin << ")";
        EXPECT_EQ(r.balance, model.balance) << "after AddCoin(" << r.coin << ")";
    };
    Report r;
    while (seen < answers && read(fds[0], &r, sizeof r) == sizeof r) take(r);
    std::this_thread::sleep_for(extra);
    kill(pid, SIGKILL);
    while (read(fds[0], &r, sizeof r) == sizeof r) take(r);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the wallet process failed";
    return inFlight;
}

TEST(CoinWalletKillTest, TheBalanceFollowsAPlainIntegerThroughKilledRuns) {
    engine::Log::SetEchoToStderr(false);
    test::TempDir dir("velkarn-wallet");
    const auto file = dir / "prefs.db";
    std::mt19937 rng(20261224);
    Model model;
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int answers = std::uniform_int_distribution<int>(50, 400)(rng);
        std::chrono::microseconds extra(std::uniform_int_distribution<int>(0, 400)(rng));
        std::optional<std::int32_t> inFlight = RunAndKill(file, rng(), answers, extra, model);

        // The next start finds the balance last reported, or the one the interrupted call was
        // making, when the kill came after it was stored but before it could say so.
        engine::SqlitePrefStore store(file);
        std::int64_t stored = store.GetInt(StringDefine::Coin, 0);
        Model interrupted = model;
        if (inFlight) interrupted.Apply(*inFlight);
        EXPECT_TRUE(stored == model.balance || stored == interrupted.balance)
            << "stored " << stored << ", last reported " << model.balance;
        model.balance = stored;
        if (testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace velkarn
