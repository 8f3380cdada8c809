/*
 * Builds the pieces that the game's panels share, creating widgets under a given parent and
 * keeping no state between calls. Larger pieces are made from smaller ones: the popup and the
 * frame from Box, the sky from Picture, the hats from Figure. Placement goes through anchors and
 * pivots, so widgets follow their parent's edges when its size changes. Later siblings are drawn
 * over earlier ones, which makes the order of creation part of the look.
 */
#include "game/scenes/UiParts.h"

#include <algorithm>

#include "engine/anim/FigureWidget.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/progression/HatData.h"

namespace velkarn {

namespace {
constexpr float kBigButtonText = 34;
constexpr float kPopupRadius = 24;
constexpr const char* kVeiledSky = "backdrops/dusk";
}  // namespace

UiParts::PopupFrame UiParts::Popup(const std::string& name, engine::GameObject& parent,
                                   engine::Vec2 size, float edge) {
    engine::GameObject& root = engine::CreateWidget(name, parent);
    engine::RectOf(root).Stretch();
    root.AddComponent<engine::Popup>();
    // The edge is a larger box behind the panel, so it has to be created first. A 600 by 520 panel
    // with an edge of 5 gets a box of 610 by 530, and the radius grows by the same 5 so that the
    // gold band keeps an even width round the corners.
    engine::GameObject& border = Box("Edge", root, UiPalette::gold, kPopupRadius + edge);
    engine::RectOf(border).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                 size + engine::Vec2{2 * edge, 2 * edge});
    engine::GameObject& panel = Box("Panel", root, UiPalette::panel, kPopupRadius);
    engine::RectOf(panel).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    return {root, panel};
}

void UiParts::BelowBanner(const PopupFrame& frame) {
    // Moves the edge and the panel together, while the root stays put and still covers the whole
    // parent. The shift is half of 82, so 41 units down. Children added to the root later are not
    // moved, and a second call would move the panel another 41.
    for (engine::Transform* part : frame.root.transform().children()) {
        engine::RectOf(part->gameObject()).anchoredPosition.y -= bannerDepth / 2;
    }
}

engine::GameObject& UiParts::Box(const std::string& name, engine::GameObject& parent,
                                 engine::Color color, float radius) {
    engine::GameObject& go = engine::CreateWidget(name, parent);
    auto& image = go.AddComponent<engine::UiImage>();
    image.color = color;
    // Half the box's height as radius gives a pill, as the coin counter uses it.
    image.cornerRadius = radius;
    return go;
}

void UiParts::VeiledSky(engine::GameObject& parent) {
    engine::UiImage& sky = Picture("Sky", parent, kVeiledSky);
    // Picture keeps proportions, which would leave bare strips on screens of another shape, so the
    // sky gives that up to fill the parent.
    sky.preserveAspect = false;
    engine::RectOf(sky.gameObject()).Stretch();
    auto& veil = engine::CreateWidget("Veil", parent).AddComponent<engine::UiImage>();
    veil.color = UiPalette::veil;
    // The veil covers the whole parent, so it has to let presses through. It is created after the
    // sky in order to tint it.
    veil.raycastTarget = false;
    engine::RectOf(veil.gameObject()).Stretch();
}

void UiParts::PreloadVeiledSky(std::optional<engine::PictureSize> view) {
    // Uses the same constant as VeiledSky, so the picture read early is the one loaded later.
    engine::Sprites::Preload(kVeiledSky, view);
}

