#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PrefStore.h"

namespace engine {

// A store that lives only as long as the process: for tests, the fallback when nothing else
// was set up, and the run's own copy of the values inside the file store.
class MemoryPrefStore : public PrefStore {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool HasKey(std::string_view key) override;
    bool Commit(const PrefChanges& changes) override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace engine
