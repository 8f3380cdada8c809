#include "app/StorageSetup.h"

#include <memory>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/resources/Resources.h"

namespace velkarn {

void SetupStorage(const Options& options) {
    engine::Resources::SetRoot(options.assetsDir);
    engine::Prefs::Use(std::make_unique<engine::SqlitePrefStore>(options.dataDir / "prefs.sqlite"));
}

}  // namespace velkarn
