/*
 * Reads typed fields from one JSON record without throwing for a missing or mistyped one: the
 * getter returns a usable value and the first problem is kept for the caller to look at
 * afterwards. CatalogueFolder supplies each record with a text that says where it stands, and
 * ReportBrokenRecord logs the problem of a record that is left out.
 */
#include "game/progression/CatalogueRecords.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace velkarn {

RecordReader::RecordReader(const nlohmann::json& record, std::string where)
    : record_(record), where_(std::move(where)) {
    if (!record_.is_object()) problem_ = where_ + ": a record must be a JSON object";
}

const nlohmann::json* RecordReader::Find(const char* field) {
    if (!record_.is_object()) return nullptr;
    auto it = record_.find(field);
    // An explicit null counts as absent: it takes the fallback, or is reported missing when there
    // is none.
    return it == record_.end() || it->is_null() ? nullptr : &*it;
}

void RecordReader::Fail(const char* field, const char* what) {
    if (!problem_.empty()) return;  // the first problem says enough
    problem_ = where_ + (name_.empty() ? "" : " (" + name_ + ")") + ": field " + field + " " + what;
}

int RecordReader::Int(const char* field, std::optional<int> fallback) {
    const nlohmann::json* value = Find(field);
    if (!value) {
        // No fallback means the field is required. The 0 returned then is only a filler; problem_
        // tells it from a real 0.
        if (!fallback) Fail(field, "is missing");
        return fallback.value_or(0);
    }
    // A value written as 3.0 is held as floating point and refused, like the text "3".
    if (!value->is_number_integer()) {
        Fail(field, "is not a whole number");
        return fallback.value_or(0);
    }
    return value->get<int>();
}

std::string RecordReader::String(const char* field, std::optional<std::string> fallback) {
    const nlohmann::json* value = Find(field);
    if (!value) {
        if (!fallback) Fail(field, "is missing");
        return fallback.value_or("");
    }
    if (!value->is_string()) {
        Fail(field, "is not a text");
        return fallback.value_or("");
    }
    return value->get<std::string>();
}

bool RecordReader::Bool(const char* field, bool fallback) {
    const nlohmann::json* value = Find(field);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        Fail(field, "is not true or false");
        return fallback;
    }
    return value->get<bool>();
}

std::vector<std::pair<std::string, nlohmann::json>> CatalogueFolder(const std::string& folder) {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    std::map<std::filesystem::path, int> perFile;
    for (auto& record : engine::Resources::LoadFolder(folder)) {
        // Each file counts from 0, so the first record of every file is called "record 1".
        int index = perFile[record.file]++;
        out.emplace_back(folder + "/" + record.file.filename().string() + " record " + std::to_string(index + 1),
                         std::move(record.value));
    }
    return out;
}

void ReportBrokenRecord(const RecordReader& reader) {
    engine::Log::Error("Skipping a catalogue record: " + reader.problem());
}

}  // namespace velkarn
