#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/PrefChanges.h"

namespace engine {

// Where saved settings and progress live across runs. A key holds either a 32-bit integer or a
// text; the two kinds never mix, so reading a key as the other kind gives the caller's default.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual bool HasKey(std::string_view key) = 0;

    // Applies every change or none. Reads see the changes at once either way; the answer says
    // whether they are also kept for the next run (false: only in memory for now).
    virtual bool Commit(const PrefChanges& changes) = 0;

    bool SetInt(std::string_view key, int value) {
        return Commit(PrefChanges().SetInt(key, value));
    }
    bool SetString(std::string_view key, std::string_view value) {
        return Commit(PrefChanges().SetString(key, value));
    }
    bool DeleteKey(std::string_view key) { return Commit(PrefChanges().DeleteKey(key)); }
    bool DeleteAll() { return Commit(PrefChanges().DeleteAll()); }
};

}  // namespace engine
