/*
 * Finds the widget under a pointer by searching the screen canvases from front to back, then
 * remembers per pointer id what was pressed and which list could scroll. Moves and the release go
 * to those remembered targets, not to whatever lies under the pointer by then. Pointer events
 * refresh the layout before they use positions. Typed text and keys skip the search and go to the
 * focused field.
 */
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollLayout.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// A pointer that travels this far (canvas units) from where it went down is scrolling a list,
// not pressing what it went down on.
constexpr float kDragThreshold = 12.0f;

bool SdlVideoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

PointerEvent MakeEvent(int id, Vec2 position, Vec2 down, Vec2 delta) {
    return {id, position, down, delta};
}

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : textInput{[] {
                    // The video check runs inside the call, together with the SDL function it
                    // guards.
                    MainThread::Call([] {
                        if (SdlVideoRunning()) SDL_StartTextInput();
                    });
                },
                [] {
                    MainThread::Call([] {
                        if (SdlVideoRunning()) SDL_StopTextInput();
                    });
                }},
      engine_(engine) {}

std::vector<Canvas*> UiSystem::ScreenCanvasesTopFirst() const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine_.FindObjectsOfType<Canvas>()) {
        // A nested canvas goes by the space of its top-level one, so those inside a world canvas
        // stay out.
        if (c->topLevel()->space == Space::Screen) canvases.push_back(c);
    }
    // The renderer's order, turned around.
    auto key = [](const Canvas* c) {
        return std::make_tuple(SortingLayers::Index(c->sortingLayer), c->orderInLayer,
                               c->creationOrder());
    };
    // Layer counts first, then order, then age: within one layer order 5 comes before order 0, and
    // of two equals the one created later comes first.
    std::sort(canvases.begin(), canvases.end(),
              [&](const Canvas* a, const Canvas* b) { return key(a) > key(b); });
    return canvases;
}

void UiSystem::UpdateLayout() {
    for (Canvas* c : engine_.FindObjectsOfType<Canvas>()) {
        if (c->IsTopLevel()) c->UpdateLayout();
    }
}

// Items come in draw order, so walking them backwards meets the topmost first. The first target
// containing the point ends the search.
UiSystem::Hit UiSystem::Raycast(Vec2 screenPos) {
    const Vec2 p = ScreenToCanvas(screenPos);
    for (Canvas* canvas : ScreenCanvasesTopFirst()) {
        const auto items = canvas->CollectDrawOrder();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            // Whatever was drawn after the popup has been tested by now; everything before it, and
            // every canvas further back, is shut off.
            if (it->popup) return {nullptr, true};
            if (it->clipped && !it->clip.Contains(p)) continue;
            const auto* rt = it->rect;
            if (!rt) continue;
            const bool target =
                std::any_of(it->graphics.begin(), it->graphics.end(),
                            [](Graphic* g) { return g->enabled() && g->raycastTarget; });
            // The point is taken into the widget's own space, so a rotated or scaled widget is
            // still tested against its plain rectangle.
            if (target && rt->rect().Contains(it->matrix.Inverse().Apply(p))) {
                return {it->object, false};
            }
        }
    }
    return {};
}

// Climbs from the hit object to its ancestors, since the graphic hit is often only a part: a label
// inside a button inside a list yields the button as press and the list as scroll.
UiSystem::Targets UiSystem::TargetsOf(GameObject* hit) {
    Targets targets;
    bool pressDecided = false;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        // The nearest selectable decides the press: one that is switched off swallows it.
        if (auto* s = go.GetComponent<Selectable>(); s && s->enabled() && !pressDecided) {
            pressDecided = true;
            // A disabled component is passed over and the climb goes on, but one that is merely
            // not interactable settles the matter with no press target.
            if (s->interactable) targets.press = s;
        }
        if (auto* l = go.GetComponent<ScrollLayout>(); l && l->enabled() && !targets.scroll) {
            targets.scroll = l;
        }
        // Checked last, so components on the popup or canvas itself still count, while a list
        // outside a popup cannot be scrolled from within it.
        if (go.GetComponent<Popup>() || go.GetComponent<Canvas>()) break;
    }
    return targets;
}

