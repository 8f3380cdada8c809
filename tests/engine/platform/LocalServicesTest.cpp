/*
 * Covers the services that keep their state in local files: the device id, crash reports,
 * scheduled notifications and the journal of requests. Tests mostly point a service at a temporary
 * folder, use it, and then check the files or what a later load returns. Notification timing runs
 * on a clock set by the test, and service time passes only through explicit ticks, so no test has
 * to wait.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/CrashReporter.h"
#include "engine/platform/DeviceIdentity.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, so the searches below would then fail
// instead of throwing.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DeviceIdentityTest, MadeOnceKeptAfterwardsAndRemadeWhenDamaged) {
    velkarn::test::TempDir dir;
    std::string first = DeviceIdentity::LoadOrCreate(dir.path());
    EXPECT_TRUE(DeviceIdentity::IsWellFormed(first));
    EXPECT_EQ(DeviceIdentity::LoadOrCreate(dir.path()), first);

    // Replaces the stored id with one that is not well formed; the stream closes at once, so the
    // next load sees it.
    std::ofstream(dir.path() / "device-id") << "zz";
    std::string remade = DeviceIdentity::LoadOrCreate(dir.path());
    EXPECT_TRUE(DeviceIdentity::IsWellFormed(remade));
    EXPECT_NE(remade, first);
}

TEST(CrashReporterTest, KeepsReportsAndStaysWithinItsBound) {
    velkarn::test::TempDir dir;
    CrashReporter reporter(dir.path(), 2048);
    reporter.Record("boom at Fighter::Punch");
    reporter.RecordException(std::runtime_error("bad cast"));
    std::string text = Read(reporter.file());
    EXPECT_NE(text.find("boom at Fighter::Punch"), std::string::npos);
    // The kind of report stands on its own line, directly before the message.
    EXPECT_NE(text.find("exception\nbad cast"), std::string::npos);

    // About 20,000 characters against a bound of 2,048, so the log must roll over many times; the
    // current and the old file are each held to the bound.
    for (int i = 0; i < 200; ++i) reporter.Record(std::string(100, 'x'));
    reporter.Record(std::string(10000, 'y'));  // larger than the bound on its own
    EXPECT_LE(std::filesystem::file_size(reporter.file()), 2048u);
    EXPECT_LE(std::filesystem::file_size(dir.path() / "crash-reports.old.log"), 2048u);
}

TEST(NotificationServiceTest, ScheduleIsSavedAndTheSameIdReplacesTheOldOne) {
    velkarn::test::TempDir dir;
    {
        // The inner scope destroys the service before the schedule is read, so the result can come
        // only from disk.
        NotificationService service(dir.path(), {false, 0.0f});
        LocalNotification n{"daily",
                            "Velkarn",
                            "Come back",
                            "cat",
                            DateTime::FromCivil(2030, 1, 2),
                            NotificationRepeat::Daily};
        service.Schedule(n);
        n.body = "Come back soon";
        // Same id with a new body: it must replace the first entry, not add a third, and keep its
        // place ahead of "once".
        service.Schedule(n);
        service.Schedule({"once", "Velkarn", "Hi", "cat", DateTime::FromCivil(2030, 1, 3)});
    }
    auto saved = NotificationService::ReadSchedule(dir.path());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].body, "Come back soon");
    EXPECT_EQ(saved[0].repeat, NotificationRepeat::Daily);
    EXPECT_EQ(saved[1].fireTime, DateTime::FromCivil(2030, 1, 3));
}

TEST(NotificationServiceTest, StartsAfterAMomentAndShowsWhatIsDueOnceADay) {
    velkarn::test::TempDir dir;
    Clock::Set(DateTime::FromCivil(2030, 5, 1, 9));
    NotificationService service(dir.path(), {false, 0.5f});
    std::vector<std::string> shown;
    service.SetPresenter([&](const LocalNotification& n) {
        shown.push_back(n.body);
        return true;
    });
    service.Tick(0.2f);
    EXPECT_FALSE(service.IsInitialized());
    // 0.2 + 0.4 = 0.6 s, past the start delay of 0.5 s.
    service.Tick(0.4f);
    EXPECT_TRUE(service.IsInitialized());

    service.Schedule({"daily", "Velkarn", "Fight!", "cat", DateTime::FromCivil(2030, 5, 1, 10),
                      NotificationRepeat::Daily});
    service.Schedule({"once", "Velkarn", "Once", "cat", DateTime::FromCivil(2030, 5, 1, 10)});
    // The clock still says 9:00 and both are due at 10:00, so nothing may show.
    service.Tick(1.0f);
    EXPECT_TRUE(shown.empty());
    // The clock now stands at 10:00 on 4 May. The daily one has come due on the 1st, 2nd, 3rd and
    // 4th but shows once, and its next time is 10:00 on the 5th; the single one is dropped after
    // showing.
    Clock::Advance(3 * 86400.0 + 3600.0);  // three days away: one notification, not three
    service.Tick(1.0f);
    EXPECT_EQ(shown, (std::vector<std::string>{"Fight!", "Once"}));
    ASSERT_EQ(service.scheduled().size(), 1u);
    EXPECT_EQ(service.scheduled()[0].fireTime, DateTime::FromCivil(2030, 5, 5, 10));
    // The clock is set through static calls, so the system time has to be put back for the tests
    // that follow.
    Clock::UseSystemTime();
}

TEST(JournalledServicesTest, SocialAttributionAndStoreReviewRecordTheirRequests) {
    PlatformFixture f;
    auto& social = f.services->social();
    bool completed = false;
    social.Init([&] { completed = social.IsInitialized(); });
    // The callback must wait for a frame and not run inside the call.
    EXPECT_FALSE(completed);
    f.Frames(1);
    EXPECT_TRUE(completed);
    social.ActivateApp();
    f.services->attribution().Start({"vk7q2m9x4p1a", AttributionEnvironment::Production, true});
    f.services->storeReview().RequestReview();
    EXPECT_TRUE(f.engine.Find("ThanksNotice"));

    std::vector<std::string> requests;
    std::ifstream in(f.services->journal().file());
    // Each journal line is parsed by itself and reduced to "service request", so the comparison
    // checks both the content and the order of the calls.
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        requests.push_back(j["service"].get<std::string>() + " " + j["request"].get<std::string>());
    }
    EXPECT_EQ(requests,
              (std::vector<std::string>{"social init", "social activateApp", "attribution start",
                                        "storeReview requestReview"}));
    // The notice removes itself; nothing in the test dismisses it.
    f.Seconds(3.5f);
    EXPECT_FALSE(f.engine.Find("ThanksNotice"));
}

}  // namespace
}  // namespace engine
