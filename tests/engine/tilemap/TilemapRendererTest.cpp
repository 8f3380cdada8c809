#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

// Tile sprites of one flat colour each, in an asset folder of the test's own.
class TileDrawing : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "tiles");
        WriteSprite("ground", "#ff0000");
        WriteSprite("jump", "#00ff00");
        engine::Resources::SetRoot(root_);
        engine::Sprites::ClearCache();

        auto backend = std::make_unique<engine::OffscreenBackend>();
        offscreen_ = backend.get();
        engine.AddSystem<engine::RenderSystem>(engine, std::move(backend));
        auto& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        auto& camera = cam.AddComponent<engine::Camera>();
        camera.orthographicSize = 5;  // 72 px per unit, world origin at pixel (640, 360)
        camera.backgroundColor = Color::Black();
    }
    void TearDown() override { engine::Sprites::ClearCache(); }
    void WriteSprite(const std::string& name, const std::string& fill) {
        // Pivot in a corner: tiles must still fill their cells.
        std::ofstream(root_ / "tiles" / (name + ".json"))
            << R"({"width":64,"height":64,"pixelsPerUnit":64,"pivot":[0,1],"shapes":[)"
            << R"({"type":"rect","x":0,"y":0,"w":64,"h":64,"fill":")" << fill << R"("}]})";
    }
    Color Pixel(int x, int y) const { return offscreen_->image().ColorAt(x, y); }
    void ExpectChangesShowAtOnce();

    engine::Engine engine;
    engine::OffscreenBackend* offscreen_ = nullptr;
    velkarn::test::TempDir dir_{"tilemap-render"};
    fs::path root_ = dir_.path();
};

engine::TilePtr Named(const char* name) {
    return std::make_shared<const engine::Tile>(engine::Tile{name, {}});
}

TEST_F(TileDrawing, TilesFillTheirCellsAndMarkersStayHidden) {
    auto& gridObject = engine.CreateObject("arena");
    gridObject.AddComponent<engine::Grid>().cellSize = {2.0f, 1.0f};
    auto& layer = engine.CreateObject("Ground", &gridObject.transform());
    auto& tilemap = layer.AddComponent<engine::Tilemap>();
    layer.AddComponent<engine::TilemapRenderer>();
    tilemap.SetTile({0, -1}, Named("ground"));   // world x 0..2, y -1..0
    tilemap.SetTile({1, -1}, Named("jump"));     // world x 2..4, never drawn
    tilemap.SetTile({-1, 0}, Named("missing"));  // no sprite: skipped, reported once

    LogCapture log;
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);
    EXPECT_GT(Pixel(640 + 4, 360 + 4).r, 0.99f);
    EXPECT_GT(Pixel(640 + 140, 360 + 68).r, 0.99f);  // the far corner of the wide cell
    EXPECT_LT(Pixel(640 + 148, 360 + 36).g, 0.01f);
    EXPECT_LT(Pixel(640 + 36, 360 - 36).r, 0.01f);  // the cell above holds no tile
    EXPECT_EQ(log.errors.size(), 1u);
}

// Drawing that changes every frame, away from the tiles, behind them.
class Blinking : public engine::Renderable {
public:
    Blinking() { sortingLayer = "Background"; }
    void OnFrame() override { ++frames_; }
    void Draw(engine::Painter& painter) override {
        // What holds is kept as the back of the frame; the rest is drawn again each frame.
        painter.FillRect({-5, 3, 1, 1}, Color{0, 0, 1, 1});
        const float shade = static_cast<float>(frames_ % 2);
        painter.FillRect({-4, 3, 1, 1}, Color{0, 0, shade, 1});
    }
    bool DescribeStillLook(engine::LookPainter& look) override { return DescribeByDrawing(look); }

private:
    int frames_ = 0;
};

// Every kind of change to a map must show in the very next frame: while the arena rests (kept
// as a finished picture), and while something behind it moves, so the map is drawn again each
// frame only where it and the moving drawing draw.
void TileDrawing::ExpectChangesShowAtOnce() {
    auto& gridObject = engine.CreateObject("arena");
    auto& grid = gridObject.AddComponent<engine::Grid>();
    auto& layer = engine.CreateObject("Ground", &gridObject.transform());
    auto& tilemap = layer.AddComponent<engine::Tilemap>();
    auto& renderer = layer.AddComponent<engine::TilemapRenderer>();
    tilemap.SetTile({0, -1}, Named("ground"));  // world x 0..1, y -1..0
    auto rest = [&] {
        for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60);
    };
    rest();
    ASSERT_GT(Pixel(640 + 36, 360 + 36).r, 0.99f);

    tilemap.SetTile({1, -1}, Named("ground"));
    engine.Tick(1.0f / 60);
    EXPECT_GT(Pixel(640 + 108, 360 + 36).r, 0.99f) << "a tile set";
    rest();
    tilemap.SetTile({1, -1}, nullptr);
    engine.Tick(1.0f / 60);
    EXPECT_LT(Pixel(640 + 108, 360 + 36).r, 0.01f) << "the tile just set cleared";
    rest();
    grid.cellSize = {2.0f, 1.0f};  // the remaining tile now covers world x 0..2
    engine.Tick(1.0f / 60);
    EXPECT_GT(Pixel(640 + 108, 360 + 36).r, 0.99f) << "the cells resized";
    rest();
    renderer.hiddenTiles.insert("ground");
    engine.Tick(1.0f / 60);
    EXPECT_LT(Pixel(640 + 108, 360 + 36).r, 0.01f) << "the tile hidden";
    rest();
    renderer.hiddenTiles.clear();
    rest();
    layer.transform().SetPosition({0, 2});
    engine.Tick(1.0f / 60);
    EXPECT_GT(Pixel(640 + 108, 360 - 108).r, 0.99f) << "the layer moved";
    EXPECT_LT(Pixel(640 + 108, 360 + 36).r, 0.01f) << "and left its old place";
    rest();
    renderer.hiddenTiles.insert("ground");
    engine.Tick(1.0f / 60);
    EXPECT_LT(Pixel(640 + 108, 360 - 108).r, 0.01f) << "hidden where it moved to";
}

TEST_F(TileDrawing, ChangesToARestingMapShowAtOnce) {
    ExpectChangesShowAtOnce();
}

TEST_F(TileDrawing, ChangesToAMapInFrontOfMovingDrawingShowAtOnce) {
    engine.CreateObject("blinking").AddComponent<Blinking>();
    ExpectChangesShowAtOnce();
}

}  // namespace
