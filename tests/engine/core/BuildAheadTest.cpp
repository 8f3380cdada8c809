/*
 * Checks how work crosses threads: MainThread holds calls made on another thread until the main
 * thread runs them, and BuildAhead runs a build off the main thread while that thread goes on.
 * Join brings the build's answer, its exception and the log lines of both sides back together. The
 * log is process-wide, so the fixture restores its settings.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/BuildAhead.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

TEST(MainThread, CallsFromAnotherThreadWaitForTheMainThreadAndRunThereInOrder) {
    std::vector<int> ran;
    std::vector<std::thread::id> ranOn;
    auto call = [&](int n) {
        // Takes n by value, because call's parameter is gone by the time a held call runs.
        return [&, n] {
            ran.push_back(n);
            ranOn.push_back(std::this_thread::get_id());
        };
    };
    MainThread::Call(call(0));
    EXPECT_EQ(ran, std::vector<int>{0});
    std::thread other([&] {
        EXPECT_FALSE(MainThread::IsCurrent());
        MainThread::Call(call(1));
        MainThread::Call(call(2));
    });
    other.join();
    EXPECT_EQ(ran, std::vector<int>{0});
    MainThread::RunHeld();
    // The second run must find nothing held, or 1 and 2 would show up twice.
    MainThread::RunHeld();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (std::thread::id id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

class BuildAheadTest : public ::testing::Test {
protected:
    BuildAheadTest() {
        Log::SetEchoToStderr(false);
        token_ = Log::Subscribe([this](const std::string& text, const std::string&, LogType) {
            lines.push_back(text);
        });
    }
    ~BuildAheadTest() override {
        // The subscriber writes into lines through this, so it has to go before the fixture does.
        Log::Unsubscribe(token_);
        Log::SetEnabled(true);
        Log::SetEchoToStderr(true);
    }

    std::vector<std::string> lines;

private:
    int token_ = 0;
};

// The build's first frame turns the log off; what the main thread said meanwhile (opening the
// window) was said before that, so it is still written, after the build's own lines.
TEST_F(BuildAheadTest, JoinGivesTheAnswerAndWritesWhatTheMainThreadLoggedMeanwhile) {
    BuildAhead built([] {
        EXPECT_FALSE(MainThread::IsCurrent());
        Log::Info("scene built");
        Log::SetEnabled(false);
        return true;
    });
    Log::Warning("window opened");
    EXPECT_TRUE(built.Join());
    EXPECT_EQ(lines, (std::vector<std::string>{"scene built", "window opened"}));
    // The build's SetEnabled(false) holds after Join, so this line is not heard.
    Log::Info("after the first frame");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(BuildAheadTest, AFailedBuildReadsAsItWouldOnTheMainThread) {
    BuildAhead refused([] {
        Log::Error("Cannot load the scene");
        return false;
    });
    EXPECT_FALSE(refused.Join());
    EXPECT_EQ(lines, std::vector<std::string>{"Cannot load the scene"});

    BuildAhead broken([]() -> bool { throw std::runtime_error("broken map"); });
    // The exception leaves the build's thread and is thrown again from Join.
    EXPECT_THROW(broken.Join(), std::runtime_error);
}

}  // namespace
}  // namespace engine
