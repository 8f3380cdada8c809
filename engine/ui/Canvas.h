#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderable.h"

namespace engine {

class GameObject;
class Graphic;
class Popup;
class RectTransform;

// One entry of a canvas's draw order: an object whose graphics are drawn, or the backdrop of
// a popup.
struct UiDrawItem {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;         // the object's, if it has one
    std::span<Graphic* const> graphics{};  // the object's, in order
    const Popup* popup = nullptr;          // set on a backdrop entry
    Affine2 matrix{};                      // the object's local space -> canvas space
    Color tint = Color::White();
    bool clipped = false;
    Rect clip{};  // canvas space
};

// The root of a UI tree. On the screen (the default) it is the 1280x720 reference screen,
// scaled to fit the window by the renderer; the canvas space is y up with the origin at the
// lower-left corner. In the world its own RectTransform gives its size, placed by its
// transform (health bars and name labels over fighters); world canvases are for display and
// take no pointers.
//
// Canvases draw and take pointers in the renderer's order: sorting layer, order in layer,
// then creation. A canvas nested in another draws on its own, by its own order.
class Canvas : public Renderable {
public:
    Canvas();
    ~Canvas() override;

    // The outermost canvas at or above the object; none when there is none.
    static Canvas* TopLevelOf(const GameObject& object);
    // The outermost canvas at or above this one.
    Canvas* topLevel() const;
    bool IsTopLevel() const;

    // This canvas's own space -> its top-level canvas's space (the world, for a world canvas).
    Affine2 RootMatrix() const;
    // Canvas space -> painter space.
    Affine2 SpaceMatrix() const;

    // Places every active widget of the tree: rectangles top-down, each list or grid before
    // its entries. Drawing runs it first, and so does every pointer event.
    void UpdateLayout();

    // Active widgets in draw order; popups after the rest, in the order they were shown.
    // Valid until an object is added, removed or moved, or gains or loses a component.
    std::vector<UiDrawItem> CollectDrawOrder() const;

    void Draw(Painter& painter) override;
    // Laying out again before the real drawing places every widget where it already is.
    bool DescribeStillLook(LookPainter& look) override { return DescribeByDrawing(look); }
    // After laying out: the place of every active widget, its state tint, popup and graphics.
    // None while a graphic cannot say what it draws from, or a list lays out its entries.
    bool DescribeLookInputs(LookKey& key) override;
    // A screen canvas covers the view while one of its open popups has an opaque backdrop.
    bool CoversTheView() const override;

private:
    struct Walk;
    struct Widget;
    struct Tree;

    // The objects under this canvas as they are arranged, with the components that laying out
    // and drawing ask for every frame looked up once.
    const Tree& tree() const;

    mutable Canvas* topLevel_ = nullptr;
    mutable std::uint64_t topLevelStructure_ = ~std::uint64_t{0};
    mutable std::unique_ptr<Tree> tree_;
};

}  // namespace engine
