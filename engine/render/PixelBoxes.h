#pragma once

#include <span>
#include <vector>

#include "engine/render/Coverage.h"

namespace engine {

// Pixels inside the box.
long Area(const PixelBox& box);

// The boxes one after another added to `out`, neighbours joined where one box round both costs
// no more than the two (the parts of a figure come one after another and overlap); empty ones
// dropped.
void AddJoinedNeighbours(std::span<const PixelBox> boxes, std::vector<PixelBox>& out);

// The same pixels, in boxes of which no two overlap, so each pixel is drawn once whichever box
// it is drawn through. Boxes that one box round both covers as cheaply become that box.
std::vector<PixelBox> Disjoint(std::vector<PixelBox> boxes);

}  // namespace engine
