#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// "WidgetGallery": every kind of interface widget in its states on one screen (buttons at
// rest, held and switched off, an image at half alpha over another, rich text with a line of
// escaped player text, sliders, an input field being edited, a scrolled list, a grid and an
// open popup). A review board for the interface look, reached with --scene WidgetGallery.
void BuildWidgetGalleryScene(engine::Engine& engine);

}  // namespace velkarn
