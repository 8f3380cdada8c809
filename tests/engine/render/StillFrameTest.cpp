#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/FigureWidget.h"
#include "engine/anim/RigData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/LookPainter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

// How far an interface laid from its finished picture may round from one drawn shape by shape.
constexpr int kLayerRounding = 2;

SpritePtr Block(const std::string& name, Color colour) {
    DrawnShape box;
    box.type = ShapeType::Rect;
    box.w = 32;
    box.h = 32;
    box.hasFill = true;
    box.fill = colour;
    return Sprite::FromShapes(name, 32, 32, 32, {0.5f, 0.5f}, {box});
}

// A box that counts how often it is drawn straight into pixels (not described, and not passed
// over on the way to a later widget).
class CountedBox : public Graphic {
public:
    int drawn = 0;
    void DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) override {
        if (dynamic_cast<CanvasPainter*>(&painter)) ++drawn;
        painter.SetTransform(localToSpace);
        painter.FillRoundedRect(rectTransform()->rect(), 12, Multiply(color, tint));
    }
};

// A small match screen: a sprite behind a rig figure in the world, and over them a canvas with
// a label, a panel and a popup that starts closed. Frames are drawn the way the window draws
// them, into one image that keeps the last frame.
struct StillScene {
    StillScene() {
        Resources::SetRoot(VELKARN_SOURCE_DIR "/tests/engine/anim/fixtures");
        RigData::ClearCache();
        system = &engine.AddSystem<RenderSystem>(engine, std::make_unique<HeadlessBackend>());
        Engine::BuildScope scope(engine);
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 3;
        camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};

        GameObject& crate = engine.CreateObject("crate");
        crate.transform().SetPosition({-2, 0});
        crateSprite = &crate.AddComponent<SpriteRenderer>();
        crateSprite->sprite = Block("crate", {0.8f, 0.5f, 0.2f, 1});
        crateSprite->sortingLayer = "Background";

        figure = &engine.CreateObject("figure").AddComponent<SkeletonAnimation>();
        figure->rigName = "rigs/tester";
        figure->sortingLayer = "Characters";

        GameObject& canvas = CreateCanvas(engine, "Canvas");
        GameObject& groundGo = CreateWidget("ground", canvas);
        RectOf(groundGo).Place({0, 0}, {0, 0}, {20, 20}, {1240, 200});
        ground = &groundGo.AddComponent<CountedBox>();
        ground->color = {0.3f, 0.2f, 0.5f, 0.7f};
        GameObject& labelGo = CreateWidget("label", canvas);
        RectOf(labelGo).Place({0, 0}, {0, 0}, {40, 600}, {300, 60});
        label = &labelGo.AddComponent<Text>();
        label->text = "Round one";
        panelGo = &CreateWidget("panel", canvas);
        RectOf(*panelGo).Place({0, 0}, {0, 0}, {900, 40}, {200, 120});
        panel = &panelGo->AddComponent<UiImage>();
        panel->color = {0.1f, 0.6f, 0.2f, 0.8f};
        panel->cornerRadius = 16;
        popupGo = &CreateWidget("popup", canvas);
        RectOf(*popupGo).Place({0, 0}, {0, 0}, {400, 200}, {480, 320});
        popupGo->AddComponent<UiImage>().color = {0.9f, 0.9f, 0.95f, 1};
        popupGo->AddComponent<Popup>();
        popupGo->SetActive(false);
    }

    void Start() {
        engine.Tick(0);
        figure->SetAnimation(0, "attack", true);
        engine.Tick(0);
    }

    // One frame as the window shows it; whether anything was drawn.
    bool Frame() { return system->DrawScene(image, true); }

    // The same scene drawn by a render system that keeps nothing from earlier frames.
    Image FromScratch() {
        RenderSystem fresh(engine, std::make_unique<HeadlessBackend>());
        Image out(image.width(), image.height());
        fresh.DrawScene(out);
        return out;
    }

    // The largest difference of any channel of any pixel from the scene drawn from scratch:
    // an interface laid from its layer may round differently, never by more than a step or two.
    int DifferenceFromScratch() {
        const Image fresh = FromScratch();
        int most = 0;
        for (std::size_t i = 0; i < fresh.pixels().size(); ++i) {
            for (int shift : {0, 8, 16, 24}) {
                const int a = static_cast<int>(image.pixels()[i] >> shift & 255);
                const int b = static_cast<int>(fresh.pixels()[i] >> shift & 255);
                most = std::max(most, std::abs(a - b));
            }
        }
        return most;
    }

    Engine engine;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
    SpriteRenderer* crateSprite = nullptr;
    SkeletonAnimation* figure = nullptr;
    CountedBox* ground = nullptr;
    Text* label = nullptr;
    GameObject* panelGo = nullptr;
    UiImage* panel = nullptr;
    GameObject* popupGo = nullptr;
    Image image{640, 360};
};

