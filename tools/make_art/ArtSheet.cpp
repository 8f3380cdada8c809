// art_sheet: prints contact sheets of the drawn assets with the game's own rasteriser.
//   art_sheet ASSETS OUT.png anims SKIN ANIM...   one row per animation, eight moments across
//   art_sheet ASSETS OUT.png looks ANIM TIME      every skin, then every hat, at one moment
//   art_sheet ASSETS OUT.png sprites FOLDER...    every sprite of the folders
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RigData.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/DrawnShape.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace {

using namespace engine;

constexpr Color kBack{0.55f, 0.7f, 0.85f, 1};
constexpr Color kInk{0.08f, 0.08f, 0.12f, 1};

// Screen pixels of a rig point: `feet` is where the rig's origin lands, `ppu` pixels per unit.
Affine2 Place(Vec2 feet, float ppu) {
    // The negative y scale turns y-up rig units into y-down pixels: with 60 pixels per unit and
    // feet at (100, 144), the rig point (0, 1) lands at (100, 84).
    return {ppu, 0, 0, -ppu, feet.x, feet.y};
}

void DrawFigure(CanvasPainter& painter, const Skeleton& figure, const Affine2& place) {
    std::vector<SlotDrawable> drawables;
    // The placement goes in here, so each drawable's transform already leads to screen pixels.
    // Drawing in list order lets later parts cover earlier ones.
    figure.CollectDrawables(place, drawables);
    for (const auto& d : drawables) {
        DrawShapes(painter, d.attachment->shapes, d.transform, d.color);
    }
}

void Label(CanvasPainter& painter, const std::string& text, Vec2 at) {
    TextStyle style;
    style.size = 13;
    style.color = kInk;
    style.align = HAlign::Center;
    // Drops whatever transform was set before, so that `at` is read as plain screen pixels.
    painter.SetTransform({});
    painter.DrawText(text, style, at);
}

// The animation is set anew before each Update, so callers pass a time from its start, not a step
// from the last pose. On false the skin may already have changed, since it is set first.
bool Pose(Skeleton& figure, const std::string& skin, const std::string& anim, float t) {
    if (!figure.SetSkin(skin) || !figure.SetAnimation(0, anim, true)) return false;
    figure.Update(t);
    return true;
}

int Anims(CanvasPainter& painter, const std::string& skin, const std::vector<std::string>& anims) {
    auto rig = RigData::Load("rigs/fighter");
    if (!rig) return 1;
    Skeleton figure;
    figure.SetRig(rig);
    // One to four animations all get 180-pixel rows at 60 pixels per unit, so a short list doesn't
    // blow the figures up; eight get 90-pixel rows at 30.
    const float rowH = 720.0f / std::max<std::size_t>(anims.size(), 4);
    const float ppu = rowH / 3.0f;
    for (std::size_t row = 0; row < anims.size(); ++row) {
        const auto* data = rig->FindAnimation(anims[row]);
        // An unknown animation leaves its row blank and the sheet goes on, whereas a skin that
        // Pose refuses ends it with an error.
        if (!data) continue;
        for (int col = 0; col < 8; ++col) {
            // Samples run from 0 to 7/8 of the duration; the end is left out because a looping
            // clip is back at its start there. A 0.8 s clip is shown at 0.0, 0.1 and so on to 0.7.
            float t = data->duration * col / 8.0f;
            if (!Pose(figure, skin, anims[row], t)) return 1;
            Vec2 feet{100 + col * 150.0f, rowH * (row + 1) - rowH * 0.2f};
            DrawFigure(painter, figure, Place(feet, ppu));
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.2fs", t);
            Label(painter, col == 0 ? anims[row] : buf, {feet.x, feet.y + 4});
        }
    }
    return 0;
}

int Looks(CanvasPainter& painter, const std::string& anim, float t) {
    auto rig = RigData::Load("rigs/fighter");
    auto hats = RigData::Load("rigs/hat");
    if (!rig || !hats) return 1;
    Skeleton figure, hat;
    figure.SetRig(rig);
    hat.SetRig(hats);
    const float ppu = 62;
    int i = 0;
    for (const auto& skin : rig->skins) {
        // Skipping before `i` advances leaves no gap in the grid.
        if (skin.name == "default") continue;
        if (!Pose(figure, skin.name, anim, t)) return 1;
        // Seven skins to a row: the eighth (i = 7) starts the second row at (80, 370).
        Vec2 feet{80 + (i % 7) * 175.0f, 200 + (i / 7) * 170.0f};
        DrawFigure(painter, figure, Place(feet, ppu));
        Label(painter, skin.name, {feet.x, feet.y + 4});
        ++i;
    }
    int h = 0;
    for (const auto& a : hats->animations) {
        if (!Pose(figure, "Red", anim, t)) return 1;
        // Hats go eleven to a row below two rows of skins; the twelfth (h = 11) lands at (45,
        // 710), close to the bottom edge.
        Vec2 feet{45 + (h % 11) * 118.0f, 560 + (h / 11) * 150.0f};
        Affine2 place = Place(feet, 40);
        DrawFigure(painter, figure, place);
        hat.SetAnimation(0, a.name, true);
        hat.Update(t);
        // Finds where the bone's origin falls on screen, which needs the figure posed first. Only
        // the position is passed on, so the hat stays upright however the bone is turned.
        Vec2 top = (place * figure.BoneTransform(figure.FindBone("hat_tip"))).Apply({0, 0});
        DrawFigure(painter, hat, Place(top, 40));
        Label(painter, a.name, {feet.x, feet.y + 2});
        ++h;
    }
    return 0;
}

int SpriteSheet(CanvasPainter& painter, const std::vector<std::string>& folders) {
    std::vector<SpritePtr> all;
    for (const auto& f : folders) {
        for (auto& s : Sprites::LoadFolder(f)) all.push_back(s);
    }
    const int cols = all.size() > 40 ? 10 : 6;
    const float cell = 1280.0f / cols;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Sprite& s = *all[i];
        // The smaller ratio keeps the whole sprite inside the cell, with extra height held back
        // for the label. In a 128-pixel cell the room is 112 by 98, so a 224 by 98 sprite is drawn
        // at half size.
        float fit = std::min((cell - 16) / s.width, (cell - 30) / s.height);
        Vec2 c{cell * (i % cols) + cell / 2, cell * (i / cols) + cell / 2 - 6};
        painter.SetTransform({});
        Affine2 toScreen{fit * s.pixelsPerUnit, 0, 0, -fit * s.pixelsPerUnit, c.x, c.y};
        painter.DrawSprite(s, toScreen, Color::White());
        Label(painter, s.name, {c.x, c.y + cell / 2 - 18});
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: art_sheet ASSETS OUT.png anims|looks|sprites ...\n");
        return 2;
    }
    Resources::SetRoot(argv[1]);
    // The layouts above have this 1280 by 720 size written into their numbers, so change them
    // together.
    Image image(1280, 720);
    CanvasPainter painter(image, 1.0f);
    painter.Clear(kBack);
    painter.SetSpace(Space::Screen);
    const std::string mode = argv[3];
    std::vector<std::string> rest(argv + 4, argv + argc);
    // Stays 2 when the mode is unknown or its arguments don't fit, and then no image is written.
    int rc = 2;
    if (mode == "anims" && rest.size() >= 2) {
        rc = Anims(painter, rest[0], {rest.begin() + 1, rest.end()});
    } else if (mode == "looks" && rest.size() == 2) {
        rc = Looks(painter, rest[0], std::stof(rest[1]));
    } else if (mode == "sprites") {
        rc = SpriteSheet(painter, rest);
    }
    if (rc == 0 && !image.SavePng(argv[2])) rc = 1;
    return rc;
}
