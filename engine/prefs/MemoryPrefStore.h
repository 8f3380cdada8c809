#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PrefStore.h"

namespace engine {

// A store that lives only as long as the process: for tests, and the fallback when nothing
// else was set up.
class MemoryPrefStore : public PrefStore {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace engine
