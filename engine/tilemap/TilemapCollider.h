#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/tilemap/BoundsInt.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

// Makes the tiles of the Tilemap on its object solid with as few boxes as it reasonably can,
// so that a fighter running along the ground meets one long box instead of a seam at every
// cell. Like any collider it rides on a Rigidbody2D above it, or on a static body of its own;
// contacts report this collider, with the object's tag and physics layer. Tiles placed or
// cleared later take effect at the next physics step.
class TilemapCollider : public Collider {
public:
    // Each row's runs of adjacent cells become boxes; a run with exactly the same columns as
    // a box ending in the row below extends that box upwards. Sorted by row, then column.
    static std::vector<BoundsInt> MergeCells(const Tilemap::Cells& cells);

    void OnPhysicsStep() override;

protected:
    void BuildShapes(Shapes& out) const override;

private:
    mutable std::uint64_t builtRevision_ = 0;
    mutable bool built_ = false;
};

}  // namespace engine
