/*
 * Holds one final outcome per key, not a log of calls, so setting a key twice keeps the second
 * value.
 */
#include "engine/prefs/PrefChanges.h"

namespace engine {

PrefChanges& PrefChanges::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    return *this;
}

PrefChanges& PrefChanges::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    return *this;
}

PrefChanges& PrefChanges::DeleteKey(std::string_view key) {
    // The deletion stays as an entry; erasing it would leave the stored value untouched on commit.
    values_.insert_or_assign(std::string(key), std::monostate{});
    return *this;
}

PrefChanges& PrefChanges::DeleteAll() {
    values_.clear();
    clearsAll_ = true;
    return *this;
}

void PrefChanges::Merge(const PrefChanges& later) {
    if (later.clearsAll_) DeleteAll();
    for (const auto& [key, value] : later.values_) values_.insert_or_assign(key, value);
}

// Unlike DeleteAll, this forgets the batch and asks for no deletion.
void PrefChanges::Clear() {
    values_.clear();
    clearsAll_ = false;
}

}  // namespace engine
