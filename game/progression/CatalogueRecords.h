#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/foundation/Enums.h"

namespace velkarn {

// Reads the fields of one catalogue record, collecting what is wrong with it instead of
// throwing, so that a broken record is reported by name and the rest of the catalogue loads.
class RecordReader {
public:
    RecordReader(const nlohmann::json& record, std::string where);

    int Int(const char* field, std::optional<int> fallback = std::nullopt);
    std::string String(const char* field, std::optional<std::string> fallback = std::nullopt);
    bool Bool(const char* field, bool fallback);
    // An enumeration field holds a member name ("Blue") or its number.
    template <class E>
    E Enum(const char* field, E fallback) {
        const nlohmann::json* value = Find(field);
        if (!value) return fallback;
        if (value->is_string()) {
            if (auto parsed = ParseEnum<E>(value->get<std::string>())) return *parsed;
        } else if (value->is_number_integer()) {
            auto e = static_cast<E>(value->get<int>());
            if (!ToString(e).empty()) return e;
        }
        Fail(field, "is not a known value");
        return fallback;
    }

    bool ok() const { return problem_.empty(); }
    // "Skin/sets.json record 3 (Jinx): field price is not a whole number".
    const std::string& problem() const { return problem_; }
    void SetName(const std::string& name) { name_ = name; }

private:
    const nlohmann::json* Find(const char* field);
    void Fail(const char* field, const char* what);

    const nlohmann::json& record_;
    std::string where_;
    std::string name_;
    std::string problem_;
};

// Every record of a catalogue folder, parsed by `parse` (which answers none for a broken record,
// after which the reader's problem is logged), in the folder's record order.
template <class T>
std::vector<T> LoadCatalogue(const std::string& folder,
                             const std::function<std::optional<T>(RecordReader&)>& parse);

// The records of a folder as (description of the place, JSON) pairs; logs folder problems.
std::vector<std::pair<std::string, nlohmann::json>> CatalogueFolder(const std::string& folder);
void ReportBrokenRecord(const RecordReader& reader);

template <class T>
std::vector<T> LoadCatalogue(const std::string& folder,
                             const std::function<std::optional<T>(RecordReader&)>& parse) {
    std::vector<T> out;
    for (auto& [where, json] : CatalogueFolder(folder)) {
        RecordReader reader(json, where);
        std::optional<T> record = json.is_object() ? parse(reader) : std::nullopt;
        if (record && reader.ok()) {
            out.push_back(std::move(*record));
        } else {
            ReportBrokenRecord(reader);
        }
    }
    return out;
}

}  // namespace velkarn
