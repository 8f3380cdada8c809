#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/Config.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

// A fresh process's worth of services over a private data folder, with a fixed wall clock and
// frames of a tenth of a second stepped by hand. Adverts load at once unless a test says so.
class ServicesFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    static engine::SettingsData QuickAds() {
        engine::SettingsData s;
        s.ads.loadDelaySeconds = 0.0f;
        s.ads.rewardedSeconds = 1.0f;
        s.ads.interstitialSeconds = 1.0f;
        s.ads.appOpenSeconds = 1.0f;
        s.notifications.desktop = false;
        return s;
    }

    void SetUp() override {
        velkarn::Config::Reset();
        velkarn::AppOpenAdManager::Reset();
        engine::Prefs::Use(nullptr);
        engine::Clock::Set(engine::DateTime::FromCivil(2030, 3, 10, 12));
    }
    void TearDown() override {
        velkarn::AppOpenAdManager::Reset();
        engine::Clock::UseSystemTime();
        engine::Log::SetEnabled(true);
    }

    // Starts the platform with these settings and the advert and analytics components.
    void Start(const engine::SettingsData& settings = QuickAds(), bool offline = false) {
        platform =
            &engine.AddSystem<engine::PlatformServices>(engine, settings, dir.path(), offline);
        engine.CreateObject("AdsManager").AddComponent<velkarn::AdsManager>();
        engine.CreateObject("AnalyticsManager").AddComponent<velkarn::AnalyticsManager>();
        Frames(1);
    }
    // Until analytics has its answer from the worker thread.
    void WaitForAnalytics() {
        for (int i = 0; i < 5000 && !analyticsAnswered(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        ASSERT_TRUE(analyticsAnswered());
    }
    bool analyticsAnswered() const {
        return velkarn::AnalyticsManager::instance && velkarn::AnalyticsManager::instance->inited;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Clock::Advance(kFrame);
            engine.Tick(kFrame);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // "event" followed by "name=value" for each parameter, one entry per line of the file.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::ifstream in(platform->analytics().file());
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::ordered_json::parse(line);
            std::string text = j["event"];
            for (auto& [key, value] : j["parameters"].items()) {
                text += " " + key + "=" + value.get<std::string>();
            }
            out.push_back(text);
        }
        return out;
    }
    std::string CrashReports() const {
        std::ifstream in(platform->crashReporter().file());
        return {std::istreambuf_iterator<char>(in), {}};
    }

    velkarn::AdsManager& ads() { return *velkarn::AdsManager::instance; }

    LogCapture log;
    velkarn::test::TempDir dir;
    engine::Engine engine;
    engine::PlatformServices* platform = nullptr;
};