engine::UiImage& UiParts::Picture(const std::string& name, engine::GameObject& parent,
                                  const std::string& sprite) {
    auto& image = engine::CreateWidget(name, parent).AddComponent<engine::UiImage>();
    image.sprite = engine::Sprites::Load(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

engine::UiImage& UiParts::CoinPicture(const std::string& name, engine::GameObject& parent) {
    auto& image = engine::CreateWidget(name, parent).AddComponent<engine::UiImage>();
    // Unlike Picture, this leaves raycastTarget at the image's default.
    image.sprite = engine::Sprites::Load("items/Coin_1");
    image.preserveAspect = true;
    return image;
}

engine::Text& UiParts::Caption(const std::string& name, engine::GameObject& parent,
                               const std::string& text, float size, engine::Color color) {
    engine::Text& label = engine::CreateLabel(name, parent, text, size, color);
    label.bold = true;
    label.alignment = engine::HAlign::Center;
    return label;
}

engine::Button& UiParts::BigButton(const std::string& name, engine::GameObject& parent,
                                   const std::string& text, engine::Color color) {
    engine::Button& button = engine::CreateButton(name, parent, text, color);
    // A button without a text child is returned as CreateButton made it.
    if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>()) {
        label->fontSize = kBigButtonText;
        label->bold = true;
    }
    return button;
}

engine::FigureWidget& UiParts::Figure(const std::string& name, engine::GameObject& parent,
                                      const std::string& rig, const std::string& animation,
                                      float pixelsPerUnit, const std::string& skin) {
    auto& figure = engine::CreateWidget(name, parent).AddComponent<engine::FigureWidget>();
    figure.rigName = rig;
    figure.initialSkin = skin;
    figure.pixelsPerUnit = pixelsPerUnit;
    // The rig, skin and scale are set before Initialize so that it finds them in place; the
    // looping animation on track 0 is set afterwards.
    figure.Initialize();
    figure.SetAnimation(0, animation, true);
    return figure;
}

void UiParts::HatPictures(engine::GameObject& holder, float pixelsPerUnit, engine::Vec2 offset,
                          engine::Vec2 size) {
    // Starting at -1 means an empty catalogue creates nothing. The highest id is searched for, so
    // the catalogue need not be sorted: ids 0, 1 and 3 give four children, with child 2 empty. The
    // holder must have no children beforehand, or index and id no longer agree.
    int lastId = -1;
    for (const HatData& hat : HatData::hatDatas()) lastId = std::max(lastId, hat.id);
    for (int id = 0; id <= lastId; ++id) {
        const std::string name = "Hat " + std::to_string(id);
        engine::GameObject* picture = &engine::CreateWidget(name, holder);
        if (HatData::GetHatByName(id)) {
            engine::FigureWidget& figure =
                Figure(name, *picture, "rigs/hat", HatData::AnimationName(id), pixelsPerUnit);
            figure.raycastTarget = false;
            // The figure sits one level below the numbered widget, so the holder still gains one
            // child per id. From here on the placement applies to the figure; for a skipped id it
            // applies to the empty widget.
            picture = &figure.gameObject();
        }
        // Every hat lands on the same spot, so they overlap unless all but one are hidden.
        engine::RectOf(*picture).Place({0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
    }
}

engine::GameObject& UiParts::Frame(const std::string& name, engine::GameObject& parent,
                                   engine::Color color, float thickness) {
    engine::GameObject& frame = engine::CreateWidget(name, parent);
    engine::RectOf(frame).Stretch();
    const float t = thickness;
    // Top, bottom, left and right. Along its length a bar's anchors span the parent and the size
    // adds 0; across it the anchors coincide and the size is the thickness.
    const struct {
        engine::Vec2 anchorMin, anchorMax, sizeDelta;
    } bars[] = {{{0, 1}, {1, 1}, {0, t}},
                {{0, 0}, {1, 0}, {0, t}},
                {{0, 0}, {0, 1}, {t, 0}},
                {{1, 0}, {1, 1}, {t, 0}}};
    for (const auto& bar : bars) {
        engine::GameObject& go = Box("Bar", frame, color, t / 2);
        engine::RectTransform& rect = engine::RectOf(go);
        rect.anchorMin = bar.anchorMin;
        rect.anchorMax = bar.anchorMax;
        // Taking the pivot from anchorMin keeps each bar inside the parent: the top bar's pivot is
        // {0, 1}, so it grows downwards, and the right bar's is {1, 0}, so it grows to the left.
        rect.pivot = bar.anchorMin;
        rect.sizeDelta = bar.sizeDelta;
        go.GetComponent<engine::UiImage>()->raycastTarget = false;
    }
    return frame;
}

void UiParts::FromTop(engine::GameObject& widget, float gap, engine::Vec2 size) {
    // y grows upwards, hence the minus. The pivot is on the widget's own top edge, so a gap of 22
    // leaves 22 units above it whatever its height.
    engine::RectOf(widget).Place({0.5f, 1}, {0.5f, 1}, {0, -gap}, size);
}

void UiParts::FromBottom(engine::GameObject& widget, float gap, engine::Vec2 size) {
    // The pivot is on the widget's bottom edge here, so a positive gap lifts it into the parent.
    engine::RectOf(widget).Place({0.5f, 0}, {0.5f, 0}, {0, gap}, size);
}

}  // namespace velkarn
