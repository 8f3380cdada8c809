#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// The objects of the services that live for the whole process: the advert front with the
// app-open trigger, analytics, and the common services. Every scene that can be the first one
// adds them; in a later scene the copies remove themselves. `firstAppOpenCheck` is for the
// scene that may show the first app-open advert of the run (the splash).
void AddServiceObjects(engine::Engine& engine, bool firstAppOpenCheck = false);

}  // namespace velkarn
