/*
 * Checks which analytics events reach the event file, and with which parameters, by reading that
 * file back as text lines. Analytics becomes ready through an answer from a worker thread, so the
 * tests wait in real time while stepping frames, and only then log. The date of the first start,
 * kept in Prefs under FirstLogin, decides whether a start reports retention. The remaining tests
 * cover events that are dropped: empty keys, no network, a service not ready yet or switched off.
 */
#include "game/services/AnalyticsManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace velkarn {
namespace {

class AnalyticsManagerTest : public ServicesFixture {
protected:
    AnalyticsManager& analytics() { return *AnalyticsManager::instance; }
    std::string id() const { return platform->deviceUniqueIdentifier(); }
};

TEST_F(AnalyticsManagerTest, RetentionIsReportedOnTheDaysOfItsTable) {
    struct Case {
        int daysSinceFirstStart;
        std::vector<std::string> events;
    };
    const Case cases[] = {{1, {"D1Retention Level=1"}}, {2, {}},
                          {3, {"D3Retention Level=1"}}, {5, {"D5Retention Level=1"}},
                          {7, {"D7Retention Level=1"}}, {8, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysSinceFirstStart);
        // SetUp and TearDown are called by hand so that each row begins with reset Config,
        // preferences and clock. The row also needs its own engine, as the fixture's lives for the
        // whole test.
        TearDown();
        SetUp();
        engine::Engine run;  // each start is a new process
        // Written after SetUp, which switches the preference store, and before the component
        // starts and reads it. With the clock at 2030-03-10, the row for 3 days stores 2030-03-07
        // and expects D3Retention.
        engine::Prefs::SetString(
            "FirstLogin",
            engine::Clock::Now().AddDays(-c.daysSinceFirstStart).Format("yyyy-MM-dd"));
        velkarn::test::TempDir folder;
        // Events() reads through this pointer, so it must lead to the services of this row's
        // engine.
        platform = &run.AddSystem<engine::PlatformServices>(run, QuickAds(), folder.path(), false);
        run.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        // WaitForAnalytics steps the fixture's engine, so this loop does the same for the local
        // one. The sleep gives the worker thread real time, and the limit of 5000 rounds turns a
        // missing answer into a failure, not a hang.
        for (int i = 0; i < 5000 && !analyticsAnswered(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            run.Tick(kFrame);
        }
        ASSERT_TRUE(analyticsAnswered());
        EXPECT_EQ(Events(), c.events);
    }
}

TEST_F(AnalyticsManagerTest, TheFirstStartIsSavedInOneFormAndSendsNothing) {
    Start();
    WaitForAnalytics();
    // The clock stands at noon on that day. Month and day are padded to two digits, the form the
    // retention test stores as well.
    EXPECT_EQ(engine::Prefs::GetString("FirstLogin", ""), "2030-03-10");
    EXPECT_TRUE(Events().empty());
}

TEST_F(AnalyticsManagerTest, OlderShortDatesAreReadAndAnUnreadableOneStillStartsAnalytics) {
    // Slashes are read month first, so this is 9 March. With dots the day comes first, and
    // 25/12/2029 can only be day first because there is no month 25.
    EXPECT_EQ(AnalyticsManager::ParseFirstLogin("3/9/2030"),
              engine::DateTime::FromCivil(2030, 3, 9));
    EXPECT_EQ(AnalyticsManager::ParseFirstLogin("09.03.2030"),
              engine::DateTime::FromCivil(2030, 3, 9));
    EXPECT_EQ(AnalyticsManager::ParseFirstLogin("2030/03/09"),
              engine::DateTime::FromCivil(2030, 3, 9));
    EXPECT_EQ(AnalyticsManager::ParseFirstLogin("25/12/2029"),
              engine::DateTime::FromCivil(2029, 12, 25));

    engine::Prefs::SetString("FirstLogin", "sometime last week");
    Start();
    WaitForAnalytics();
    analytics().LogWin();
    // The win is the sole event: an unreadable date yields no retention report, yet it doesn't
    // keep the service from starting. The stored text is left as it was, not replaced by today.
    EXPECT_EQ(Events(), std::vector<std::string>{"Win UniqueIdentifier=" + id()});
    EXPECT_EQ(engine::Prefs::GetString("FirstLogin", ""), "sometime last week");
}

TEST_F(AnalyticsManagerTest, EventsCarryTheirParametersInOrderAndEmptyKeysSendNothing) {
    Start();
    WaitForAnalytics();
    analytics().LogStartGame();
    analytics().LogLoose();
    analytics().LogShowOpenAd();
    // Level 0 is left out of the event, while 3 is written as Level=3. Of the ten calls in this
    // test, the three with an empty key send nothing, which leaves seven lines.
    analytics().LogShowIntersAd("NextMatch", 0);
    analytics().LogShowIntersAd("NextMatch", 3);
    analytics().LogShowIntersAd("", 3);
    analytics().LogShowRewardedAd("GetSword1");
    analytics().LogShowRewardedAd("");
    analytics().LogRate("5star");
    analytics().LogRate("");
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "StartGame UniqueIdentifier=" + id(), "Loose UniqueIdentifier=" + id(),
                            "OpenAd UniqueIdentifier=" + id(), "ShowIntersAd EventName=NextMatch",
                            "ShowIntersAd EventName=NextMatch Level=3", "ShowVideo Event=GetSword1",
                            "Rate Star=5star"}));
}

TEST_F(AnalyticsManagerTest, EventsBeforeTheServiceIsReadyOrWithoutNetworkAreDropped) {
    Start();
    analytics().LogWin();  // the check has not answered yet
    WaitForAnalytics();
    platform->network().SetReachable(false);
    // Dropped, not queued: once the network is back, only the later LogLoose shows up in the file.
    analytics().LogWin();
    platform->network().SetReachable(true);
    analytics().LogLoose();
    EXPECT_EQ(Events(), std::vector<std::string>{"Loose UniqueIdentifier=" + id()});
}

TEST_F(AnalyticsManagerTest, AStartWithoutNetworkRecordsNoFirstStart) {
    Start(QuickAds(), /*offline=*/true);
    // The service still counts as inited when offline, or this wait would fail. What it skips is
    // saving the date, so a later start with network can still become the first one.
    WaitForAnalytics();
    EXPECT_FALSE(engine::Prefs::HasKey("FirstLogin"));
}

TEST_F(AnalyticsManagerTest, SwitchedOffAnalyticsNeverStarts) {
    engine::SettingsData s = QuickAds();
    s.analytics.enabled = false;
    Start(s);
    // WaitForAnalytics would fail here, because inited is expected to stay false. 200 rounds of a
    // millisecond or more give a wrongly started worker time to answer.
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    analytics().LogWin();
    EXPECT_FALSE(analytics().inited);
    EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace velkarn
