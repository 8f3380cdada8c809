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
    // After BeginFrame: the image holds, untouched, the last frame drawn into it (so a frame
    // may change only what differs).
    virtual bool KeepsLastFrame() const { return false; }
};

// Draws nothing: tests and servers.
class HeadlessBackend : public RenderBackend {
public:
    Image* BeginFrame() override { return nullptr; }
    void EndFrame() override {}
};

// Renders into memory; the last frame stays readable. An output that is not 16:9 shows what a
// window of that size shows: the picture centred between black bars.
class OffscreenBackend : public RenderBackend {
public:
    OffscreenBackend(int width, int height);
    OffscreenBackend();  // the reference size
    // The view borrows the image's memory.
    OffscreenBackend(const OffscreenBackend&) = delete;
    OffscreenBackend& operator=(const OffscreenBackend&) = delete;

    Image* BeginFrame() override { return &view_; }
    void EndFrame() override {}
    bool KeepsLastFrame() const override { return true; }
    // The whole output, bars included.
    const Image& image() const { return image_; }
    const Viewport& viewport() const { return viewport_; }

private:
    Image image_;
    Viewport viewport_;
    Image view_;
};

}  // namespace engine
