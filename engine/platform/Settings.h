#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How the house advert network behaves. A phone build's vendor adapter reads the same unit ids.
struct AdSettings {
    std::string bannerUnitId = "house-banner";
    std::string interstitialUnitId = "house-interstitial";
    std::string rewardedUnitId = "house-rewarded";
    std::string appOpenUnitId = "house-app-open";
    float loadDelaySeconds = 1.5f;  // from a load request to a ready advert
    float fillRate = 1.0f;          // share of loads that bring an advert
    float showFailureRate = 0.0f;   // share of shows that fail to appear
    float rewardedSeconds = 5.0f;   // a rewarded advert pays once watched this long
    float interstitialSeconds = 3.0f;
    float appOpenSeconds = 3.0f;
    // Every advert is ready at once and finishes after one frame (tests, quick play).
    bool instant = false;
};

struct AnalyticsSettings {
    bool enabled = true;
    bool failDependencyCheck = false;
};

struct NotificationSettings {
    bool desktop = true;  // hand due notifications to the desktop's notification service
    float readyAfterSeconds = 0.5f;
};

// Everything the phone-service stand-ins are told from outside the code. Other systems keep
// their own sections in the same file and read them with Settings::Section.
struct SettingsData {
    AdSettings ads;
    AnalyticsSettings analytics;
    NotificationSettings notifications;
    bool networkReachable = true;
    std::string attributionToken = "vk7q2m9x4p1a";
    std::string socialAppId = "velkarn-local";
    std::size_t crashLogMaxBytes = 256 * 1024;
    nlohmann::json document = nlohmann::json::object();  // the whole file as read
};

// The one settings file, $XDG_CONFIG_HOME/velkarn/settings.json (~/.config when unset). A
// missing file means the defaults; a malformed one, or a field of the wrong kind, gives one
// warning naming the file and the fields, and the defaults for what could not be read.
class Settings {
public:
    static std::filesystem::path DefaultPath();
    static SettingsData Load(const std::filesystem::path& file);

    static const SettingsData& Current();
    static void Use(SettingsData data);
    // A top-level object of the file (e.g. "keys"), or an empty object when it has none.
    static const nlohmann::json& Section(std::string_view name);
    // Puts one section into the file and into Current(), keeping everything else in the file as
    // it is. A file that is there but no JSON object is left alone (a hand edit with a typo is
    // never replaced): then, or when the file cannot be written, says why.
    static std::optional<std::string> SaveSection(const std::filesystem::path& file,
                                                  const std::string& name,
                                                  const nlohmann::json& section);
};

}  // namespace engine
