#pragma once

#include "engine/render/Image.h"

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

// Renders at the reference size into memory; the last frame stays readable.
class OffscreenBackend : public RenderBackend {
public:
    OffscreenBackend(int width, int height);
    OffscreenBackend();  // the reference size

    // Frames are drawn into the 16:9 part of the picture, centred between black bars, as the
    // window shows them.
    Image* BeginFrame() override { return &canvas_; }
    void EndFrame() override {}
    const Image& image() const { return image_; }

private:
    Image image_;
    Image canvas_;  // borrows the letterboxed part of image_
};

}  // namespace engine
