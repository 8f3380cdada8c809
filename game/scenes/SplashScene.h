#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// "Splash": the first screen of the app, with the services that live for the whole run and
// the chance of the first app-open advert; it hands over to "Menu".
void BuildSplashScene(engine::Engine& engine);

}  // namespace velkarn
