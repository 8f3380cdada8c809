/*
 * Turns a JSON file into SettingsData and holds one process-wide copy of it. Load parses the
 * document, then ReadSections has one SectionReader per section overwrite the defaults and gather
 * problems for a single warning. What Load returns reaches Current and Section only once it is
 * passed to Use. SaveSection reads the file again, replaces one section, writes everything back
 * and then updates the raw document in the shared copy; the typed fields there stay as they were.
 */
#include "engine/platform/Settings.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/ReplaceFile.h"
#include "engine/resources/JsonReader.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Reads one section field by field: a field that cannot be read is noted and keeps its
// default, and the rest of the section is still read, so one typo costs one setting.
class SectionReader {
public:
    SectionReader(JsonReader& file, const char* section, std::vector<std::string>& problems)
        : problems_(problems) {
        // When the section is missing or its lookup throws, fields_ stays empty and every later
        // read of the section does nothing.
        Note([&] {
            if (const nlohmann::json* object = file.Object(section))
                fields_.emplace(*object, section);
        });
    }
    // A field nobody reads in one of these sections is most likely misspelt.
    ~SectionReader() {
        // Runs when the reader leaves scope, after the section's fields were read. Try catches the
        // JsonError, which must not escape a destructor.
        Try([](JsonReader& fields) { fields.Finish(); });
    }

    void Text(const char* key, std::string& out) {
        Try([&](JsonReader& fields) {
            std::string text = fields.String(key, out);
            if (text.empty()) fields.Fail(key, "must be a non-empty text");
            out = std::move(text);
        });
    }
    void Flag(const char* key, bool& out) {
        Try([&](JsonReader& fields) { out = fields.Bool(key, out); });
    }
    void Number(const char* key, float& out, float min, float max) {
        Try([&](JsonReader& fields) {
            // The present value of out goes in as the default, and out is assigned only once the
            // read has returned, so a JsonError leaves it untouched.
            out = static_cast<float>(fields.Number(key, out, min, max));
        });
    }
    void Size(const char* key, std::size_t& out, std::size_t min) {
        Try([&](JsonReader& fields) {
            out = static_cast<std::size_t>(fields.Integer<long long>(
                key, static_cast<long long>(out), static_cast<long long>(min)));
        });
    }
    // Runs a reading of the section's own (a field checked beyond its kind) the same way.
    template <class Read>
    void Try(Read&& read) {
        if (fields_) Note([&] { read(*fields_); });
    }

private:
    template <class Read>
    void Note(Read&& read) {
        try {
            // Only JsonError is turned into a noted problem; other exceptions pass through to the
            // caller.
            read();
        } catch (const JsonError& e) {
            problems_.push_back(e.what());
        }
    }

    std::optional<JsonReader> fields_;
    std::vector<std::string>& problems_;
};