bool UiSystem::PointerDown(int pointerId, Vec2 screenPos) {
    // A pointer that went down twice lost its release somewhere: let go of the first press.
    if (pointers_.contains(pointerId)) PointerUp(pointerId, screenPos);
    UpdateLayout();
    const Vec2 p = ScreenToCanvas(screenPos);
    const Hit hit = Raycast(screenPos);
    const Targets targets = TargetsOf(hit.object);
    // Pressing anything but the focused field, empty space included, ends the edit.
    if (focused_ && targets.press != focused_.get()) SetFocus(nullptr);
    pointers_[pointerId] = {targets.press, targets.scroll, p, p, false};
    if (targets.press) targets.press->Press(MakeEvent(pointerId, p, p, {}));
    return hit.taken();
}

bool UiSystem::PointerMove(int pointerId, Vec2 screenPos) {
    auto found = pointers_.find(pointerId);
    if (found == pointers_.end()) return false;
    UpdateLayout();
    Pointer& pointer = found->second;
    const Vec2 p = ScreenToCanvas(screenPos);
    const PointerEvent e = MakeEvent(pointerId, p, pointer.down, p - pointer.last);
    pointer.last = p;
    Selectable* press = pointer.press.get();
    ScrollLayout* scroll = pointer.scroll.get();
    if (pointer.dragging) {
        if (scroll) scroll->ScrollBy(e.delta.y);
    } else if (press && press->DragsItself()) {
        press->Drag(e);
    } else if (scroll && Vec2::Distance(p, pointer.down) > kDragThreshold) {
        // The list takes over: what was pressed lets go without a click, and the content
        // catches up with the finger.
        pointer.dragging = true;
        // Forgetting the press here keeps PointerUp from releasing it a second time.
        pointer.press.reset();
        if (press) press->Release(e, false);
        // Scrolls by the whole way since the press: after three moves of 5 straight down, the
        // third passes the threshold at 15 and scrolls by 15, not 5.
        scroll->ScrollBy(p.y - pointer.down.y);
    } else if (press) {
        press->Drag(e);
    }
    return true;
}

bool UiSystem::PointerUp(int pointerId, Vec2 screenPos) {
    auto found = pointers_.find(pointerId);
    if (found == pointers_.end()) return false;
    // Copied because erasing the entry would leave a reference dangling.
    const Pointer pointer = found->second;
    pointers_.erase(found);
    UpdateLayout();
    const Vec2 p = ScreenToCanvas(screenPos);
    if (Selectable* press = pointer.press.get()) {
        // A click needs the release to resolve to the same selectable; another part of the same
        // button will do.
        const bool click = TargetsOf(Raycast(screenPos).object).press == press;
        press->Release(MakeEvent(pointerId, p, pointer.down, p - pointer.last), click);
    }
    return true;
}

bool UiSystem::PointerWheel(Vec2 screenPos, float notches) {
    UpdateLayout();
    const Hit hit = Raycast(screenPos);
    if (ScrollLayout* scroll = TargetsOf(hit.object).scroll) scroll->Wheel(notches);
    return hit.taken();
}

bool UiSystem::TextInput(std::string_view utf8) {
    InputField* field = focused_.get();
    if (!field) return false;
    field->InsertText(utf8);
    return true;
}

bool UiSystem::KeyDown(UiKey key) {
    InputField* field = focused_.get();
    if (!field) return false;
    field->HandleKey(key);
    return true;
}

// The new focus is stored before either field is told, so a nested call sees the current state.
// The hooks run only when focus appears or disappears; going from one field to another calls
// neither.
void UiSystem::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    focused_ = field;
    if (old) old->SetFocused(false);
    if (field) field->SetFocused(true);
    if (!old && field && textInput.start) textInput.start();
    if (old && !field && textInput.stop) textInput.stop();
}

void UiSystem::OnSceneUnloading() {
    // Presses are dropped without a release; later moves of those pointers return false until they
    // go down again.
    pointers_.clear();
}

}  // namespace engine
