#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/CallRangePainter.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Fonts.h"
#include "engine/render/LookPainter.h"
#include "engine/render/Renderable.h"

namespace engine {

namespace {

// Target pixels per reference-screen pixel.
float ScaleFor(const Image& target) {
    return std::min(static_cast<float>(target.width()) / kReferenceWidth,
                    static_cast<float>(target.height()) / kReferenceHeight);
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

void RenderSystem::OnDraw() {
    Image* target = backend_->BeginFrame();
    if (!target) return;
    if (DrawScene(*target, backend_->KeepsLastFrame())) {
        backend_->EndFrame();
    } else {
        backend_->EndUnchangedFrame();
    }
    Fonts::EndFrame();
}

void RenderSystem::HandOver(std::unique_ptr<RenderBackend> backend) {
    const std::unique_ptr<RenderBackend> before = std::exchange(backend_, std::move(backend));
    Image* target = backend_->BeginFrame();
    if (!target) return;
    const Image* drawn = before->DrawnFrame();
    if (drawn && drawn->width() == target->width() && drawn->height() == target->height()) {
        target->CopyFrom(*drawn);
        // The target holds that very frame now, so the next may draw only what changed.
        lastTarget_ = target->row(0);
    } else {
        DrawScene(*target);
    }
    backend_->EndFrame();
}

bool RenderSystem::DrawScene(Image& target, bool targetKeepsLastFrame) {
    const Camera* camera = Camera::main();
    const std::vector<Renderable*> sorted = InDrawingOrder(camera);
    const std::span<Renderable* const> all(sorted);
    const std::size_t described = DescribeStillBack(target, camera, all);
    const bool sameTarget = targetKeepsLastFrame && target.row(0) == lastTarget_ &&
                            target.width() == lastWidth_ && target.height() == lastHeight_;
    // The view and every renderable look as they did, and the target still shows them.
    if (sameTarget && described == sorted.size() && stillBack_.Unchanged()) {
        ++framesKept_;
        return false;
    }
    const std::size_t drawnFromBack = stillBack_.Update(
        target,
        [&](Image& picture, std::size_t parts) { PaintBack(picture, camera, all, After(parts)); });
    // The target shows the same back as last frame, the picture it started from then.
    const bool sameBack = sameTarget && drawnFromBack > 0 && !stillBack_.redrawn() &&
                          drawnFromBack == lastDrawnFromBack_;
    const float scale = ScaleFor(target);
    const Affine2 worldToScreen = camera ? camera->WorldToScreen() : Affine2{};
    screenLayers_.BeginFrame(target, scale, camera ? &worldToScreen : nullptr, &screenShapes_);
    ArrangeFront(target, camera, all, After(drawnFromBack), sameTarget);
    const PixelBox whole{0, 0, target.width(), target.height()};
    const std::optional<std::vector<PixelBox>> changed =
        sameBack ? front_.ChangedSince(lastFront_, whole) : std::nullopt;
    CanvasPainter painter(target, scale);
    painter.KeepScreenShapesIn(&screenShapes_);
    if (camera) painter.SetWorldToScreen(worldToScreen);
    if (changed) {
        // Everything outside the changed boxes already shows what this frame would draw there.
        for (const PixelBox& box : *changed) stillBack_.PutBack(target, box);
        PaintFront(painter, all, *changed);
        drawnOverBack_.clear();
        front_.AddEveryBox(drawnOverBack_);
        ++framesDrawnInPart_;
    } else {
        if (drawnFromBack > 0) {
            stillBack_.PutBack(target,
                               sameTarget && !stillBack_.redrawn() ? &drawnOverBack_ : nullptr);
        }
        drawnOverBack_.clear();
        painter.RecordChangesInto(&drawnOverBack_);
        if (drawnFromBack == 0) painter.Clear(camera ? camera->backgroundColor : Color::Black());
        PaintFront(painter, all, std::nullopt);
    }
    std::swap(front_, lastFront_);
    lastDrawnFromBack_ = drawnFromBack;
    screenLayers_.EndFrame();
    screenShapes_.EndFrame();
    lastTarget_ = target.row(0);
    lastWidth_ = target.width();
    lastHeight_ = target.height();
    ++framesDrawn_;
    return true;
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
    // Nothing before the last renderable that covers the whole view can show.
    auto first = entries.begin();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->renderable->CoversTheView()) first = it;
    }
    std::vector<Renderable*> sorted;
    sorted.reserve(static_cast<std::size_t>(entries.end() - first));
    for (auto it = first; it != entries.end(); ++it) sorted.push_back(it->renderable);
    return sorted;
}

std::size_t RenderSystem::DescribeStillBack(const Image& target, const Camera* camera,
                                            std::span<Renderable* const> sorted) {
    LookKey& key = stillBack_.key();
    key.Clear();
    key.AddWord(static_cast<std::uint64_t>(target.width()));
    key.AddWord(static_cast<std::uint64_t>(target.height()));
    // The camera's placement is not part of the view: every renderable says where it lands in
    // target pixels, so what rides along with the camera (a backdrop) holds while it glides.
    if (camera) key.AddColor(camera->backgroundColor);
    key.EndPart();
    // The still back ends at the first part that changed, so nothing after it is described:
    // a match in play costs one fighter's describing.
    firstParts_.assign(1, 0);
    if (stillBack_.PartChanged(0)) return 0;
    LookPainter look(key, ScaleFor(target));
    if (camera) look.SetWorldToScreen(camera->WorldToScreen());
    std::size_t count = 0;
    for (Renderable* r : sorted) {
        const std::size_t before = key.size();
        const std::size_t firstPart = key.parts();
        key.AddWord(r->creationOrder());
        key.AddWord(static_cast<std::uint64_t>(r->space));
        look.SetSpace(r->space);
        if (!r->DescribeStillLook(look)) {
            key.Truncate(before);
            break;
        }
        key.EndPart();  // what it does after its last drawing call
        firstParts_.push_back(key.parts() - 1);
        ++count;
        bool changed = false;
        for (std::size_t part = firstPart; part < key.parts() && !changed; ++part) {
            changed = stillBack_.PartChanged(part);
        }
        if (changed) break;
    }
    return count;
}

// The parts after the view are the described renderables' drawing calls, each renderable's
// followed by one more for what it does after its last call.
RenderSystem::DrawPoint RenderSystem::After(std::size_t parts) const {
    const auto next = std::upper_bound(firstParts_.begin(), firstParts_.end(), parts);
    const std::size_t renderable = static_cast<std::size_t>(next - firstParts_.begin()) - 1;
    return {renderable, parts - firstParts_[renderable]};
}

void RenderSystem::PaintBack(Image& target, const Camera* camera,
                             std::span<Renderable* const> renderables, DrawPoint to) {
    CanvasPainter painter(target, ScaleFor(target));
    painter.KeepScreenShapesIn(&screenShapes_);
    painter.Clear(camera ? camera->backgroundColor : Color::Black());
    if (camera) painter.SetWorldToScreen(camera->WorldToScreen());
    for (std::size_t i = 0; i < renderables.size(); ++i) {
        if (i > to.renderable || (i == to.renderable && to.call == 0)) break;
        Renderable* r = renderables[i];
        painter.SetSpace(r->space);
        if (i < to.renderable) {
            r->Draw(painter);
        } else {
            CallRangePainter part(painter, 0, to.call);
            r->Draw(part);
        }
    }
}

// Screen-space renderables drawn whole come from their layers where their look held; the rest
// is drawn live, and said where by describing it.
void RenderSystem::ArrangeFront(const Image& target, const Camera* camera,
                                std::span<Renderable* const> renderables, DrawPoint from,
                                bool withBoxes) {
    front_.Clear();
    for (std::size_t i = from.renderable; i < renderables.size(); ++i) {
        Renderable* r = renderables[i];
        const std::size_t first = i == from.renderable ? from.call : 0;
        if (first == 0 && r->space == Space::Screen) {
            screenLayers_.Arrange(*r, i, front_);
            continue;
        }
        callBoxes_.clear();
        bool known = false;
        if (withBoxes) {
            boxesKey_.Clear();
            LookPainter look(boxesKey_, ScaleFor(target), LookPainter::Calls::OnlyWhere);
            look.RecordBoxesInto(&callBoxes_);
            if (camera) look.SetWorldToScreen(camera->WorldToScreen());
            look.SetSpace(r->space);
            known = r->DescribeStillLook(look) && look.boxesKnown();
        }
        const std::span<const PixelBox> boxes(callBoxes_);
        front_.AddLive(i, first, CallRangePainter::kEveryCall,
                       boxes.subspan(std::min(first, boxes.size())), known);
    }
}

void RenderSystem::PaintFront(CanvasPainter& painter, std::span<Renderable* const> renderables,
                              std::optional<std::span<const PixelBox>> regions) {
    for (const FrontPieces::Piece& piece : front_.pieces()) {
        Renderable* r = renderables[piece.renderable];
        if (piece.picture) {
            if (!regions) {
                painter.DrawLayer(*piece.picture);
                continue;
            }
            for (const PixelBox& region : *regions) {
                if (!front_.Touches(piece, region)) continue;
                painter.PushClipPixels(region);
                painter.DrawLayer(*piece.picture);
                painter.PopClip();
            }
            continue;
        }
        // Live drawing lies wholly inside the changed boxes (its boxes are among them), so it
        // is drawn as it is, unless it reaches none of them: then it draws nothing.
        if (regions && !std::any_of(regions->begin(), regions->end(),
                                    [&](const PixelBox& b) { return front_.Touches(piece, b); })) {
            continue;
        }
        painter.SetSpace(r->space);
        if (piece.first == 0 && piece.end == CallRangePainter::kEveryCall) {
            r->Draw(painter);
        } else {
            CallRangePainter part(painter, piece.first, piece.end);
            r->Draw(part);
        }
    }
}

}  // namespace engine
