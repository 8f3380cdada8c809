#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// The event dispatcher, the object pool (with the hit bursts) and the audio manager with every
// game sound, each made only when the process does not have one yet.
void BuildMatchServices(engine::Engine& engine);

}  // namespace velkarn
