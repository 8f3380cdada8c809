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
    // Ends a frame in which nothing was drawn because it would look exactly like the last one
    // (only after KeepsLastFrame said the image holds it). Shows it again only where what is
    // on show may have been lost.
    virtual void EndUnchangedFrame() { EndFrame(); }
    // After BeginFrame: the image holds, untouched, the last frame drawn into it (so a frame
    // may change only what differs).
    virtual bool KeepsLastFrame() const { return false; }
    // The last frame ended, where it stays readable in memory for another backend to show.
    virtual const Image* DrawnFrame() const { return nullptr; }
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
    // The canvas borrows the image's memory.
    OffscreenBackend(const OffscreenBackend&) = delete;
    OffscreenBackend& operator=(const OffscreenBackend&) = delete;

    // Frames are drawn into the 16:9 part of the picture, centred between black bars, as the
    // window shows them.
    Image* BeginFrame() override { return &canvas_; }
    void EndFrame() override {}
    bool KeepsLastFrame() const override { return true; }
    // The whole output, bars included.
    const Image& image() const { return image_; }

private:
    Image image_;
    Image canvas_;  // borrows the letterboxed part of image_
};

// Draws the first frame while the window is still opening, into memory the size the window is
// expected to show it at (none known: nothing is drawn). RenderSystem::HandOver then gives it
// to the window.
class FrameAhead : public RenderBackend {
public:
    FrameAhead() = default;  // no size known
    FrameAhead(int width, int height) : canvas_(width, height, kOpaqueBlack) {}

    Image* BeginFrame() override { return canvas_.empty() ? nullptr : &canvas_; }
    void EndFrame() override { drawn_ = true; }
    const Image* DrawnFrame() const override { return drawn_ ? &canvas_ : nullptr; }

private:
    // What the window's memory holds before a first frame is drawn into it.
    static constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

    Image canvas_;
    bool drawn_ = false;
};

}  // namespace engine