// A lower-case letters and digits token of twelve characters, as the attribution service
// issues them.
bool IsAttributionToken(const std::string& token) {
    // "abc123def456" passes; "Abc123def456" fails at its first letter, and a thirteenth character
    // fails here.
    if (token.size() != 12) return false;
    for (char c : token) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Every section this layer owns; other top-level sections belong to other systems.
void ReadSections(SettingsData& data, std::vector<std::string>& problems) {
    JsonReader doc(data.document, "");
    // The readers live until this function returns, so their closing checks add to problems before
    // Load looks at it.
    SectionReader ads(doc, "ads", problems);
    ads.Text("bannerUnitId", data.ads.bannerUnitId);
    ads.Text("interstitialUnitId", data.ads.interstitialUnitId);
    ads.Text("rewardedUnitId", data.ads.rewardedUnitId);
    ads.Text("appOpenUnitId", data.ads.appOpenUnitId);
    ads.Number("loadDelaySeconds", data.ads.loadDelaySeconds, 0.0f, 600.0f);
    ads.Number("fillRate", data.ads.fillRate, 0.0f, 1.0f);
    ads.Number("showFailureRate", data.ads.showFailureRate, 0.0f, 1.0f);
    ads.Number("rewardedSeconds", data.ads.rewardedSeconds, 0.0f, 120.0f);
    ads.Number("interstitialSeconds", data.ads.interstitialSeconds, 0.0f, 120.0f);
    ads.Number("appOpenSeconds", data.ads.appOpenSeconds, 0.0f, 120.0f);
    ads.Flag("instant", data.ads.instant);

    SectionReader analytics(doc, "analytics", problems);
    analytics.Flag("enabled", data.analytics.enabled);
    analytics.Flag("failDependencyCheck", data.analytics.failDependencyCheck);

    SectionReader notifications(doc, "notifications", problems);
    notifications.Flag("desktop", data.notifications.desktop);
    notifications.Number("readyAfterSeconds", data.notifications.readyAfterSeconds, 0.0f, 60.0f);

    SectionReader network(doc, "network", problems);
    network.Flag("reachable", data.networkReachable);

    SectionReader attribution(doc, "attribution", problems);
    // Goes through Try directly because the token has a rule of its own, while its errors should
    // still be noted like the others.
    attribution.Try([&](JsonReader& fields) {
        std::string token = fields.String("token", data.attributionToken);
        if (!IsAttributionToken(token)) {
            fields.Fail("token", "must be twelve lower-case letters and digits");
        }
        data.attributionToken = std::move(token);
    });

    SectionReader social(doc, "social", problems);
    social.Text("appId", data.socialAppId);

    SectionReader crash(doc, "crashReports", problems);
    crash.Size("maxBytes", data.crashLogMaxBytes, 1024);
}

// The whole file, or an empty object when there is none. A file that is there but is no JSON
// object is a JsonError naming where it goes wrong.
nlohmann::json ReadDocument(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return nlohmann::json::object();
    nlohmann::json doc;
    try {
        doc = ReadJsonFile(file);
    } catch (const nlohmann::json::exception& e) {
        // Changes the library's exception into a JsonError, so Load and SaveSection have one type
        // to catch for a malformed file.
        throw JsonError("", "is not valid JSON (" + LibraryMessage(e) + ")");
    }
    if (!doc.is_object()) throw JsonError("", "must be a JSON object");
    return doc;
}

SettingsData& CurrentData() {
    // Created on first use, so Current gives plain defaults until Use is called.
    static SettingsData data;
    return data;
}

}  // namespace

fs::path Settings::DefaultPath() {
    // An empty variable counts as unset: with XDG_CONFIG_HOME empty and HOME=/home/player the path
    // is /home/player/.config/velkarn/settings.json.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return fs::path(xdg) / "velkarn" / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "velkarn" / "settings.json";
    return fs::current_path() / "velkarn-settings.json";
}

SettingsData Settings::Load(const fs::path& file) {
    SettingsData data;
    try {
        data.document = ReadDocument(file);
    } catch (const JsonError& e) {
        Log::Warning("settings " + file.string() + ": " + e.what() +
                     "; every setting keeps its default");
        // The failed read assigned nothing, so data still holds the defaults and an empty
        // document.
        return data;
    }
    std::vector<std::string> problems;
    ReadSections(data, problems);
    if (!problems.empty()) {
        std::string message = "settings " + file.string() + ": ";
        for (std::size_t i = 0; i < problems.size(); ++i) {
            // The separator goes before every problem but the first, giving "a; b" for two.
            message += (i ? "; " : "") + problems[i];
        }
        Log::Warning(message + " (kept the defaults there)");
    }
    return data;
}

const SettingsData& Settings::Current() {
    return CurrentData();
}

void Settings::Use(SettingsData data) {
    CurrentData() = std::move(data);
}

const nlohmann::json& Settings::Section(std::string_view name) {
    // Static, because a reference to it is returned and must outlive the call. A reference into
    // the document, by contrast, should not be held across Use, which replaces that document.
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& doc = CurrentData().document;
    auto it = doc.find(name);
    // A section that is there but is no object is treated as missing.
    return it != doc.end() && it->is_object() ? *it : empty;
}

std::optional<std::string> Settings::SaveSection(const fs::path& file, const std::string& name,
                                                 const nlohmann::json& section) {
    nlohmann::json doc;
    try {
        // The file is read afresh instead of taken from Current, so edits made to it since Load
        // are kept.
        doc = ReadDocument(file);
    } catch (const JsonError&) {
        return file.string() + " is not a JSON object; mend or remove it to save settings";
    }
    // Replaces the section whole; keys that are only in the old one are gone, not merged.
    doc[name] = section;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // A failed directory creation skips the write, and the assignment keeps the write's own error
    // for the message.
    if (ec || (ec = ReplaceFile(file, doc.dump(2) + '\n'))) {
        return "cannot write " + file.string() + ": " + ec.message();
    }
    // Reached only after a successful write, so a failed save leaves the shared document
    // unchanged.
    CurrentData().document[name] = section;
    return std::nullopt;
}

}  // namespace engine
