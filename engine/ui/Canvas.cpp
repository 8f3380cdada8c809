/*
 * Lays out a canvas's widgets and turns them into a flat list of draw items, which Draw then
 * paints. The tree of widgets, with their components already looked up, is kept until
 * GameObject::structureRevision() changes; layout, drawing and look keys all read it. Laying out
 * comes first because it writes the transforms from which the walk builds its matrices. The walk
 * goes depth first, hands matrix, tint and clip down, and sets popups aside to follow the rest.
 * Nested canvases are laid out with the outer one but left out of its draw list.
 */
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

// Boxes that do not meet give an empty box, not a negative size: spans 0..10 and 20..30 make x =
// 20 and width max(0, 10 - 20) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    return {x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y)};
}

}  // namespace

// The pointers are borrowed from the object and null where it lacks the component; they hold only
// while the structure revision stands.
struct Canvas::Widget {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    ScrollLayout* scroll = nullptr;
    const Selectable* selectable = nullptr;
    const Popup* popup = nullptr;
    bool canvas = false;  // draws itself, unless it is where the walk starts
    std::vector<Graphic*> graphics;
    std::vector<std::size_t> children;  // indices into the tree
};

struct Canvas::Tree {
    std::vector<Widget> widgets;  // this canvas's object first
    std::uint64_t structure = 0;

    // Appends the object and then its subtree, and returns the object's index. Inactive objects go
    // in too, since the active flag is read anew on every pass.
    std::size_t Add(GameObject& go) {
        const std::size_t index = widgets.size();
        Widget w;
        w.object = &go;
        w.rect = go.GetComponent<RectTransform>();
        w.scroll = go.GetComponent<ScrollLayout>();
        w.selectable = go.GetComponent<Selectable>();
        w.popup = go.GetComponent<Popup>();
        w.canvas = go.GetComponent<Canvas>() != nullptr;
        w.graphics = go.GetComponents<Graphic>();
        widgets.push_back(std::move(w));
        // The recursive call can grow `widgets` and move its elements, so the parent is reached by
        // index again and not through a kept reference.
        for (Transform* child : go.transform().children()) {
            const std::size_t c = Add(child->gameObject());
            widgets[index].children.push_back(c);
        }
        return index;
    }

    // What the drawing of the widget and everything under it reads, as Walk and LayOut read it.
    bool AddInputs(std::size_t index, LookKey& key, bool isStart) const {
        const Widget& w = widgets[index];
        // The flag goes in even for a hidden widget, so hiding or showing one changes the key.
        key.AddWord(w.object->activeSelf());
        if (!w.object->activeSelf()) return true;
        if (w.canvas && !isStart) return true;  // says its own
        // False means that no key can be given, and it passes straight up through the recursion.
        if (w.scroll && w.scroll->enabled()) return false;
        key.AddMatrix(w.object->transform().LocalMatrix());
        if (w.rect) {
            for (Vec2 v : {w.rect->anchorMin, w.rect->anchorMax, w.rect->pivot,
                           w.rect->anchoredPosition, w.rect->sizeDelta})
                key.AddVec2(v);
        }
        if (w.selectable) {
            key.AddWord(w.selectable->enabled());
            key.AddColor(w.selectable->StateTint());
        }
        if (w.popup) {
            key.AddWord(w.popup->enabled());
            key.AddColor(w.popup->backdrop);
            key.AddWord(static_cast<std::uint64_t>(w.popup->shownOrder()));
        }
        for (const Graphic* g : w.graphics) {
            // A disabled graphic adds only its flag, so one that cannot describe itself spoils the
            // key only while it is enabled.
            key.AddWord(g->enabled());
            if (g->enabled() && !g->AddLookInputs(key)) return false;
        }
        for (std::size_t child : w.children) {
            if (!AddInputs(child, key, false)) return false;
        }
        return true;
    }

    // The order matters: the widget's own place first, then a list arranges its entries, then the
    // recursion writes those entries' transforms. Nested canvases are not skipped here, unlike in
    // Visit.
    void LayOut(std::size_t index) const {
        const Widget& w = widgets[index];
        if (!w.object->activeSelf()) return;
        if (w.rect) w.rect->Apply();
        if (w.scroll && w.scroll->enabled()) w.scroll->Arrange();
        for (std::size_t child : w.children) LayOut(child);
    }
};

