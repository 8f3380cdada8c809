#include "engine/tilemap/TilemapRenderer.h"

#include "engine/tilemap/Grid.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

const Sprite* TilemapRenderer::SpriteFor(const std::string& tileName) {
    auto it = sprites_.find(tileName);
    if (it == sprites_.end()) {
        it = sprites_.emplace(tileName, Sprites::Load("tiles/" + tileName)).first;
    }
    return it->second.get();
}

const std::vector<TilemapRenderer::PlacedTile>& TilemapRenderer::TilesToDraw(
    const Tilemap& tilemap) {
    const Vec2 cell = tilemap.cellSize();
    const std::pair<std::uint64_t, Vec2> now{tilemap.revision(), cell};
    if (tilesFor_ == now && tilesHidden_ == hiddenTiles) return tiles_;
    tiles_.clear();
    for (const auto& [position, tile] : tilemap.cells()) {
        if (tile->name.empty() || hiddenTiles.count(tile->name)) continue;
        const Sprite* sprite = SpriteFor(tile->name);
        if (!sprite) continue;
        Vec2 size = sprite->WorldSize();
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        // The sprite's pivot goes to the same fraction of the cell, so any pivot fills it.
        Vec2 pivot = Grid::CellCorner(position, cell) +
                     Vec2{sprite->pivot.x * cell.x, sprite->pivot.y * cell.y};
        tiles_.push_back({sprite, Affine2::Trs(pivot, 0.0f, {cell.x / size.x, cell.y / size.y})});
    }
    tilesFor_ = now;
    tilesHidden_ = hiddenTiles;
    return tiles_;
}

void TilemapRenderer::Draw(Painter& painter) {
    const Tilemap* tilemap = GetComponent<Tilemap>();
    if (!tilemap) return;
    const Affine2 toWorld = transform().WorldMatrix();
    for (const PlacedTile& tile : TilesToDraw(*tilemap)) {
        painter.DrawSprite(*tile.sprite, toWorld * tile.place, color);
    }
}

bool TilemapRenderer::DescribeStillLook(LookPainter& look) {
    const Tilemap* tilemap = GetComponent<Tilemap>();
    if (look.recordsBoxes()) return DescribeBoxes(look, tilemap);
    LookKey& key = look.key();
    key.AddWord(tilemap ? tilemap->revision() : 0);
    if (!tilemap) return true;
    key.AddVec2(tilemap->cellSize());
    // In target pixels: the camera is not in the view's part of the key.
    key.AddMatrix(look.ToPixels() * transform().WorldMatrix());
    key.AddColor(color);
    key.AddWord(hiddenTiles.size());
    for (const std::string& name : hiddenTiles) key.AddText(name);
    return true;
}

// Where a map draws is told tile by tile. A layer in front of the fighters is told every frame,
// and mostly neither moves nor changes: then its tiles draw in the boxes they drew in before.
bool TilemapRenderer::DescribeBoxes(LookPainter& look, const Tilemap* tilemap) {
    if (!look.onlyWhere()) return DescribeByDrawing(look);
    const Placement now{tilemap ? tilemap->revision() : 0, tilemap ? tilemap->cellSize() : Vec2{},
                        look.ToPixels() * transform().WorldMatrix(), look.clip()};
    if (boxesPlacement_ == now && boxesHidden_ == hiddenTiles) {
        look.RecordBoxes(boxes_);
        return true;
    }
    const std::size_t before = look.recordedBoxes().size();
    Draw(look);
    const std::span<const PixelBox> drawn = look.recordedBoxes().subspan(before);
    boxes_.assign(drawn.begin(), drawn.end());
    boxesPlacement_ = now;
    boxesHidden_ = hiddenTiles;
    return true;
}

}  // namespace engine
