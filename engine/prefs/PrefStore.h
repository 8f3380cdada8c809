#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where saved settings and progress live across runs. A key holds either a 32-bit integer or a
// text; the two kinds never mix, so reading a key as the other kind gives the caller's default.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace engine
