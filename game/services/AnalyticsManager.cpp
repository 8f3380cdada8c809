/*
 * Turns game events into calls on the platform's analytics service and, when that service reports
 * itself available, checks whether today is a retention day. The public Log calls end in Send,
 * some of them by way of SendWithIdentifier, which puts the device id in front. Send passes
 * nothing on until OnDependencyStatus has set inited, so an event logged before the service
 * answers is lost. ReportRetention calls the service directly and keeps the date of the first
 * start in Prefs.
 */
#include "game/services/AnalyticsManager.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/Singleton.h"
#include "game/services/PlatformAccess.h"

namespace velkarn {

namespace {

constexpr const char* kFirstLogin = "FirstLogin";

// Days since the first start that report retention, with their events.
struct RetentionDay {
    int days;
    const char* event;
};
constexpr std::array<RetentionDay, 4> kRetentionDays = {
    {{1, "D1Retention"}, {3, "D3Retention"}, {5, "D5Retention"}, {7, "D7Retention"}}};

// Saved dates of older builds, in the short forms of common locales (US, most of Europe, East
// Asia). Month-first is tried before day-first, as the first builds wrote it.
constexpr std::array<const char*, 4> kOlderDateForms = {"M/d/yyyy", "d.M.yyyy", "yyyy/M/d",
                                                        "d/M/yyyy"};

}  // namespace

void AnalyticsManager::OnCreate() {
    ClaimProcessInstance(instance, *this);
}

void AnalyticsManager::OnStart() {
    auto* platform = Platform();
    // A component that did not become the instance stops here, so a duplicate neither asks the
    // service nor reports retention a second time.
    if (!platform || instance.get() != this) return;
    // The answer comes from another thread, by way of the main thread's queue; this component
    // may be gone by then.
    engine::Ref<AnalyticsManager> self = this;
    platform->analytics().CheckDependencies([self](engine::DependencyStatus status) {
        if (auto* manager = self.get()) manager->OnDependencyStatus(status);
    });
}

void AnalyticsManager::OnDependencyStatus(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) return;
    // This works while inited is still false because ReportRetention does not go through Send.
    ReportRetention();
    inited = true;
}

// The first form that parses wins, so the order decides ambiguous texts: 5/4 with a year is read
// as 4 May, since M/d/yyyy stands before d/M/yyyy.
std::optional<engine::DateTime> AnalyticsManager::ParseFirstLogin(const std::string& text) {
    if (auto date = engine::DateTime::Parse(text, kFirstLoginFormat)) return date;
    for (const char* form : kOlderDateForms) {
        if (auto date = engine::DateTime::Parse(text, form)) return date;
    }
    return std::nullopt;
}

void AnalyticsManager::ReportRetention() {
    auto* platform = Platform();
    if (!platform || !platform->network().Reachable()) return;
    const engine::DateTime today = engine::Clock::Now().Date();
    // The first start with a reachable network only stores its date and sends no event; an offline
    // start has already returned above and stores nothing.
    if (!engine::Prefs::HasKey(kFirstLogin)) {
        engine::Prefs::SetString(kFirstLogin, today.Format(kFirstLoginFormat));
        return;
    }
    auto first = ParseFirstLogin(engine::Prefs::GetString(kFirstLogin, ""));
    if (!first) {
        engine::Log::Warning("the saved first start date cannot be read; no retention today");
        return;
    }
    // Both sides are cut to dates, so the hour of play does not matter: a first start on the 1st
    // and a start on the 4th give 259200 / 86400 = 3, hence D3Retention. A start on day 2 matches
    // no entry and reports nothing.
    const int days = static_cast<int>(std::floor(today.SecondsSince(first->Date()) / 86400.0));
    for (const auto& day : kRetentionDays) {
        if (day.days == days) platform->analytics().LogEvent(day.event, {{"Level", "1"}});
    }
}

void AnalyticsManager::Send(const std::string& name,
                            const std::vector<engine::AnalyticsParameter>& parameters) {
    auto* platform = Platform();
    if (!inited || !platform || !platform->network().Reachable()) return;
    platform->analytics().LogEvent(name, parameters);
}

void AnalyticsManager::SendWithIdentifier(const std::string& name,
                                          std::vector<engine::AnalyticsParameter> parameters) {
    auto* platform = Platform();
    if (!platform) return;
    // The list was taken by value, so this insert leaves the caller's own list unchanged.
    parameters.insert(parameters.begin(), {"UniqueIdentifier", platform->deviceUniqueIdentifier()});
    Send(name, parameters);
}

void AnalyticsManager::LogStartGame() {
    SendWithIdentifier("StartGame");
}
void AnalyticsManager::LogWin() {
    SendWithIdentifier("Win");
}
void AnalyticsManager::LogLoose() {
    SendWithIdentifier("Loose");
}
void AnalyticsManager::LogShowOpenAd() {
    SendWithIdentifier("OpenAd");
}

void AnalyticsManager::LogClickBanner(const std::string& place) {
    SendWithIdentifier("ClickBannerNew", {{"Place", place}});
}

void AnalyticsManager::LogRate(const std::string& eventName) {
    if (!eventName.empty()) Send("Rate", {{"Star", eventName}});
}

void AnalyticsManager::LogShowRewardedAd(const std::string& eventName) {
    if (!eventName.empty()) Send("ShowVideo", {{"Event", eventName}});
}

void AnalyticsManager::LogShowIntersAd(const std::string& eventName, int level) {
    if (eventName.empty()) return;
    std::vector<engine::AnalyticsParameter> parameters = {{"EventName", eventName}};
    // A level of 0 or less means no level: 3 adds "Level" = "3", while 0 sends the event name
    // alone.
    if (level > 0) parameters.emplace_back("Level", std::to_string(level));
    Send("ShowIntersAd", parameters);
}

}  // namespace velkarn
