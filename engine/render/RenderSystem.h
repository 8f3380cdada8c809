#pragma once

#include <memory>

#include "engine/core/System.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Engine;

// Draws the frame: the world through the main camera (its background colour first), every
// active world renderable in sorting order, then the screen-space renderables on top.
class RenderSystem : public System {
public:
    RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend);

    void OnDraw() override;

    // One frame into `target` (any size: the reference screen is scaled to fit it).
    void DrawScene(Image& target);

    RenderBackend& backend() { return *backend_; }
    long framesDrawn() const { return framesDrawn_; }

private:
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    long framesDrawn_ = 0;
};

}  // namespace engine
