#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

class GameManager;

// The event dispatcher, the object pool (with the hit bursts) and the audio manager with every
// game sound, each made only when the process does not have one yet.
void BuildMatchServices(engine::Engine& engine);
// Starts reading what BuildMatchServices reads (every game sound, the pickups' pictures) on the
// workers.
void PreloadMatchServices();

// The match record of a scene that plays without a match: the fighters the scene places, being
// played from the start, with damage on, at normal speed, with the game's pickup template.
GameManager& BuildFreePlay(engine::Engine& engine);

}  // namespace velkarn
