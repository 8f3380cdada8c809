#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// "LuckySpinPreview": the lucky-spin wheel open over a board, spinning once by itself after a
// moment (free, or for an advert when today's free spin is used up), then showing the prize in
// the reward popup and closing it after a while, working for real on the saved data. A review
// board for the look, reached with --scene LuckySpinPreview.
void BuildLuckySpinPreviewScene(engine::Engine& engine);

}  // namespace velkarn
