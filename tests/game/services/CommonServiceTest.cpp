/*
 * Checks the component that links the engine to its outside services: errors to the crash
 * reporter, app pauses to the adverts, start of social and attribution, and the daily reminder.
 * Most tests start the platform, add the component and step frames, because its work is spread
 * over the first frames. The log is switched off after the first of them, yet failures must still
 * be reported. As the log switch and the keep-on flag are static, tests that touch them have to
 * leave them as they found them.
 */
#include <stdexcept>

#include "game/scenes/ServiceObjects.h"
#include "game/services/CommonService.h"
#include "tests/game/services/ServicesFixture.h"

namespace velkarn {
namespace {

class CommonServiceTest : public ServicesFixture {
protected:
    CommonService& AddCommonService() {
        return engine.CreateObject("CommonService").AddComponent<CommonService>();
    }
};

TEST_F(CommonServiceTest, ErrorsGoToTheCrashReporterWithTheirMessage) {
    Start();
    AddCommonService();
    engine::Log::Warning("only a warning");
    engine::Log::Info("only a note");
    engine::Log::Error("the arena file is missing");
    std::string reports = CrashReports();
    EXPECT_NE(reports.find("the arena file is missing"), std::string::npos);
    // Both lower levels share this prefix, so one search covers the warning and the note.
    EXPECT_EQ(reports.find("only a"), std::string::npos);
}

TEST_F(CommonServiceTest, FailuresStillReachTheCrashReporterOnceTheLogIsQuiet) {
    Start();
    AddCommonService();
    Frames(1);
    // Everything after this depends on the log being off. If it were still on, the reports would
    // prove nothing about the quiet state.
    ASSERT_FALSE(engine::Log::Enabled());
    engine::Log::Info("a quiet note");
    engine::Log::Warning("a quiet warning");
    engine::Log::Error("the save could not be written");
    engine::Log::Exception(std::runtime_error("a reward handler threw"));

    const std::string reports = CrashReports();
    for (const char* failure : {"the save could not be written", "a reward handler threw"}) {
        const auto at = reports.find(std::string(failure) + "\n");
        ASSERT_NE(at, std::string::npos) << failure;
        // The stack text follows the message, before the next report starts.
        const auto stack = at + std::string(failure).size() + 1;
        EXPECT_LT(stack, reports.size()) << failure;
        EXPECT_NE(reports.substr(stack, 3), "---") << failure;
    }
    EXPECT_EQ(reports.find("a quiet"), std::string::npos);
    EXPECT_TRUE(log.warnings.empty()) << "the diagnostic lines stay quiet";
}

TEST_F(CommonServiceTest, TheLogGoesQuietAfterTheFirstFrameUnlessKeptOn) {
    Start();
    AddCommonService();
    Frames(1);
    EXPECT_FALSE(engine::Log::Enabled());
    // Switched back on so that the final check sees what the second component does, not what the
    // first one left behind.
    engine::Log::SetEnabled(true);

    CommonService::keepDiagnosticLog = true;
    // The first instance has to go before another is added, since a second one beside it would
    // remove itself. The frame after this carries out the destruction.
    engine.Destroy(CommonService::instance->gameObject());
    Frames(1);
    AddCommonService();
    Frames(1);
    EXPECT_TRUE(engine::Log::Enabled());
    // TearDown restores the log but not this flag, which would carry over into later tests.
    CommonService::keepDiagnosticLog = false;
}

TEST_F(CommonServiceTest, SocialAndAttributionStartOnceAndPausesReachTheAdverts) {
    Start();
    AddCommonService();
    Frames(3);
    EXPECT_TRUE(platform->social().IsInitialized());
    EXPECT_TRUE(platform->attribution().started());

    ads().ShowRewardedAd(nullptr, "x2EndGame");
    engine.SendAppPause(true);
    // Twice the length of the 1 s advert, so a countdown that ran on in the background would let
    // the close below succeed.
    Seconds(2.0f);
    platform->ads().PressClose();
    Frames(1);
    EXPECT_TRUE(Config::ShowingRewardedAd) << "the countdown waits while the app is away";
    engine.SendAppPause(false);
    Seconds(1.1f);
    platform->ads().PressClose();
    Frames(1);
    EXPECT_FALSE(Config::ShowingRewardedAd);
}

TEST_F(CommonServiceTest, TheDailyNotificationWaitsForTheServiceAndIsNeverDoubled) {
    engine::SettingsData s = QuickAds();
    s.notifications.readyAfterSeconds = 2.5f;
    Start(s);
    CommonService& service = AddCommonService();
    Frames(1);
    // Three requests while the service isn't ready must end as one notification. At the first
    // check 2.2 s have passed since the start, short of the 2.5 s it needs; at the second, 3.7 s.
    for (int i = 0; i < 3; ++i) service.ScheduleRepeatLocalNotification();
    Seconds(2.0f);
    EXPECT_TRUE(platform->notifications().scheduled().empty());
    Seconds(1.5f);
    ASSERT_EQ(platform->notifications().scheduled().size(), 1u);
    const auto& n = platform->notifications().scheduled()[0];
    EXPECT_EQ(n.title, "Velkarn");
    EXPECT_EQ(n.body, "Can you solve puzzle");
    EXPECT_EQ(n.repeat, engine::NotificationRepeat::Daily);
    // The tolerance covers the clock moving on between the moment of scheduling and this check.
    EXPECT_NEAR(n.fireTime.SecondsSince(engine::Clock::Now()), 24 * 3600.0, 5.0);

    // A later start schedules again: the same reminder, moved.
    service.ScheduleRepeatLocalNotification();
    Seconds(1.5f);
    EXPECT_EQ(platform->notifications().scheduled().size(), 1u);
}

TEST_F(CommonServiceTest, ServiceObjectsOfALaterSceneRemoveThemselves) {
    engine.scenes().Register("Scene", [](engine::Engine& e) { AddServiceObjects(e); });
    // Added by hand because Start() would also create the advert and analytics managers, which
    // here have to come from the scene.
    platform = &engine.AddSystem<engine::PlatformServices>(engine, QuickAds(), dir.path(), false);
    engine.scenes().LoadScene("Scene");
    Frames(1);
    auto* ads = AdsManager::instance.get();
    auto* common = CommonService::instance.get();
    // The same scene again builds a second set of service objects. The first set must outlive the
    // change of scene, and the newcomers must be the ones to go.
    engine.scenes().LoadScene("Scene");
    Frames(2);
    EXPECT_EQ(AdsManager::instance.get(), ads);
    EXPECT_EQ(CommonService::instance.get(), common);
    EXPECT_EQ(engine.FindObjectsOfType<AnalyticsManager>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<CommonService>().size(), 1u);
}

}  // namespace
}  // namespace velkarn