struct Canvas::Walk {
    // What a popup needs from its place in the tree once the walk has moved on. No clip is kept,
    // so a popup inside a scrolling list is not cut by it.
    struct Deferred {
        std::size_t popup;
        Affine2 parentMatrix;
        Color tint;
    };

    const Tree& tree;
    std::vector<UiDrawItem> items;
    std::vector<Deferred> popups;

    // Tint and clip are copies, so what a widget changes reaches its children and not its
    // siblings. With `isStart` the matrix is taken as the widget's own, and the canvas and popup
    // checks are passed over, or the start would skip itself.
    void Visit(std::size_t index, const Affine2& parentMatrix, Color tint, bool clipped, Rect clip,
               bool isStart) {
        const Widget& w = tree.widgets[index];
        GameObject& go = *w.object;
        if (!go.activeSelf()) return;
        if (!isStart) {
            if (w.canvas) return;  // draws itself
            if (w.popup && w.popup->enabled()) {
                popups.push_back({index, parentMatrix, tint});
                return;
            }
        }
        const Affine2 m = isStart ? parentMatrix : parentMatrix * go.transform().LocalMatrix();
        if (w.selectable && w.selectable->enabled()) {
            tint = Multiply(tint, w.selectable->StateTint());
        }
        // Added before the children, so they draw over it, and before the clip narrows, so a
        // list's own graphics are not cut by its box.
        items.push_back({&go, w.rect, w.graphics, nullptr, m, tint, clipped, clip});
        if (w.scroll && w.scroll->enabled() && w.scroll->clip && w.rect) {
            const Rect box = TransformedBounds(m, w.rect->rect());
            clip = clipped ? Intersect(clip, box) : box;
            clipped = true;
        }
        for (std::size_t child : w.children) Visit(child, m, tint, clipped, clip, false);
    }

    void VisitPopups() {
        // Shown later = on top; a popup opened inside another one joins the queue as it is met.
        while (!popups.empty()) {
            // With 3 and 5 waiting and 4 inside popup 3, the order is 3, 4, 5. A 2 inside popup 5
            // is met only after 5 and so comes over it.
            auto next = std::min_element(popups.begin(), popups.end(), [&](auto& a, auto& b) {
                return tree.widgets[a.popup].popup->shownOrder() <
                       tree.widgets[b.popup].popup->shownOrder();
            });
            // Copied out first, because the erase and the pushes inside Visit disturb the queue's
            // storage.
            const Deferred d = *next;
            popups.erase(next);
            const Widget& w = tree.widgets[d.popup];
            // The backdrop takes the tint from above the popup; the popup's own state tint is
            // added later, in Visit.
            items.push_back({nullptr, nullptr, {}, w.popup, Affine2{}, d.tint, false, {}});
            // Starting at the popup keeps Visit from queueing it again. A start's matrix is used
            // as given, so the local matrix is multiplied in here.
            Visit(d.popup, d.parentMatrix * w.object->transform().LocalMatrix(), d.tint, false, {},
                  true);
        }
    }
};

Canvas::Canvas() {
    space = Space::Screen;
    sortingLayer = "UI";
}

// Defined here because the unique_ptr needs the complete Tree to delete it.
Canvas::~Canvas() = default;

// Climbs to the very top instead of stopping at the first canvas, so the last one found is the
// outermost.
Canvas* Canvas::TopLevelOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

// The climb starts at this canvas's own object, so it finds at least one canvas, and callers use
// the result without a null check.
Canvas* Canvas::topLevel() const {
    const std::uint64_t structure = GameObject::structureRevision();
    if (topLevelStructure_ != structure) {
        topLevel_ = TopLevelOf(gameObject());
        topLevelStructure_ = structure;
    }
    return topLevel_;
}

bool Canvas::IsTopLevel() const {
    return topLevel() == this;
}

// A rebuild frees the old tree, and with it the graphics lists that draw items point into.
const Canvas::Tree& Canvas::tree() const {
    const std::uint64_t structure = GameObject::structureRevision();
    if (!tree_ || tree_->structure != structure) {
        tree_ = std::make_unique<Tree>();
        tree_->Add(gameObject());
        tree_->structure = structure;
    }
    return *tree_;
}

