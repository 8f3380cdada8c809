/*
 * Forwards each call to a single store shared by the whole process, which Slot owns. Current
 * creates the in-memory one on first need, so Use should come before the first write: values
 * written earlier are not carried over.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

namespace {

std::unique_ptr<PrefStore>& Slot() {
    // Built on the first call and null until a store is put in.
    static std::unique_ptr<PrefStore> store;
    return store;
}

}  // namespace

void Prefs::Use(std::unique_ptr<PrefStore> store) {
    // The previous store is destroyed here, so references obtained from Current before this must
    // not be used again.
    Slot() = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

PrefStore& Prefs::Current() {
    auto& store = Slot();
    if (!store) store = std::make_unique<MemoryPrefStore>();
    return *store;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
bool Prefs::SetInt(std::string_view key, int value) {
    return Current().SetInt(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Current().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
bool Prefs::DeleteKey(std::string_view key) {
    return Current().DeleteKey(key);
}
bool Prefs::DeleteAll() {
    return Current().DeleteAll();
}

bool Prefs::Commit(const PrefChanges& changes) {
    return Current().Commit(changes);
}

}  // namespace engine
