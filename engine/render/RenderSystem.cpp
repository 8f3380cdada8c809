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
    DrawScene(*target, backend_->KeepsLastFrame());
    backend_->EndFrame();
}

void RenderSystem::DrawScene(Image& target, bool targetKeepsLastFrame) {
    const Camera* camera = Camera::main();
    const std::vector<Renderable*> sorted = InDrawingOrder(camera);
    const std::span<Renderable* const> all(sorted);
    const std::size_t still = DescribeStillBack(target, camera, all);
    const bool sameTarget = targetKeepsLastFrame && target.row(0) == lastTarget_ &&
                            target.width() == lastWidth_ && target.height() == lastHeight_;
    std::size_t drawnFromBack = 0;
    if (still > 0) {
        drawnFromBack = stillBack_.Draw(target, sameTarget ? &drawnOverBack_ : nullptr,
                                        [&](Image& picture, std::size_t count) {
                                            Paint(picture, camera, all.first(count), true, nullptr);
                                        });
    }
    drawnOverBack_.clear();
    Paint(target, camera, all.subspan(drawnFromBack), drawnFromBack == 0, &drawnOverBack_);
    screenShapes_.EndFrame();
    lastTarget_ = target.row(0);
    lastWidth_ = target.width();
    lastHeight_ = target.height();
    ++framesDrawn_;
}

std::vector<Renderable*> RenderSystem::InDrawingOrder(const Camera* camera) const {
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
    std::vector<Renderable*> sorted;
    sorted.reserve(entries.size());
    for (const Entry& e : entries) sorted.push_back(e.renderable);
    return sorted;
}

std::size_t RenderSystem::DescribeStillBack(const Image& target, const Camera* camera,
                                            std::span<Renderable* const> sorted) {
    LookKey& key = stillBack_.key();
    key.Clear();
    key.AddWord(static_cast<std::uint64_t>(target.width()));
    key.AddWord(static_cast<std::uint64_t>(target.height()));
    if (camera) {
        key.AddColor(camera->backgroundColor);
        key.AddMatrix(camera->WorldToScreen());
    }
    key.EndPart();
    std::size_t count = 0;
    for (const Renderable* r : sorted) {
        const std::size_t before = key.size();
        key.AddWord(r->creationOrder());
        key.AddWord(static_cast<std::uint64_t>(r->space));
        if (!r->DescribeStillLook(key)) {
            key.Truncate(before);
            break;
        }
        key.EndPart();
        ++count;
    }
    return count;
}

void RenderSystem::Paint(Image& target, const Camera* camera,
                         std::span<Renderable* const> renderables, bool clear,
                         std::vector<PixelBox>* changes) {
    float scale = std::min(static_cast<float>(target.width()) / kReferenceWidth,
                           static_cast<float>(target.height()) / kReferenceHeight);
    CanvasPainter painter(target, scale);
    painter.RecordChangesInto(changes);
    painter.KeepScreenShapesIn(&screenShapes_);
    if (clear) painter.Clear(camera ? camera->backgroundColor : Color::Black());
    if (camera) painter.SetWorldToScreen(camera->WorldToScreen());
    for (Renderable* r : renderables) {
        painter.SetSpace(r->space);
        r->Draw(painter);
    }
}

}  // namespace engine
