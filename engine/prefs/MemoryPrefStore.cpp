/*
 * Keeps values in a map where each entry is an int or a text, and answers reads from it alone.
 * Commit is the one way in, and it cannot report failure.
 */
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

int MemoryPrefStore::GetInt(std::string_view key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A text under this key gives null here, so the default comes back although HasKey is true.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool MemoryPrefStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

bool MemoryPrefStore::Commit(const PrefChanges& changes) {
    // Clearing comes first, so a batch of DeleteAll then SetInt("Coin", 5) leaves Coin alone.
    if (changes.clearsAll()) values_.clear();
    for (const auto& [key, value] : changes.values()) {
        if (const int* number = std::get_if<int>(&value)) {
            values_.insert_or_assign(key, *number);
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            values_.insert_or_assign(key, *text);
        } else if (auto it = values_.find(key); it != values_.end()) {
            // Deleting an absent key does nothing.
            values_.erase(it);
        }
    }
    return true;
}

}  // namespace engine
