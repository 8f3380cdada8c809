#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Engine.h"
#include "engine/render/CanvasPainter.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

namespace {

using engine::Color;

class FigureWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/tests/engine/anim/fixtures");
        engine::RigData::ClearCache();
        canvasObject = &engine::CreateCanvas(engine, "Canvas");
        engine::GameObject& slot = engine::CreateWidget("Figure", *canvasObject);
        // Feet on the middle of the bottom edge of a 200 x 300 box whose corner is at (100, 50).
        engine::RectOf(slot).Place({0, 0}, {0.5f, 0}, {200, 50}, {200, 300});
        figure = &slot.AddComponent<engine::FigureWidget>();
        figure->rigName = "rigs/tester";
        figure->pixelsPerUnit = 100;
        figure->Initialize();  // as the menu does once it has set the rig
        canvasObject->GetComponent<engine::Canvas>()->UpdateLayout();
    }

    engine::Image DrawCanvas() {
        engine::Image image(engine::kReferenceWidth, engine::kReferenceHeight);
        engine::CanvasPainter painter(image, 1.0f);
        canvasObject->GetComponent<engine::Canvas>()->Draw(painter);
        return image;
    }

    engine::Engine engine;
    engine::GameObject* canvasObject = nullptr;
    engine::FigureWidget* figure = nullptr;
};

TEST_F(FigureWidgetTest, StandsOnItsPivotAndPlaysLikeASceneFigure) {
    auto tip = figure->BoneCanvasPosition("hp_tip");  // (1.5, 1) in the rig
    ASSERT_TRUE(tip.has_value());
    EXPECT_NEAR(tip->x, 350.0f, 1e-3f);
    EXPECT_NEAR(tip->y, 150.0f, 1e-3f);
    EXPECT_EQ(figure->BoneCanvasPosition("tail"), std::nullopt);

    int completions = 0;
    figure->SetAnimation(0, "attack", true)->OnComplete([&](engine::TrackEntry&) {
        ++completions;
    });
    for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
    EXPECT_EQ(completions, 2);
}

TEST_F(FigureWidgetTest, DrawsInTheCanvasWithItsSkinAndWidgetColour) {
    figure->SetSkin("Red");
    figure->color = Color::White().WithAlpha(0.5f);
    engine::Image image = DrawCanvas();

    // The torso's middle, (0, 1.3) in the rig: canvas (200, 180), 540 pixels down the screen.
    Color torso = image.ColorAt(200, 540);
    EXPECT_NEAR(torso.r, 1.0f, 0.02f);
    EXPECT_NEAR(torso.g, 0.0f, 0.02f);
    EXPECT_NEAR(torso.a, 0.5f, 0.02f);
    EXPECT_NEAR(image.ColorAt(200, 300).a, 0.0f, 0.01f);  // above the head
}

// An image drawn just before the figure leaves its own placement in the painter; the figure
// must stand where its widget is all the same.
TEST_F(FigureWidgetTest, StandsInPlaceAfterAnImageSibling) {
    engine::GameObject& box = engine::CreateWidget("Box", *canvasObject);
    engine::RectOf(box).Place({0, 0}, {0, 0}, {900, 500}, {100, 100});
    box.AddComponent<engine::UiImage>().color = Color::FromBytes(0, 0, 255);
    box.transform().SetSiblingIndex(0);
    figure->SetSkin("Red");
    engine::Image image = DrawCanvas();

    Color torso = image.ColorAt(200, 540);
    EXPECT_NEAR(torso.r, 1.0f, 0.02f);
    EXPECT_NEAR(torso.a, 1.0f, 0.02f);
}

}  // namespace

// With a pose step the figure shows the pose of the nearest step of its animation, the same one
// on every loop, while its completions keep to the time itself.
TEST_F(FigureWidgetTest, APoseStepShowsTheNearestStepsPoseTheSameOnEveryLoop) {
    figure->poseStep = 0.1f;
    int completions = 0;
    auto entry = figure->SetAnimation(0, "attack", true);
    entry->OnComplete([&](engine::TrackEntry&) { ++completions; });
    const int hip = figure->skeleton().FindBone("hip");
    ASSERT_GE(hip, 0);
    auto hipAt = [&](float seconds) {
        engine::Skeleton exact;
        exact.LoadRig("rigs/tester", "");
        exact.SetAnimation(0, "attack", true);
        exact.Update(seconds);
        return exact.BoneTransform(hip).tx;
    };
    // The attack slides the hip along over its half-second loop; uneven frames land between
    // the steps.
    for (float frame : {0.13f, 0.13f, 0.12f, 0.16f, 0.04f, 0.13f}) {
        engine.Tick(frame);
        const float time = entry->animationTime();
        const float step = std::round(time / 0.1f) * 0.1f;
        EXPECT_FLOAT_EQ(figure->skeleton().BoneTransform(hip).tx, hipAt(step)) << time;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_NE(hipAt(0.1f), hipAt(0.13f));

    // Ten loops later at the same place in the loop: the very same pose, bit for bit.
    const engine::Affine2 before = figure->skeleton().BoneTransform(hip);
    for (int i = 0; i < 50; ++i) engine.Tick(0.1f);
    EXPECT_TRUE(figure->skeleton().BoneTransform(hip) == before);
    EXPECT_EQ(completions, 11);
}
