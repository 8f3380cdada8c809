/*
 * Runs the analytics service through the platform fixture and reads back the file it writes, one
 * JSON object per line. Events count only after the dependency check has answered Available, and
 * that answer arrives while frames are pumped, so tests wait for it before logging.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/AnalyticsService.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

// The ordered JSON type keeps keys as they stand in the file; the plain one would sort them by
// name.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        out.push_back(nlohmann::ordered_json::parse(line));  // throws on a broken line
    }
    return out;
}

TEST(AnalyticsServiceTest, CheckAnswersOnTheMainThreadAndEventsBecomeJsonLines) {
    PlatformFixture f;
    auto& analytics = f.services->analytics();
    analytics.LogEvent("Early", {});  // before the check: dropped
    std::optional<DependencyStatus> answer;
    std::thread::id answeredOn;
    analytics.CheckDependencies([&](DependencyStatus s) {
        answer = s;
        // Noted inside the callback, so that an answer given on a worker thread would show up in
        // the comparison below.
        answeredOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(f.FramesUntil([&] { return answer.has_value(); }));
    ASSERT_EQ(answer, DependencyStatus::Available);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());

    analytics.LogEvent("ShowIntersAd", {{"EventName", "NextMatch"}, {"Level", "3"}});
    auto lines = Lines(analytics.file());
    // A single line also proves that "Early" was dropped and not held back until the check was
    // done.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "ShowIntersAd");
    auto params = lines[0]["parameters"];
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params.begin().key(), "EventName");  // the order given is kept
    EXPECT_EQ(params["Level"], "3");
}

TEST(AnalyticsServiceTest, SwitchedOffOrFailingSinksAnswerUnavailableAndWriteNothing) {
    for (auto settings : {AnalyticsSettings{false, false}, AnalyticsSettings{true, true}}) {
        SettingsData s;
        s.analytics = settings;
        PlatformFixture f(s);
        auto& analytics = f.services->analytics();
        std::optional<DependencyStatus> answer;
        analytics.CheckDependencies([&](DependencyStatus st) { answer = st; });
        ASSERT_TRUE(f.FramesUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer, DependencyStatus::Unavailable);
        analytics.LogEvent("Win", {});
        EXPECT_FALSE(std::filesystem::exists(analytics.file()));
    }
}

TEST(AnalyticsServiceTest, AnUnfinishedLastLineIsCutBackBeforeWriting) {
    PlatformFixture f;
    auto& analytics = f.services->analytics();
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the service looks at it.
    std::ofstream(analytics.file()) << R"({"event":"Win"})"
                                    << "\n"
                                    << R"({"event":"Lo)";
    bool done = false;
    analytics.CheckDependencies([&](DependencyStatus) { done = true; });
    ASSERT_TRUE(f.FramesUntil([&] { return done; }));
    analytics.LogEvent("Loose", {});
    auto lines = Lines(analytics.file());
    // The whole "Win" line survives and the fragment is gone; had the new event been appended to
    // the fragment, parsing that line would throw.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "Loose");
}

}  // namespace
}  // namespace engine
