// make_icon: draws the game's icon, a red fighter with a raised sword on a rounded tile.
//   make_icon ASSETS OUT.png SIZE
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/RigData.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/DrawnShape.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"

namespace {

using namespace engine;

// The icon is laid out on a 256-pixel tile and scaled to each size asked for.
constexpr float kTile = 256.0f;
struct IconLook {
    Color face = Color::FromBytes(30, 27, 46);
    Color glow = Color::FromBytes(74, 64, 120);
    Color rim = Color::FromBytes(255, 210, 63);
    float corner = 44.0f;
    float rimWidth = 9.0f;
    // The fighter stands so that its head and raised sword fill the tile; its legs leave the
    // bottom edge, which reads better at 16 pixels than a whole small figure.
    const char* skin = "Red";
    const char* pose = "attack_1_sword";
    float poseTime = 0.04f;
    Vec2 feet{118.0f, 292.0f};
    float pixelsPerUnit = 112.0f;
};
constexpr IconLook kLook;

DrawnShape RoundedTile(float inset, Color fill) {
    DrawnShape tile;
    tile.type = ShapeType::Rect;
    tile.x = inset;
    tile.y = inset;
    tile.w = kTile - 2 * inset;
    tile.h = kTile - 2 * inset;
    tile.radius = kLook.corner - inset;
    tile.hasFill = true;
    tile.fill = fill;
    return tile;
}

void DrawTile(CanvasPainter& painter) {
    // Shapes are y-up; the tile space is y-down screen pixels.
    const Affine2 yUp{1, 0, 0, -1, 0, kTile};
    const std::vector<DrawnShape> rim{RoundedTile(0, kLook.rim)};
    DrawShapes(painter, rim, yUp);
    painter.PushClip(
        {kLook.rimWidth, kLook.rimWidth, kTile - 2 * kLook.rimWidth, kTile - 2 * kLook.rimWidth});
    std::vector<DrawnShape> face{RoundedTile(kLook.rimWidth, kLook.face)};
    DrawnShape& glow = face.emplace_back();
    glow.type = ShapeType::Circle;
    glow.x = kTile / 2;
    glow.y = kTile * 0.55f;
    glow.radius = kTile * 0.36f;
    glow.hasFill = true;
    glow.fill = kLook.glow;
    DrawShapes(painter, face, yUp);
    painter.PopClip();
}

bool DrawFighter(CanvasPainter& painter) {
    auto rig = RigData::Load("rigs/fighter");
    if (!rig) return false;
    Skeleton figure;
    figure.SetRig(rig);
    if (!figure.SetSkin(kLook.skin) || !figure.SetAnimation(0, kLook.pose, false)) return false;
    figure.Update(kLook.poseTime);
    const float ppu = kLook.pixelsPerUnit;
    // The rig faces left; the icon's fighter faces into the tile from the left.
    const Affine2 place{-ppu, 0, 0, -ppu, kLook.feet.x, kLook.feet.y};
    std::vector<SlotDrawable> drawables;
    figure.CollectDrawables(place, drawables);
    painter.PushClip(
        {kLook.rimWidth, kLook.rimWidth, kTile - 2 * kLook.rimWidth, kTile - 2 * kLook.rimWidth});
    for (const auto& d : drawables) DrawShapes(painter, d.attachment->shapes, d.transform, d.color);
    painter.PopClip();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icon ASSETS OUT.png SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "make_icon: SIZE must be 8 to 1024 pixels\n");
        return 2;
    }
    Resources::SetRoot(argv[1]);
    Image image(size, size);
    CanvasPainter painter(image, size / kTile);
    painter.SetSpace(Space::Screen);
    DrawTile(painter);
    if (!DrawFighter(painter)) {
        std::fprintf(stderr, "make_icon: the fighter rig cannot be drawn\n");
        return 1;
    }
    return image.SavePng(argv[2]) ? 0 : 1;
}
