#include "engine/platform/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/ReplaceFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Reads one section's fields, noting each field it had to leave at its default.
class SectionReader {
public:
    SectionReader(const nlohmann::json& document, std::string section,
                  std::vector<std::string>& problems)
        : section_(std::move(section)), problems_(problems) {
        auto it = document.find(section_);
        if (it == document.end()) return;
        if (it->is_object()) {
            object_ = &*it;
        } else {
            problems_.push_back("\"" + section_ + "\" is not an object");
        }
    }

    void Text(const char* key, std::string& out) {
        if (const auto* v = Find(key)) {
            if (v->is_string() && !v->get<std::string>().empty()) {
                out = v->get<std::string>();
            } else {
                Bad(key, "a text");
            }
        }
    }
    void Flag(const char* key, bool& out) {
        if (const auto* v = Find(key)) {
            if (v->is_boolean()) {
                out = v->get<bool>();
            } else {
                Bad(key, "true or false");
            }
        }
    }
    void Number(const char* key, float& out, float min, float max) {
        if (const auto* v = Find(key)) {
            double d = v->is_number() ? v->get<double>() : min - 1.0;
            if (d >= min && d <= max) {
                out = static_cast<float>(d);
            } else {
                Bad(key, "a number from " + Short(min) + " to " + Short(max));
            }
        }
    }
    void Size(const char* key, std::size_t& out, std::size_t min) {
        if (const auto* v = Find(key)) {
            if (v->is_number_unsigned() && v->get<std::size_t>() >= min) {
                out = v->get<std::size_t>();
            } else {
                Bad(key, "a whole number of at least " + std::to_string(min));
            }
        }
    }

    void Bad(const char* key, const std::string& expected) {
        problems_.push_back(section_ + "." + key + " should be " + expected);
    }

private:
    const nlohmann::json* Find(const char* key) const {
        if (!object_) return nullptr;
        auto it = object_->find(key);
        return it == object_->end() ? nullptr : &*it;
    }
    static std::string Short(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    const nlohmann::json* object_ = nullptr;
    std::string section_;
    std::vector<std::string>& problems_;
};

// A lower-case letters and digits token of twelve characters, as the attribution service
// issues them.
bool IsAttributionToken(const std::string& token) {
    if (token.size() != 12) return false;
    for (char c : token) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

void ReadSections(SettingsData& data, std::vector<std::string>& problems) {
    const nlohmann::json& doc = data.document;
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
    std::string token = data.attributionToken;
    attribution.Text("token", token);
    if (IsAttributionToken(token)) {
        data.attributionToken = token;
    } else {
        attribution.Bad("token", "twelve lower-case letters and digits");
    }

    SectionReader social(doc, "social", problems);
    social.Text("appId", data.socialAppId);

    SectionReader crash(doc, "crashReports", problems);
    crash.Size("maxBytes", data.crashLogMaxBytes, 1024);
}

SettingsData& CurrentData() {
    static SettingsData data;
    return data;
}

// A settings path that is a folder, or a file that fails half-way, must not stop the game:
// the stream would throw from inside the parser.
nlohmann::json ReadDocument(const fs::path& file) {
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        try {
            std::ifstream in(file);
            return nlohmann::json::parse(in, nullptr, false);
        } catch (const std::exception&) {
        }
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace

fs::path Settings::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return fs::path(xdg) / "velkarn" / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "velkarn" / "settings.json";
    return fs::current_path() / "velkarn-settings.json";
}

SettingsData Settings::Load(const fs::path& file) {
    SettingsData data;
    std::error_code ec;
    if (!fs::exists(file, ec)) return data;  // no file: every default holds
    nlohmann::json doc = ReadDocument(file);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("settings " + file.string() +
                     " is not a JSON object; every setting keeps its default");
        return data;
    }
    data.document = std::move(doc);
    std::vector<std::string> problems;
    ReadSections(data, problems);
    if (!problems.empty()) {
        std::string message = "settings " + file.string() + ": ";
        for (std::size_t i = 0; i < problems.size(); ++i) {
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
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& doc = CurrentData().document;
    auto it = doc.find(name);
    return it != doc.end() && it->is_object() ? *it : empty;
}

std::optional<std::string> Settings::SaveSection(const fs::path& file, const std::string& name,
                                                 const nlohmann::json& section) {
    nlohmann::json doc = nlohmann::json::object();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        doc = ReadDocument(file);
        if (doc.is_discarded() || !doc.is_object()) {
            return file.string() + " is not a JSON object; mend or remove it to save settings";
        }
    }
    doc[name] = section;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec || (ec = ReplaceFile(file, doc.dump(2) + '\n'))) {
        return "cannot write " + file.string() + ": " + ec.message();
    }
    CurrentData().document[name] = section;
    return std::nullopt;
}

}  // namespace engine