TEST(StillFrameTest, ASceneLeftAloneIsDrawnInItsFirstFramesOnly) {
    StillScene scene;
    scene.Start();
    for (int i = 0; i < 6; ++i) scene.Frame();
    EXPECT_EQ(scene.system->framesDrawn(), 1);
    EXPECT_EQ(scene.system->framesKept(), 5);
    EXPECT_LE(scene.DifferenceFromScratch(), kLayerRounding);
}

// A sprite that counts the times it is really drawn (not only described).
class CountedSprite : public SpriteRenderer {
public:
    int drawn = 0;
    void Draw(Painter& painter) override {
        if (!dynamic_cast<LookPainter*>(&painter)) ++drawn;
        SpriteRenderer::Draw(painter);
    }
};

TEST(StillFrameTest, ABackdropRidingWithTheCameraIsKeptWhileTheCameraGlides) {
    StillScene t;
    GameObject& skyGo = t.engine.CreateObject("sky", &t.camera->transform());
    auto& sky = skyGo.AddComponent<CountedSprite>();
    sky.sprite = Block("sky", {0.5f, 0.7f, 0.9f, 1});
    skyGo.transform().SetLocalScale({4, 4});
    sky.sortingLayer = "Background";
    sky.orderInLayer = -1;
    t.Start();
    for (int i = 0; i < 4; ++i) t.Frame();
    // The first step of the glide may draw the back once more, to keep the sky alone.
    Vec2 at{0.0f, 0.0f};
    auto glide = [&] {
        at += {0.013f, 0.0071f};
        t.camera->transform().SetPosition(at);
        EXPECT_TRUE(t.Frame());
    };
    glide();
    glide();
    const int drawnBefore = sky.drawn;
    for (int i = 0; i < 5; ++i) glide();
    EXPECT_EQ(sky.drawn, drawnBefore);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
}

