#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Renderable.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

void RenderSystem::OnDraw() {
    Image* target = backend_->BeginFrame();
    if (!target) return;
    DrawScene(*target);
    backend_->EndFrame();
}

void RenderSystem::DrawScene(Image& target) {
    float scale = std::min(static_cast<float>(target.width()) / kReferenceWidth,
                           static_cast<float>(target.height()) / kReferenceHeight);
    CanvasPainter painter(target, scale);
    Camera* camera = Camera::main();
    painter.Clear(camera ? camera->backgroundColor : Color::Black());
    if (camera) painter.SetWorldToScreen(camera->WorldToScreen());

    struct Entry {
        Renderable* renderable;
        int layer;
    };
    std::vector<Entry> entries;
    for (Renderable* r : engine_.FindObjectsOfType<Renderable>()) {
        // Without a camera there is no world to look at; screen-space drawing still works.
        if (r->space == Space::World && !camera) continue;
        entries.push_back({r, SortingLayers::Index(r->sortingLayer)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        auto key = [](const Entry& e) {
            return std::make_tuple(e.renderable->space == Space::Screen, e.layer,
                                   e.renderable->orderInLayer, e.renderable->creationOrder());
        };
        return key(a) < key(b);
    });
    for (const Entry& e : entries) {
        painter.SetSpace(e.renderable->space);
        e.renderable->Draw(painter);
    }
    ++framesDrawn_;
}

}  // namespace engine
