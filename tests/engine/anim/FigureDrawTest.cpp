#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/CanvasPainter.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Color;

// 40 pixels a unit, world origin at the bottom middle of a 128 x 128 picture.
constexpr engine::Affine2 kWorldToPixels{40, 0, 0, -40, 64, 128};

class FigureDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/tests/engine/anim/fixtures");
        engine::RigData::ClearCache();
        engine::Engine::BuildScope scope(engine);
        holder = &engine.CreateObject("fighter");
        figure = &engine.CreateObject("figure", &holder->transform())
                      .AddComponent<engine::SkeletonAnimation>();
        figure->rigName = "rigs/tester";
    }

    engine::Image Draw() {
        engine::Image image(128, 128);
        engine::CanvasPainter painter(image, 1.0f);
        painter.SetWorldToScreen(kWorldToPixels);
        painter.SetSpace(engine::Space::World);
        figure->Draw(painter);
        return image;
    }

    engine::Engine engine;
    engine::GameObject* holder = nullptr;
    engine::SkeletonAnimation* figure = nullptr;
};

void ExpectColor(const engine::Image& image, int x, int y, const char* hex) {
    Color want = *Color::FromHex(hex), got = image.ColorAt(x, y);
    EXPECT_NEAR(got.r, want.r, 0.02f) << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 0.02f) << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 0.02f) << x << "," << y;
    EXPECT_NEAR(got.a, want.a, 0.02f) << x << "," << y;
}

TEST_F(FigureDrawTest, DrawsItsSkinAtItsBonesAndMirrorsWithAFlippedParent) {
    ExpectColor(Draw(), 64, 76, "#3355ff");  // the default skin's body, until another is put on
    figure->SetSkin("Red");
    engine::Image image = Draw();
    ExpectColor(image, 64, 76, "#ff0000");    // torso on the hip, in Red's body colour
    ExpectColor(image, 104, 88, "#10143a");   // the arm line, reaching right
    ExpectColor(image, 24, 88, "#00000000");  // nothing on the left
    ExpectColor(image, 5, 5, "#00000000");

    holder->transform().SetLocalScale({-1.0f, 1.0f});
    image = Draw();
    ExpectColor(image, 24, 88, "#10143a");  // the arm now reaches left
    ExpectColor(image, 104, 88, "#00000000");
}

}  // namespace