TEST(StillFrameTest, AnOpaquePopupHidesTheWorldWhichIsNotDrawnWhileItIsUp) {
    struct Case {
        const char* what;
        float backdropAlpha;
        bool worldShows;
    };
    const Case cases[] = {{"opaque", 1.0f, false}, {"nearly opaque", 0.92f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillScene t;
        t.popupGo->GetComponent<Popup>()->backdrop = {0.1f, 0.1f, 0.1f, c.backdropAlpha};
        t.popupGo->SetActive(true);
        t.Start();
        for (int i = 0; i < 4; ++i) t.Frame();
        ASSERT_FALSE(t.Frame());
        // The match goes on under the popup.
        t.engine.Tick(0.1f);
        t.camera->transform().SetPosition({0.25f, 0});
        EXPECT_EQ(t.Frame(), c.worldShows);
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
        t.popupGo->SetActive(false);
        EXPECT_TRUE(t.Frame());
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
    }
}

TEST(StillFrameTest, AnyChangeShowsOnTheNextFrameAsIfDrawnFromScratch) {
    struct Case {
        const char* what;
        std::function<void(StillScene&)> before;  // while the scene settles
        std::function<void(StillScene&)> change;
    };
    auto nothing = [](StillScene&) {};
    const Case cases[] = {
        {"a text changed", nothing, [](StillScene& t) { t.label->text = "Round two"; }},
        {"a widget moved", nothing,
         [](StillScene& t) {
             RectOf(*t.panelGo).Place({0, 0}, {0, 0}, {880, 40}, {200, 120});
         }},
        {"a widget recoloured", nothing,
         [](StillScene& t) {
             t.panel->color = {0.7f, 0.1f, 0.1f, 0.8f};
         }},
        {"a popup opened", nothing, [](StillScene& t) { t.popupGo->SetActive(true); }},
        {"a popup closed", [](StillScene& t) { t.popupGo->SetActive(true); },
         [](StillScene& t) { t.popupGo->SetActive(false); }},
        {"a rig pose advanced", nothing, [](StillScene& t) { t.engine.Tick(0.1f); }},
        {"a sprite swapped", nothing,
         [](StillScene& t) {
             t.crateSprite->sprite = Block("barrel", {0.3f, 0.3f, 0.9f, 1});
         }},
        {"a sprite remade where the last one was", nothing,
         [](StillScene& t) {
             // Freed first, so the new one may well be given the old one's memory.
             t.crateSprite->sprite.reset();
             t.crateSprite->sprite = Block("barrel", {0.3f, 0.3f, 0.9f, 1});
         }},
        {"the camera moved", nothing,
         [](StillScene& t) {
             t.camera->transform().SetPosition({0.25f, 0});
         }},
        {"the window resized", nothing, [](StillScene& t) { t.image.Resize(800, 450); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillScene t;
        t.Start();
        c.before(t);
        for (int i = 0; i < 4; ++i) t.Frame();
        ASSERT_FALSE(t.Frame());
        const Image settled = t.image;
        c.change(t);
        EXPECT_TRUE(t.Frame());
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
        if (t.image.width() == settled.width()) {
            EXPECT_NE(t.image.pixels(), settled.pixels()) << "the change shows";
        }
        // What stands in front of a change is described again in the frame after it.
        t.Frame();
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
        EXPECT_FALSE(t.Frame()) << "the changed scene is still again";
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
    }
}

TEST(StillFrameTest, AWidgetChangingEveryFrameRedrawsOnlyWhatComesAfterIt) {
    StillScene scene;
    scene.Start();
    for (int frame = 0; frame < 8; ++frame) {
        scene.panel->color.g = 0.3f + 0.05f * static_cast<float>(frame);
        EXPECT_TRUE(scene.Frame());
    }
    // The first frame, then the picture of everything up to the panel once it held.
    EXPECT_LE(scene.ground->drawn, 3);
    EXPECT_LE(scene.DifferenceFromScratch(), kLayerRounding);
}

// The interface over a world that moves: the rig figure advances every frame.
struct MovingScene : StillScene {
    MovingScene() { Start(); }
    bool Frame() {
        engine.Tick(1.0f / 60.0f);
        return StillScene::Frame();
    }
    void Settle() {
        for (int i = 0; i < 8; ++i) Frame();
    }
    const ScreenLayers& layers() const { return system->screenLayers(); }
};

TEST(ScreenLayerTest, AnInterfaceOverAMovingWorldIsLaidFromItsLayerOnceItHolds) {
    MovingScene t;
    t.Settle();
    EXPECT_EQ(t.layers().laid(), 1u);
    EXPECT_EQ(t.layers().livePasses(), 0u);
    EXPECT_GT(t.layers().bytes(), 0u);
    EXPECT_LE(t.layers().bytes(), ScreenLayers::kBudgetBytes);
    // Drawn straight into the frame only until its look had held, then laid from its picture.
    const int drawn = t.ground->drawn;
    EXPECT_LE(drawn, ScreenLayers::kFramesHeldBeforeLayer);
    t.Settle();
    EXPECT_EQ(t.ground->drawn, drawn);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
}

TEST(ScreenLayerTest, AChangeToTheInterfaceOverAMovingWorldShowsOnTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(StillScene&)> change;
    };
    const Case cases[] = {
        {"a text changed", [](StillScene& t) { t.label->text = "Round two"; }},
        {"a widget moved",
         [](StillScene& t) {
             RectOf(*t.panelGo).Place({0, 0}, {0, 0}, {880, 40}, {200, 120});
         }},
        {"a widget recoloured",
         [](StillScene& t) {
             t.panel->color = {0.7f, 0.1f, 0.1f, 0.8f};
         }},
        {"a popup opened", [](StillScene& t) { t.popupGo->SetActive(true); }},
        {"the first widget recoloured",
         [](StillScene& t) {
             t.ground->color = {0.9f, 0.8f, 0.1f, 0.5f};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovingScene t;
        t.Settle();
        ASSERT_EQ(t.layers().livePasses(), 0u);
        c.change(t);
        t.Frame();
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
        EXPECT_GE(t.layers().livePasses(), 1u) << "what changed is drawn live";
        t.Settle();
        EXPECT_EQ(t.layers().livePasses(), 0u) << "and laid again once it holds";
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
    }
}

TEST(ScreenLayerTest, AWidgetChangingEveryFrameIsDrawnLiveBetweenTheLaidOnes) {
    MovingScene t;
    // A caption drawn by the panel's own object, right after its box and from the same place.
    t.panelGo->AddComponent<Text>().text = "Score";
    // A green the panel never had before, every frame.
    auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            t.panel->color.g = t.panel->color.g > 0.9f ? 0.1f : t.panel->color.g + 0.01f;
            t.Frame();
        }
    };
    frames(12);
    // The box and the label before the panel are one picture, the caption after it another;
    // the panel alone is drawn live.
    EXPECT_EQ(t.layers().laid(), 2u);
    EXPECT_EQ(t.layers().livePasses(), 1u);
    const int drawn = t.ground->drawn;
    EXPECT_LE(drawn, ScreenLayers::kFramesHeldBeforeLayer);
    frames(4);
    EXPECT_EQ(t.ground->drawn, drawn);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
    // The caption's own call reads as before, but it is drawn somewhere else.
    RectOf(*t.panelGo).Place({0, 0}, {0, 0}, {700, 300}, {200, 120});
    frames(1);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
}

TEST(ScreenLayerTest, AWidgetThatComesBackToItsLooksIsLaidFromTheirPictures) {
    MovingScene t;
    // A figure breathing through the poses of a loop, one pose a frame, and a panel blinking.
    GameObject& figureGo = CreateWidget("figure", t.panelGo->transform().parent()->gameObject());
    RectOf(figureGo).Place({0, 0}, {0, 0}, {700, 300}, {120, 160});
    auto& figure = figureGo.AddComponent<FigureWidget>();
    figure.rigName = "rigs/tester";
    figure.pixelsPerUnit = 60;
    figure.poseStep = 1.0f / 60.0f;
    figure.Initialize();
    figure.SetAnimation(0, "idle", true);
    int frame = 0;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            t.panel->color.g = frame % 2 ? 0.3f : 0.6f;
            t.Frame();
        }
    };
    frames(2 * 60 + 2);  // every pose of the loop, and the panel's looks seen twice
    // At most one picture a pose of the loop and the two of the panel, and those the first
    // frames made of the whole figure before its still parts went into a picture of their own.
    constexpr std::size_t kMostKept = 61 + 2 + ScreenLayers::kFramesHeldBeforeLayer;
    EXPECT_GE(t.layers().recurringPictures(), 50u);
    EXPECT_LE(t.layers().recurringPictures(), kMostKept);
    EXPECT_LE(t.layers().recurringBytes(), ScreenLayers::kRecurringBudgetBytes);
    const int drawn = t.ground->drawn;
    frames(60);
    EXPECT_EQ(t.ground->drawn, drawn) << "the rest of the interface stays laid";
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_EQ(t.layers().livePasses(), 0u) << "frame " << frame;
        ASSERT_LE(t.DifferenceFromScratch(), kLayerRounding) << "frame " << frame;
    }
    EXPECT_LE(t.layers().recurringPictures(), kMostKept);

    // Somewhere else the figure's poses are new looks, kept from the first time each is seen
    // as they will come round again.
    RectOf(figureGo).Place({0, 0}, {0, 0}, {500, 300}, {120, 160});
    frames(1);
    EXPECT_EQ(t.layers().livePasses(), 0u);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
    // Pictures not laid for a while go.
    frames(static_cast<int>(ScreenLayers::kFramesRecurringKept +
                            ScreenLayers::kFramesBetweenForgetting));
    EXPECT_LE(t.layers().recurringPictures(), kMostKept);
    EXPECT_EQ(t.layers().livePasses(), 0u);
}

