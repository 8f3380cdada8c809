/*
 * Reads and writes JSON settings files in a temporary folder and compares what comes back with the
 * built-in defaults. Most tests write a text, load it into a SettingsData and look at its fields,
 * while a LogCapture collects the warnings. Settings::Section answers from state shared by the
 * whole process, which Use and SaveSection change, so the tests that read it end with Use({}).
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Settings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        auto file = dir.path() / "settings.json";
        // The unnamed stream dies at the end of this statement, so the text is flushed and the
        // file closed before the path is returned. Opening truncates, so a second call in one test
        // replaces the first text.
        std::ofstream(file) << text;
        return file;
    }
    velkarn::test::TempDir dir;
    LogCapture log;
};

TEST_F(SettingsTest, MissingFileGivesTheDefaultsQuietly) {
    SettingsData data = Settings::Load(dir.path() / "none.json");
    EXPECT_EQ(data.ads.rewardedUnitId, "house-rewarded");
    EXPECT_TRUE(data.analytics.enabled);
    EXPECT_TRUE(data.networkReachable);
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(SettingsTest, MalformedFilesWarnOnceAndKeepTheDefaults) {
    // The first text breaks off in the middle; the other two are valid JSON whose root is an array
    // or a string instead of an object.
    for (const char* text : {"{ \"ads\": ", "[1, 2]", "\"text\""}) {
        // The log lives as long as the test, so without this the second text would already count
        // two warnings.
        log.warnings.clear();
        SettingsData data = Settings::Load(Write(text));
        EXPECT_EQ(data.ads.fillRate, 1.0f) << text;
        ASSERT_EQ(log.warnings.size(), 1u) << text;
        EXPECT_NE(log.warnings[0].find("settings.json"), std::string::npos);
    }
}

TEST_F(SettingsTest, ASettingsPathThatIsAFolderWarnsAndKeepsTheDefaults) {
    const auto folder = dir.path() / "settings.json";
    std::filesystem::create_directory(folder);
    SettingsData data = Settings::Load(folder);
    EXPECT_EQ(data.ads.fillRate, 1.0f);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("settings.json"), std::string::npos);
    // A value here is the description of a problem; std::nullopt would mean the section was saved.
    EXPECT_TRUE(Settings::SaveSection(folder, "keys", nlohmann::json::object()).has_value());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(SettingsTest, ReadsGoodFieldsAndNamesTheBadOnesInOneWarning) {
    // Each bad field fails differently: -3 is a number out of range, "yes" is text where a bool
    // belongs, filRate is a misspelt key, and 18446744073709551615 is 2^64 - 1, too large for a
    // signed 64-bit integer.
    SettingsData data = Settings::Load(Write(R"({
        "ads": {"fillRate": 0.25, "loadDelaySeconds": -3, "instant": "yes",
                "rewardedUnitId": "my-unit", "filRate": 0.5},
        "analytics": {"enabled": false},
        "social": "velkarn",
        "crashReports": {"maxBytes": 18446744073709551615},
        "network": {"reachable": false},
        "attribution": {"token": "NOT-A-TOKEN"},
        "keys": {"jump": "Space"}
    })"));
    EXPECT_EQ(data.ads.fillRate, 0.25f);
    EXPECT_EQ(data.ads.rewardedUnitId, "my-unit");
    // Comparing with a default-made struct keeps this true when the default itself is changed.
    EXPECT_EQ(data.ads.loadDelaySeconds, AdSettings{}.loadDelaySeconds);
    EXPECT_FALSE(data.ads.instant);
    EXPECT_FALSE(data.analytics.enabled);
    EXPECT_FALSE(data.networkReachable);
    EXPECT_EQ(data.attributionToken, SettingsData{}.attributionToken);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(data.crashLogMaxBytes, SettingsData{}.crashLogMaxBytes);
    for (const char* field : {"ads.loadDelaySeconds", "ads.instant", "ads.filRate",
                              "attribution.token", "social", "crashReports.maxBytes"}) {
        EXPECT_NE(log.warnings[0].find(field), std::string::npos) << field;
    }

    // Other systems read their own sections of the same file.
    Settings::Use(data);
    EXPECT_EQ(Settings::Section("keys").value("jump", ""), "Space");
    EXPECT_TRUE(Settings::Section("nothing").empty());
    Settings::Use({});
}

TEST_F(SettingsTest, SavingASectionKeepsTheRestOfTheFile) {
    const auto file = Write(R"({"ads": {"fillRate": 0.5}, "mine": [1, 2]})");
    EXPECT_EQ(Settings::SaveSection(file, "keys", {{"jump", {"K"}}}), std::nullopt);
    SettingsData data = Settings::Load(file);
    EXPECT_EQ(data.ads.fillRate, 0.5f);
    EXPECT_EQ(data.document["mine"], nlohmann::json({1, 2}));
    // The inner braces in the call above make a one-element array, hence the index.
    EXPECT_EQ(data.document["keys"]["jump"][0], "K");
    EXPECT_EQ(Settings::Section("keys")["jump"][0], "K") << "what runs now sees it too";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));

    // No file and no folder yet: both are made.
    const auto fresh = dir.path() / "config" / "velkarn" / "settings.json";
    EXPECT_EQ(Settings::SaveSection(fresh, "keys", nlohmann::json::object()), std::nullopt);
    EXPECT_TRUE(Settings::Load(fresh).document.contains("keys"));
    Settings::Use({});
}

TEST_F(SettingsTest, AFileThatIsNoJsonObjectIsNeverOverwritten) {
    // The comma before the last brace makes this invalid JSON. A save that started over from an
    // empty object would lose the fillRate of 0.5.
    const std::string typo = R"({"ads": {"fillRate": 0.5},})";
    const auto file = Write(typo);
    auto problem = Settings::SaveSection(file, "keys", nlohmann::json::object());
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("settings.json is not a JSON object"), std::string::npos);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), typo);
}

}  // namespace
}  // namespace engine
