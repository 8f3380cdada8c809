#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderSystem.h"
#include "tests/game/scenes/SceneEngine.h"

namespace velkarn {
namespace {

// Whole scenes drawn at a small size and held to pictures made before the rasteriser was last
// sped up. A faster stroke may move an edge pixel: rings follow the true curve where the
// outline's chords strayed by up to 0.15 pixel, and sharp corners fill by area. A pixel may
// change by a tenth of full contrast, a few edge pixels by up to two fifths, never more. Set
// VELKARN_WRITE_REFERENCES=1 to make new pictures after a change meant to alter the look.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kEdgeTolerance = 26;        // of 255, on any channel of a pixel
constexpr double kEdgeShare = 1.0 / 150;  // of the pixels may differ by more than that
constexpr int kWorstTolerance = 102;

struct SceneShot {
    const char* scene;
    int frames;
};

void PrintTo(const SceneShot& shot, std::ostream* out) {
    *out << shot.scene;
}

class SceneDrawingTest : public testing::TestWithParam<SceneShot> {};

INSTANTIATE_TEST_SUITE_P(Scenes, SceneDrawingTest,
                         testing::Values(SceneShot{"Gallery", 2}, SceneShot{"FighterLab", 40},
                                         SceneShot{"WidgetGallery", 2}),
                         [](const auto& info) { return std::string(info.param.scene); });

engine::Image Draw(const SceneShot& shot) {
    engine::Engine engine;
    test::PrepareSceneEngine(engine);
    auto& render =
        engine.AddSystem<engine::RenderSystem>(engine, std::make_unique<engine::HeadlessBackend>());
    EXPECT_TRUE(engine.scenes().LoadScene(shot.scene));
    for (int frame = 0; frame < shot.frames; ++frame) engine.Tick(1.0f / 60.0f);
    engine::Image image(kWidth, kHeight);
    render.DrawScene(image);
    return image;
}

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                         static_cast<int>((b >> shift) & 255)));
    }
    return worst;
}

TEST_P(SceneDrawingTest, LooksAsItDidWithinAnEdgePixel) {
    const std::filesystem::path reference = std::filesystem::path(VELKARN_SOURCE_DIR) /
                                            "tests/game/scenes/pictures" /
                                            (std::string(GetParam().scene) + ".png");
    engine::Image drawn = Draw(GetParam());
    if (std::getenv("VELKARN_WRITE_REFERENCES")) {
        ASSERT_TRUE(drawn.SavePng(reference));
        GTEST_SKIP() << "wrote " << reference;
    }
    auto expected = engine::Image::LoadPng(reference);
    ASSERT_TRUE(expected) << reference;
    ASSERT_EQ(expected->width(), kWidth);
    ASSERT_EQ(expected->height(), kHeight);
    int worst = 0;
    long moved = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int d = ChannelDifference(drawn.at(x, y), expected->at(x, y));
            worst = std::max(worst, d);
            moved += d > kEdgeTolerance;
        }
    }
    EXPECT_LE(worst, kWorstTolerance);
    EXPECT_LE(moved, static_cast<long>(kEdgeShare * kWidth * kHeight));
}

}  // namespace
}  // namespace velkarn
