#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// "AdPreview": a backdrop under the house adverts as a player meets them: the banner at the
// top at once, then (after two seconds) a rewarded advert. Reached with --scene AdPreview.
void BuildAdPreviewScene(engine::Engine& engine);

}  // namespace velkarn
