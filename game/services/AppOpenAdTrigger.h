#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace velkarn {

// Decides when an app-open advert shows: in the first two seconds of the run, and when the app
// comes back from the background.
class AppOpenAdTrigger : public engine::Component {
public:
    // Whether this scene tries to show the first app-open advert of the run.
    bool firstCheck = true;

    void OnStart() override;
    void OnAppPause(bool paused) override;

private:
    engine::Routine FirstShowRoutine();
};

}  // namespace velkarn
