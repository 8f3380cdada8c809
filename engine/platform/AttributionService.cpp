#include "engine/platform/AttributionService.h"

namespace engine {

void AttributionService::Start(const AttributionConfig& config) {
    // The token says which app this is, not who plays it; it may stand in the journal.
    journal_.Record(
        "attribution", "start",
        {{"appToken", config.appToken},
         {"environment",
          config.environment == AttributionEnvironment::Production ? "production" : "sandbox"},
         {"allowSuppressLogLevel", config.allowSuppressLogLevel ? "true" : "false"}});
    started_ = true;
}

}  // namespace engine
