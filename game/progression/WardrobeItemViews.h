#pragma once

#include "engine/anim/FigureWidget.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/progression/ColorData.h"
#include "game/progression/HatData.h"
#include "game/progression/SkinData.h"

namespace velkarn {

// The wardrobe's three kinds of list entries. Each shows one catalogue record and is handed out
// by the object pool, so `Setup` fills every part afresh.

class ColorItemView : public engine::Component {
public:
    engine::Ref<engine::UiImage> img;
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::GameObject> checkedImg;
    engine::Ref<engine::Button> btn;
    ColorData mColorData;

    void Setup(const ColorData& data);
};

class HatItemView : public engine::Component {
public:
    // Its children are one picture per hat, child index = hat id.
    engine::Ref<engine::GameObject> hats;
    engine::Ref<engine::GameObject> selectedRect;
    engine::Ref<engine::GameObject> lockRect;
    engine::Ref<engine::Button> btn;
    HatData hatData;

    void OnCreate() override { btn = GetComponent<engine::Button>(); }
    void Setup(const HatData& data);
};

class SkinItemView : public engine::Component {
public:
    engine::Ref<engine::FigureWidget> skeletonGraphic;
    engine::Ref<engine::GameObject> pickedRect;
    engine::Ref<engine::GameObject> lockRect;
    engine::Ref<engine::Button> btn;
    SkinData skinData;

    void OnCreate() override { btn = GetComponent<engine::Button>(); }
    void Setup(const SkinData& data);
};

}  // namespace velkarn
