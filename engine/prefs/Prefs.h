#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace engine {

// The game's way into the current preference store: engine::Prefs::GetInt("Coin", 0).
// Until a store is chosen an in-memory one stands in, so code and tests that never set one up
// still run (their values just do not outlive the process).
class Prefs {
public:
    // Passing nullptr starts a fresh in-memory store.
    static void Use(std::unique_ptr<PrefStore> store);
    static PrefStore& Current();

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
