/*
 * Translates between the settings document's lists of input names and the in-memory ActionInputs.
 * Read starts from the defaults and replaces an action's inputs only when its whole list parses,
 * collecting a text for everything it could not use. Load wraps Read and turns those texts into a
 * single log line, while Write goes the other way, using the same InputSourceName spelling that
 * the messages use.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>
#include <variant>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kSection = "keys";

std::string Names(const std::vector<InputSource>& sources) {
    std::string text;
    for (const InputSource& s : sources) {
        if (!text.empty()) text += ", ";
        text += InputSourceName(s);
    }
    return text;
}

// The action's inputs as the file gives them, or why they cannot be used.
std::variant<std::vector<InputSource>, std::string> ReadAction(const nlohmann::json& value) {
    if (!value.is_array()) return std::string("should be a list of key and pad button names");
    std::vector<InputSource> sources;
    // One bad entry rejects the whole list: a valid name followed by an unknown one keeps the
    // action's default, not just the valid name.
    for (const nlohmann::json& name : value) {
        if (!name.is_string()) return std::string("should hold names only");
        const std::string& text = name.get_ref<const std::string&>();
        auto source = ParseInputSource(text);
        if (!source) return std::string("names \"").append(text).append("\", no key or pad button");
        // Repeats are dropped and first-seen order is kept, so ["Space", "Space"] yields one
        // source.
        if (std::ranges::find(sources, *source) == sources.end()) sources.push_back(*source);
    }
    if (sources.empty()) return std::string("has no key or pad button");
    return sources;
}

}  // namespace

KeyBindings KeyBindings::Read(const nlohmann::json& document) {
    KeyBindings read{InputActions::Defaults(), {}};
    auto section = document.find(kSection);
    // find also returns end() when the document is not an object, so such a document quietly gives
    // the defaults.
    if (section == document.end()) return read;
    if (!section->is_object()) {
        read.problems.push_back("\"keys\" is not an object; every action keeps its default");
        return read;
    }
    for (const InputAction& action : InputActions::All()) {
        const std::string where = std::string(kSection) + "." + action.name;
        // Built before any replacement, while read.inputs still holds this action's default.
        const std::string fallback = " (kept " + Names(read.inputs[action.name]) + ")";
        auto value = section->find(action.name);
        if (value == section->end()) {
            read.problems.push_back(where + " is missing" + fallback);
            continue;
        }
        auto sources = ReadAction(*value);
        if (auto* why = std::get_if<std::string>(&sources)) {
            read.problems.push_back(where + " " + *why + fallback);
        } else {
            // The parsed list replaces the default outright; the two are not merged.
            read.inputs[action.name] = std::get<std::vector<InputSource>>(std::move(sources));
        }
    }
    // The loop above looks up known actions only, so stray names need this second pass.
    for (const auto& [name, value] : section->items()) {
        if (!InputActions::Find(name)) {
            read.problems.push_back(std::string(kSection) + "." + name + " is no action");
        }
    }
    // Runs on the final mix of file inputs and kept defaults, so a clash between the two is found
    // as well. Clashes are reported only; both actions keep the input.
    for (const InputClash& clash : FindClashes(read.inputs)) {
        read.problems.push_back(InputSourceName(clash.source) + " is both " + clash.first +
                                " and " + clash.second);
    }
    return read;
}

ActionInputs KeyBindings::Load(const nlohmann::json& document, const std::string& fileName) {
    KeyBindings read = Read(document);
    if (!read.problems.empty()) {
        std::string message = "settings " + fileName + ": ";
        for (std::size_t i = 0; i < read.problems.size(); ++i) {
            message += (i ? "; " : "") + read.problems[i];
        }
        Log::Warning(message);
    }
    // A member of a local is not moved implicitly on return, so the move avoids copying the map.
    return std::move(read.inputs);
}

nlohmann::json KeyBindings::Write(const ActionInputs& inputs) {
    nlohmann::json section = nlohmann::json::object();
    for (const InputAction& action : InputActions::All()) {
        nlohmann::json names = nlohmann::json::array();
        // An action absent from inputs is written with its defaults, so Read will not report it as
        // missing.
        auto it = inputs.find(action.name);
        for (const InputSource& s :
             it != inputs.end() ? it->second : InputActions::Defaults(action)) {
            names.push_back(InputSourceName(s));
        }
        section[action.name] = std::move(names);
    }
    return section;
}

}  // namespace engine
