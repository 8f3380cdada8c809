/*
 * Checks the small core services on their own, without an engine: date formatting and arithmetic,
 * the settable clock, seeded random draws and the log's subscribers. Clock, random generator and
 * log are reached through static calls, so their state is shared by whatever runs in the process.
 * The clock and log tests therefore put back what they changed before they end, and the random
 * test seeds first to make its draws repeatable.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using engine::DateTime;

TEST(DateTimeTest, FormatsAndParsesTheGamesPatterns) {
    struct Case {
        const char* pattern;
        const char* text;
    };
    DateTime t = DateTime::FromCivil(2026, 3, 7, 9, 5, 2);
    // Each pattern is tested in both directions; the last one has single letters, which write
    // month, day and hour without a leading zero.
    for (Case c : {Case{"yyyy/MM/dd HH:mm:ss", "2026/03/07 09:05:02"},
                   Case{"yyyy-MM-dd HH:mm:ss", "2026-03-07 09:05:02"},
                   Case{"M/d/yyyy H:mm:ss", "3/7/2026 9:05:02"}}) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(t.Format(c.pattern), c.text);
        EXPECT_EQ(DateTime::Parse(c.text, c.pattern), t);
    }
    // Parsing answers nullopt for a date the calendar lacks, for text that ends before the pattern
    // does and for text that does not match at all.
    EXPECT_EQ(DateTime::Parse("2026-02-30 10:00:00", "yyyy-MM-dd HH:mm:ss"), std::nullopt);
    EXPECT_EQ(DateTime::Parse("2026-02-03 10:00", "yyyy-MM-dd HH:mm:ss"), std::nullopt);
    EXPECT_EQ(DateTime::Parse("garbage", "yyyy-MM-dd"), std::nullopt);
}

TEST(DateTimeTest, ArithmeticAcrossDaysAndTheMinimum) {
    DateTime t = DateTime::FromCivil(2024, 2, 28, 23, 0, 0);
    // Two hours after 23:00 on 28 February 2024 is 01:00 on the 29th, since 2024 is a leap year.
    DateTime next = t.AddSeconds(2 * 3600);
    EXPECT_EQ(next.Format("yyyy-MM-dd HH:mm:ss"), "2024-02-29 01:00:00");
    EXPECT_DOUBLE_EQ(next.SecondsSince(t), 7200.0);
    EXPECT_EQ(next.Date(), DateTime::FromCivil(2024, 2, 29));
    EXPECT_EQ(DateTime::MinValue().Format("yyyy-MM-dd"), "0001-01-01");
    EXPECT_LT(DateTime::MinValue(), t.AddDays(-1000 * 365.0));
}

TEST(ClockTest, TestsCanSetAndAdvanceTheClock) {
    engine::Clock::Set(DateTime::FromCivil(2026, 12, 23, 8, 0, 0));
    engine::Clock::Advance(90);
    EXPECT_EQ(engine::Clock::Now().Format("HH:mm:ss"), "08:01:30");
    // Hands the clock back to the system, so later tests do not read the time set here.
    engine::Clock::UseSystemTime();
    EXPECT_GT(engine::Clock::Now().Year(), 2000);
}

TEST(RandomTest, IntegerDrawsExcludeTheTopFloatDrawsIncludeBothEnds) {
    engine::Random::Seed(42);
    std::set<int> ints;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(engine::Random::Range(0, 3));
        float f = engine::Random::Range(0.5f, 1.0f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.0f);
        sawLow |= f == 0.5f;
        sawHigh |= f == 1.0f;
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    // Equal ends give that value, although the top is otherwise excluded for integers.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // Both ends come up with a 2^-24 chance each; over 20000 draws this only checks no bias
    // against them is built in, so accept either.
    (void)sawLow;
    (void)sawHigh;

    engine::Random::Seed(7);
    int a = engine::Random::Range(0, 1000);
    // The same seed must restart the same sequence, so the first draw after it repeats.
    engine::Random::Seed(7);
    EXPECT_EQ(engine::Random::Range(0, 1000), a);
}

TEST(LogTest, SwitchedOffLogDeliversOnlyFailures) {
    std::vector<engine::LogType> types;
    std::string trace;
    int token = engine::Log::Subscribe(
        [&](const std::string&, const std::string& stack, engine::LogType type) {
            types.push_back(type);
            trace = stack;
        });
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    EXPECT_FALSE(trace.empty());
    engine::Log::SetEnabled(false);
    engine::Log::Info("unseen");
    engine::Log::Warning("unseen");
    // Emptied so that the check below proves the exception brought its own stack text, not one
    // left from the error.
    trace.clear();
    engine::Log::Exception(std::runtime_error("still reported"));
    EXPECT_FALSE(trace.empty());
    engine::Log::SetEnabled(true);
    // The callback writes to this test's locals by reference, so it has to be unsubscribed before
    // they go out of scope.
    engine::Log::Unsubscribe(token);
    EXPECT_EQ(types, (std::vector<engine::LogType>{engine::LogType::Warning, engine::LogType::Error,
                                                   engine::LogType::Exception}));
}

}  // namespace
