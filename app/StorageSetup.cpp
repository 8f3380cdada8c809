/*
 * Opens the SQLite preference store ahead of its use: SetupStorage starts the work and UseStorage
 * collects the result, both through one shared ReadAhead and the same key.
 */
#include "app/StorageSetup.h"

#include <memory>

#include "engine/core/ReadAhead.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/resources/Resources.h"

namespace velkarn {

namespace {

constexpr const char* kStoreFile = "prefs.sqlite";

engine::ReadAhead<std::unique_ptr<engine::PrefStore>>& Opening() {
    static engine::ReadAhead<std::unique_ptr<engine::PrefStore>> opening;
    return opening;
}

}  // namespace

void SetupStorage(const Options& options) {
    engine::Resources::SetRoot(options.assetsDir);
    // The path is captured by value, so the worker does not depend on `options` staying alive.
    Opening().Start(kStoreFile, [file = options.dataDir / kStoreFile] {
        return std::unique_ptr<engine::PrefStore>(std::make_unique<engine::SqlitePrefStore>(file));
    });
}

void UseStorage() {
    if (auto store = Opening().Take(kStoreFile)) engine::Prefs::Use(std::move(*store));
}

}  // namespace velkarn
