#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// "WardrobePreview": the wardrobe open over a board with the coin counter, going through its
// tabs by itself every few seconds (colours, then hats with a hat for sale focused, then sets
// with a set for sale focused) while working for real on the saved data. A review board for
// the look, reached with --scene WardrobePreview.
void BuildWardrobePreviewScene(engine::Engine& engine);

}  // namespace velkarn
