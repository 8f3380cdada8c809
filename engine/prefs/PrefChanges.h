#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Several writes that belong together, such as the coins paid and the item bought with them:
// a store commits them all or none, so a killed process or a full disk never leaves one
// without the other.
class PrefChanges {
public:
    // No value means the key is deleted.
    using Value = std::variant<std::monostate, int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    PrefChanges& SetInt(std::string_view key, int value);
    PrefChanges& SetString(std::string_view key, std::string_view value);
    PrefChanges& DeleteKey(std::string_view key);
    // Deletes every key, including those changed earlier in this batch.
    PrefChanges& DeleteAll();

    // Adds changes made after these, the later ones winning.
    void Merge(const PrefChanges& later);
    void Clear();

    bool empty() const { return values_.empty() && !clearsAll_; }
    // Every key is deleted before the values are written.
    bool clearsAll() const { return clearsAll_; }
    const Values& values() const { return values_; }

private:
    Values values_;
    bool clearsAll_ = false;
};

}  // namespace engine
