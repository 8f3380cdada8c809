#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class Tilemap;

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
    // Where the tiles land in target pixels: while it holds they draw in the same boxes.
    struct Placement {
        std::uint64_t revision = 0;
        Vec2 cellSize;
        Affine2 toPixels;
        PixelBox clip;
        bool operator==(const Placement&) const = default;
    };

    // A tile that shows: its sprite and where it lies in the map's own space.
    struct PlacedTile {
        const Sprite* sprite;
        Affine2 place;
    };

    // Misses are kept too, so a missing sprite is reported once rather than every frame.
    const Sprite* SpriteFor(const std::string& tileName);
    // The tiles that show, in the map's order. A frame that moves the camera draws every
    // tile, some twice; walking the map's cells and finding each tile's sprite by name is
    // done again only when the map, its cell size or the hidden tiles change.
    const std::vector<PlacedTile>& TilesToDraw(const Tilemap& tilemap);
    bool DescribeBoxes(LookPainter& look, const Tilemap* tilemap);

    std::map<std::string, SpritePtr, std::less<>> sprites_;
    std::vector<PlacedTile> tiles_;
    std::optional<std::pair<std::uint64_t, Vec2>> tilesFor_;  // map revision, cell size
    std::set<std::string, std::less<>> tilesHidden_;
    // The boxes the tiles drew in at their last placement, one a tile.
    std::optional<Placement> boxesPlacement_;
    std::set<std::string, std::less<>> boxesHidden_;
    std::vector<PixelBox> boxes_;
};

}  // namespace engine
