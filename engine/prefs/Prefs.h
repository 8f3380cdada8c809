#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace engine {

// The game's way into the current preference store: engine::Prefs::GetInt("Coin", 0).
// Until a store is chosen an in-memory one stands in, so code and tests that never set one up
// still run (their values just do not outlive the process). Every write answers whether it is
// kept for the next run.
class Prefs {
public:
    // Passing nullptr starts a fresh in-memory store.
    static void Use(std::unique_ptr<PrefStore> store);
    static PrefStore& Current();

    static int GetInt(std::string_view key, int defaultValue);
    static bool SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Several keys that must change together: all of them are kept, or none.
    static bool Commit(const PrefChanges& changes);
};

}  // namespace engine
