#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws the Tilemap on its object: each tile is the sprite "tiles/<tile name>" stretched over
// its cell. Marker tiles only steer the AI and stay invisible.
class TilemapRenderer : public Renderable {
public:
    Color color = Color::White();
    std::set<std::string, std::less<>> hiddenTiles{"jump", "jump_fall", "back"};

    void Draw(Painter& painter) override;
    // Tiles are immutable and the map counts its changes, so an arena draws the same picture
    // until its map, its cells or its placement change.
    bool DescribeStillLook(LookPainter& look) override;

private:
    // Misses are kept too, so a missing sprite is reported once rather than every frame.
    const Sprite* SpriteFor(const std::string& tileName);

    std::map<std::string, SpritePtr, std::less<>> sprites_;
};

}  // namespace engine