// For a nested canvas, CanvasMatrix calls RootMatrix on the top-level one, which takes the other
// branch, so the recursion ends there.
Affine2 Canvas::RootMatrix() const {
    if (!IsTopLevel()) {
        const auto* rt = GetComponent<RectTransform>();
        return rt ? rt->CanvasMatrix() : Affine2{};
    }
    return space == Space::Screen ? Affine2{} : transform().WorldMatrix();
}

Affine2 Canvas::SpaceMatrix() const {
    // The reference screen runs y down from its upper-left corner.
    const Canvas* top = topLevel();
    // Gives height - y: with a height of 720, y 700 becomes 20.
    if (top->space == Space::Screen) return {1, 0, 0, -1, 0, static_cast<float>(kReferenceHeight)};
    return {};
}

void Canvas::UpdateLayout() {
    // Applying a layout never changes the tree's shape, so the tree stays valid throughout.
    tree().LayOut(0);
}

std::vector<UiDrawItem> Canvas::CollectDrawOrder() const {
    Walk walk{tree(), {}, {}};
    walk.Visit(0, RootMatrix(), Color::White(), false, {}, true);
    walk.VisitPopups();
    // A member of a local is not moved out by itself; without the move the list would be copied.
    return std::move(walk.items);
}

bool Canvas::CoversTheView() const {
    if (space != Space::Screen || !IsTopLevel()) return false;
    const Tree& t = tree();
    const RectTransform* rootRect = t.widgets.front().rect;
    const Rect view{0, 0, static_cast<float>(kReferenceWidth),
                    static_cast<float>(kReferenceHeight)};
    if (!rootRect || Intersect(rootRect->rect(), view) != view) return false;
    // Most canvases hold no opaque popup, and those need no walk to say so.
    const bool mayCover = std::any_of(t.widgets.begin(), t.widgets.end(), [](const Widget& w) {
        // Asks about the parents too, since the tree also holds widgets under hidden ones.
        return w.popup && w.popup->enabled() && w.popup->backdrop.a >= 1.0f &&
               w.object->activeInHierarchy();
    });
    if (!mayCover) return false;
    // The walk gives the tint the backdrop is drawn with (a fading panel above it, say).
    for (const UiDrawItem& item : CollectDrawOrder()) {
        // An opaque backdrop under a half-faded parent comes to 1.0 * 0.5 = 0.5 and does not
        // cover.
        if (item.popup && Multiply(item.popup->backdrop, item.tint).a >= 1.0f) return true;
    }
    return false;
}

bool Canvas::DescribeLookInputs(LookKey& key) {
    UpdateLayout();
    const Tree& t = tree();
    // The revision stands for the shape of the tree, which AddInputs does not spell out.
    key.AddWord(t.structure);
    key.AddWord(static_cast<std::uint64_t>(space));
    key.AddMatrix(RootMatrix());
    key.AddMatrix(SpaceMatrix());
    return t.AddInputs(0, key, true);
}

void Canvas::Draw(Painter& painter) {
    UpdateLayout();
    const Affine2 toSpace = SpaceMatrix();
    Canvas* top = topLevel();
    // The backdrop of a popup in a nested canvas fills the top-level canvas's rectangle, not the
    // nested one's.
    const RectTransform* rootRect = top->tree().widgets.front().rect;
    for (const UiDrawItem& item : CollectDrawOrder()) {
        if (item.clipped) {
            // The clip is in canvas space, so the transform is set before the push. The pop below
            // hangs on the same flag, which keeps the two in balance.
            painter.SetTransform(toSpace);
            painter.PushClip(item.clip);
        }
        if (item.popup) {
            if (rootRect && item.popup->backdrop.a > 0) {
                painter.SetTransform(toSpace * top->RootMatrix());
                painter.FillRect(rootRect->rect(), Multiply(item.popup->backdrop, item.tint));
            }
        } else {
            for (Graphic* g : item.graphics) {
                // Checked here because the walk lists graphics whether enabled or not.
                if (!g->enabled()) continue;
                painter.BeginGroup(g->LooksComeRound());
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
