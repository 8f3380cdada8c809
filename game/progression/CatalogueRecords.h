#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/foundation/Enums.h"

namespace velkarn {

// An enumeration field holds a member name ("Blue") or its number.
template <class E>
E ReadEnum(engine::JsonReader& record, std::string_view field, E fallback) {
    const nlohmann::json* value = record.Find(field);
    if (!value) return fallback;
    if (value->is_string()) {
        if (auto parsed = ParseEnum<E>(value->get<std::string>())) return *parsed;
    } else if (value->is_number_integer()) {
        const auto e = static_cast<E>(record.Integer(field, 0));
        if (!ToString(e).empty()) return e;
    }
    record.Fail(field, "is not a known value");
}

// Every record of a catalogue folder read by `parse` (which throws a JsonError for a broken
// record), in the folder's record order. A broken record is reported with its file and place
// and left out; the rest of the catalogue loads.
template <class T, class Parse>
std::vector<T> LoadCatalogue(std::string_view folder, Parse parse) {
    std::vector<T> out;
    for (const engine::JsonRecord& record : engine::Resources::LoadFolder(folder)) {
        try {
            engine::JsonReader reader(record.value, record.path);
            T item = parse(reader);
            reader.Finish();
            out.push_back(std::move(item));
        } catch (const engine::JsonError& e) {
            engine::LogBrokenAsset(record.file, std::string(e.what()) + "; the record is skipped");
        }
    }
    return out;
}

}  // namespace velkarn
