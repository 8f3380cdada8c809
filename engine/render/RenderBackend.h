#pragma once

#include "engine/render/Image.h"
#include "engine/render/Viewport.h"

namespace engine {

// Where frames go: a window, an offscreen image, or nowhere.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The image to draw this frame into, sized to the real output pixels of the letterboxed
    // view; none when nothing is to be drawn (headless, minimised).
    virtual Image* BeginFrame() = 0;
    // Shows (or keeps) what was drawn since BeginFrame.
    virtual void EndFrame() = 0;
};

// Draws nothing: tests and servers.
class HeadlessBackend : public RenderBackend {
public:
    Image* BeginFrame() override { return nullptr; }
    void EndFrame() override {}
};

// Renders into memory as a screen of the given size shows the game: the 16:9 view as large as
// fits, centred between black bars. The last frame stays readable, bars included.
class OffscreenBackend : public RenderBackend {
public:
    OffscreenBackend(int width, int height);
    OffscreenBackend();  // the reference size

    Image* BeginFrame() override { return &view_; }
    void EndFrame() override {}
    const Image& image() const { return output_; }

private:
    Image output_;
    Image view_;  // borrows the part of the output between the bars
};

}  // namespace engine