// A world box that moves about without saying where it draws.
class UnsaidBox : public Renderable {
public:
    Vec2 at{0, 0};
    void Draw(Painter& painter) override {
        painter.FillRect({at.x, at.y, 0.8f, 0.8f}, {0.9f, 0.9f, 0.2f, 0.9f});
    }
};

TEST(ChangedRegionsTest, OnlyWhatChangedIsDrawnAgainAndEveryFrameLooksDrawnFromScratch) {
    struct Case {
        const char* what;
        std::function<void(MovingScene&, int)> step;  // before each frame
        bool drawnInPart;
    };
    const Case cases[] = {
        {"a figure moving under the interface",
         [](MovingScene& t, int frame) {
             t.figure->transform().SetPosition({-1.0f + 0.3f * frame, 0.35f * frame});
         },
         true},
        {"the interface changing",
         [](MovingScene& t, int frame) { t.label->text = frame % 2 ? "Round two" : "Round 3"; },
         true},
        {"a widget moving away",
         [](MovingScene& t, int frame) {
             if (frame == 0) RectOf(*t.panelGo).Place({0, 0}, {0, 0}, {300, 420}, {200, 120});
         },
         true},
        {"a popup opening over the figure",
         [](MovingScene& t, int frame) {
             if (frame == 0) t.popupGo->SetActive(true);
         },
         true},
        {"a renderable appearing in front of the figure",
         [](MovingScene& t, int frame) {
             if (frame != 0) return;
             auto& box = t.engine.CreateObject("box").AddComponent<SpriteRenderer>();
             box.sprite = Block("box", {0.2f, 0.9f, 0.3f, 0.6f});
             box.sortingLayer = "UI";
         },
         true},
        {"a renderable disappearing",
         [](MovingScene& t, int frame) {
             if (frame == 2) t.crateSprite->gameObject().SetActive(false);
             if (frame == 3) t.figure->gameObject().SetActive(false);
         },
         true},
        {"the camera moving",
         [](MovingScene& t, int frame) {
             t.camera->transform().SetPosition({0.05f * (frame + 1), 0.02f * (frame + 1)});
         },
         false},
        {"the window resized",
         [](MovingScene& t, int frame) {
             if (frame == 0) t.image.Resize(800, 450);
         },
         true},
        {"a renderable that cannot say where it draws",
         [](MovingScene& t, int frame) {
             if (frame == 0) {
                 t.engine.CreateObject("unsaid").AddComponent<UnsaidBox>().sortingLayer =
                     "Characters";
             }
             for (UnsaidBox* box : t.engine.FindObjectsOfType<UnsaidBox>()) {
                 box->at = {-2.0f + 0.4f * frame, -1};
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovingScene t;
        t.Settle();
        const long inPartBefore = t.system->framesDrawnInPart();
        ASSERT_GT(inPartBefore, 0) << "a settled moving scene draws only what moves";
        for (int frame = 0; frame < 6; ++frame) {
            c.step(t, frame);
            t.Frame();
            EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding) << "frame " << frame;
        }
        EXPECT_EQ(t.system->framesDrawnInPart() > inPartBefore, c.drawnInPart);
    }
}

// Two boxes seen through a window: the first one's colour changes every frame.
TEST(ChangedRegionsTest, AnInterfaceIsDescribedAgainOnlyWhenWhatItDrawsFromChanged) {
    struct Case {
        const char* what;
        std::function<void(MovingScene&)> change;
    };
    const Case cases[] = {
        {"a text changed", [](MovingScene& t) { t.label->text = "Round two"; }},
        {"a colour changed", [](MovingScene& t) { t.panel->color.b = 0.7f; }},
        {"an alpha changed", [](MovingScene& t) { t.panel->SetAlpha(0.3f); }},
        {"a bar filled less", [](MovingScene& t) { t.panel->fillAmount = 0.4f; }},
        {"a sprite swapped",
         [](MovingScene& t) {
             t.panel->sprite = Block("badge", {0.9f, 0.2f, 0.6f, 1});
         }},
        {"a layout changed", [](MovingScene& t) { RectOf(*t.panelGo).sizeDelta.x = 260; }},
        {"a widget moved by its transform",
         [](MovingScene& t) {
             t.panelGo->transform().SetLocalPosition({200, 330});
         }},
        {"a widget added",
         [](MovingScene& t) {
             GameObject& badge =
                 CreateWidget("badge", t.panelGo->transform().parent()->gameObject());
             RectOf(badge).Place({0, 0}, {0, 0}, {500, 500}, {80, 80});
             badge.AddComponent<UiImage>().color = {0.9f, 0.9f, 0.1f, 1};
         }},
        {"a widget removed", [](MovingScene& t) { t.engine.Destroy(t.label->gameObject()); }},
        {"a graphic switched off", [](MovingScene& t) { t.panel->SetEnabled(false); }},
        {"a widget hidden", [](MovingScene& t) { t.panelGo->SetActive(false); }},
        {"a button pressed",
         [](MovingScene& t) { t.panelGo->GetComponent<Button>()->Press({.pointerId = 1}); }},
        {"a popup opened", [](MovingScene& t) { t.popupGo->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovingScene t;
        // The counting box cannot say what it draws from; without it the canvas can.
        t.ground->gameObject().SetActive(false);
        t.panelGo->AddComponent<Button>();
        t.Settle();
        ASSERT_EQ(t.layers().reused(), 1u) << "a settled interface is not described again";
        c.change(t);
        t.Frame();
        EXPECT_EQ(t.layers().reused(), 0u);
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
        t.Settle();
        EXPECT_EQ(t.layers().reused(), 1u);
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
    }
}

TEST(ChangedRegionsTest, AnInterfaceATweenMovesEveryFrameIsDescribedEveryFrame) {
    MovingScene t;
    t.ground->gameObject().SetActive(false);
    auto& pulse = t.panelGo->AddComponent<TweenEffect>();
    pulse.amount = 0.3f;
    for (int frame = 0; frame < 20; ++frame) {
        t.Frame();
        EXPECT_EQ(t.layers().reused(), 0u) << "frame " << frame;
        EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding) << "frame " << frame;
    }
}

class ClippedPair : public Graphic {
public:
    Rect opening{100, 100, 200, 100};
    float shade = 0.3f;
    void DrawGraphic(Painter& painter, const Affine2& localToSpace, Color) override {
        painter.SetTransform(localToSpace);
        painter.PushClip(opening);
        painter.FillRect({50, 50, 150, 200}, {shade, 0.2f, 0.2f, 1});
        painter.FillRect({200, 50, 150, 200}, {0.2f, 0.2f, 0.8f, 1});
        painter.PopClip();
    }
};

TEST(ScreenLayerTest, ACallSeenThroughAClipThatChangedIsDrawnAgain) {
    MovingScene t;
    auto& window = CreateWidget("window", t.panelGo->transform().parent()->gameObject())
                       .AddComponent<ClippedPair>();
    auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            window.shade = window.shade > 0.5f ? 0.3f : 0.6f;
            t.Frame();
        }
    };
    frames(12);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
    // The second box's call reads as before; the clip it is drawn in is wider.
    window.opening = {100, 100, 300, 100};
    frames(1);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
}

TEST(ScreenLayerTest, ANewTargetSizeDropsTheLayers) {
    MovingScene t;
    t.Settle();
    ASSERT_GT(t.layers().bytes(), 0u);
    t.image.Resize(800, 450);
    t.Frame();
    EXPECT_EQ(t.layers().laid(), 0u);
    EXPECT_EQ(t.layers().bytes(), 0u);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
    t.Settle();
    EXPECT_EQ(t.layers().laid(), 1u);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
}

// A see-through shade from one colour to another across its box.
class Shade : public Graphic {
public:
    float alpha = 0.5f;
    void DrawGraphic(Painter& painter, const Affine2& localToSpace, Color) override {
        painter.SetTransform(localToSpace);
        painter.DrawGradient(rectTransform()->rect(), {1, 0, 0, alpha}, {0, 0, 1, alpha},
                             GradientDirection::Horizontal);
    }
};

TEST(ScreenLayerTest, AnInterfaceTooLargeForTheBudgetIsDrawnLive) {
    MovingScene t;
    // A shade over the whole of a large screen shows in every pixel, each unlike the next.
    t.image.Resize(2560, 1440);
    GameObject& shade = CreateWidget("shade", t.panelGo->transform().parent()->gameObject());
    RectOf(shade).Place({0, 0}, {0, 0}, {0, 0}, {1280, 720});
    auto& look = shade.AddComponent<Shade>();
    t.Settle();
    EXPECT_EQ(t.layers().laid(), 0u);
    EXPECT_EQ(t.layers().bytes(), 0u);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
    // Nor is it kept when it blinks between two looks.
    for (int frame = 0; frame < 12; ++frame) {
        look.alpha = frame % 2 ? 0.4f : 0.5f;
        t.Frame();
    }
    EXPECT_EQ(t.layers().recurringBytes(), 0u);
    EXPECT_GE(t.layers().livePasses(), 1u);
    EXPECT_LE(t.DifferenceFromScratch(), kLayerRounding);
}

}  // namespace
}  // namespace engine
