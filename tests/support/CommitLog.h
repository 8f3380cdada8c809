#pragma once

#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefStore.h"

// The memory store, noting the keys of every commit, so a test can tell one save from several.
class CommitLog : public engine::MemoryPrefStore {
public:
    std::vector<std::vector<std::string>>* commits = nullptr;
    bool Commit(const engine::PrefChanges& changes) override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : changes.values()) keys.push_back(key);
        commits->push_back(keys);
        return MemoryPrefStore::Commit(changes);
    }
};
