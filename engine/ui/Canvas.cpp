#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollLayout.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    return {x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y)};
}

void LayOut(GameObject& go) {
    if (!go.activeSelf()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) rt->Apply();
    if (auto* scroll = go.GetComponent<ScrollLayout>(); scroll && scroll->enabled())
        scroll->Arrange();
    for (Transform* child : go.transform().children()) LayOut(child->gameObject());
}

}  // namespace

struct Canvas::Walk {
    struct Deferred {
        const Popup* popup;
        Affine2 parentMatrix;
        Color tint;
    };

    std::vector<UiDrawItem> items;
    std::vector<Deferred> popups;

    void Visit(GameObject& go, const Affine2& parentMatrix, Color tint, bool clipped, Rect clip,
               bool isStart) {
        if (!go.activeSelf()) return;
        if (!isStart) {
            if (go.GetComponent<Canvas>()) return;  // draws itself
            if (const auto* popup = go.GetComponent<Popup>(); popup && popup->enabled()) {
                popups.push_back({popup, parentMatrix, tint});
                return;
            }
        }
        const Affine2 m = isStart ? parentMatrix : parentMatrix * go.transform().LocalMatrix();
        if (const auto* selectable = go.GetComponent<Selectable>();
            selectable && selectable->enabled()) {
            tint = Multiply(tint, selectable->StateTint());
        }
        items.push_back({&go, nullptr, m, tint, clipped, clip});
        if (const auto* scroll = go.GetComponent<ScrollLayout>();
            scroll && scroll->enabled() && scroll->clip) {
            if (const auto* rt = go.GetComponent<RectTransform>()) {
                const Rect box = TransformedBounds(m, rt->rect());
                clip = clipped ? Intersect(clip, box) : box;
                clipped = true;
            }
        }
        for (Transform* child : go.transform().children()) {
            Visit(child->gameObject(), m, tint, clipped, clip, false);
        }
    }

    void VisitPopups() {
        // Shown later = on top; a popup opened inside another one joins the queue as it is met.
        while (!popups.empty()) {
            auto next = std::min_element(popups.begin(), popups.end(), [](auto& a, auto& b) {
                return a.popup->shownOrder() < b.popup->shownOrder();
            });
            const Deferred d = *next;
            popups.erase(next);
            GameObject& go = d.popup->gameObject();
            items.push_back({nullptr, d.popup, Affine2{}, d.tint, false, {}});
            Visit(go, d.parentMatrix * go.transform().LocalMatrix(), d.tint, false, {}, true);
        }
    }
};

Canvas::Canvas() {
    space = Space::Screen;
    sortingLayer = "UI";
}

Canvas* Canvas::TopLevelOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

bool Canvas::IsTopLevel() const {
    return TopLevelOf(gameObject()) == this;
}

Affine2 Canvas::RootMatrix() const {
    if (!IsTopLevel()) {
        const auto* rt = GetComponent<RectTransform>();
        return rt ? rt->CanvasMatrix() : Affine2{};
    }
    return space == Space::Screen ? Affine2{} : transform().WorldMatrix();
}

Affine2 Canvas::SpaceMatrix() const {
    // The reference screen runs y down from its upper-left corner.
    const Canvas* top = TopLevelOf(gameObject());
    if (top->space == Space::Screen) return {1, 0, 0, -1, 0, static_cast<float>(kReferenceHeight)};
    return {};
}

void Canvas::UpdateLayout() {
    LayOut(gameObject());
}

std::vector<UiDrawItem> Canvas::CollectDrawOrder() const {
    Walk walk;
    walk.Visit(gameObject(), RootMatrix(), Color::White(), false, {}, true);
    walk.VisitPopups();
    return std::move(walk.items);
}

void Canvas::Draw(Painter& painter) {
    UpdateLayout();
    const Affine2 toSpace = SpaceMatrix();
    const auto* rootRect = TopLevelOf(gameObject())->GetComponent<RectTransform>();
    for (const UiDrawItem& item : CollectDrawOrder()) {
        if (item.clipped) {
            painter.SetTransform(toSpace);
            painter.PushClip(item.clip);
        }
        if (item.popup) {
            if (rootRect && item.popup->backdrop.a > 0) {
                painter.SetTransform(toSpace * TopLevelOf(gameObject())->RootMatrix());
                painter.FillRect(rootRect->rect(), Multiply(item.popup->backdrop, item.tint));
            }
        } else {
            for (Graphic* g : item.object->GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                // Each graphic draws from the painter's own space; one that builds on the
                // current transform would otherwise inherit whatever the widget before it left.
                painter.SetTransform({});
                g->DrawGraphic(painter, toSpace * item.matrix, item.tint);
            }
        }
        if (item.clipped) painter.PopClip();
    }
    painter.SetTransform({});
}

}  // namespace engine
