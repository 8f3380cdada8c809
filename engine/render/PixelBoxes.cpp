#include "engine/render/PixelBoxes.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace engine {

long Area(const PixelBox& box) {
    return box.empty() ? 0 : static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
}

namespace {

bool CheaperJoined(const PixelBox& a, const PixelBox& b) {
    return Area(a.Union(b)) <= Area(a) + Area(b);
}

}  // namespace

void AddJoinedNeighbours(std::span<const PixelBox> boxes, std::vector<PixelBox>& out) {
    const std::size_t first = out.size();
    for (const PixelBox& box : boxes) {
        if (box.empty()) continue;
        if (out.size() > first && CheaperJoined(out.back(), box)) {
            out.back() = out.back().Union(box);
            continue;
        }
        out.push_back(box);
    }
}

namespace {

// What of `box` lies outside `cut`, in up to four boxes: the rows above and below it whole,
// and beside it only the rows it spans.
void AddOutside(const PixelBox& box, const PixelBox& cut, std::vector<PixelBox>& out) {
    const PixelBox in = box.Intersect(cut);
    if (in.empty()) {
        out.push_back(box);
        return;
    }
    for (const PixelBox& piece :
         {PixelBox{box.x0, box.y0, box.x1, in.y0}, PixelBox{box.x0, in.y1, box.x1, box.y1},
          PixelBox{box.x0, in.y0, in.x0, in.y1}, PixelBox{in.x1, in.y0, box.x1, in.y1}}) {
        if (!piece.empty()) out.push_back(piece);
    }
}

}  // namespace

std::vector<PixelBox> Disjoint(std::vector<PixelBox> given) {
    // Taken from the top down, boxes on the same rows come one after another and the most of
    // them are joined at once.
    std::sort(given.begin(), given.end(), [](const PixelBox& a, const PixelBox& b) {
        return std::tie(a.y0, a.x0) < std::tie(b.y0, b.x0);
    });
    std::vector<PixelBox> boxes;
    AddJoinedNeighbours(given, boxes);
    // Boxes that one box round both covers as cheaply become that box (one inside another,
    // two side by side); a joined box may then join others it was held against before it grew.
    // Two boxes with a gap between their columns never cost less joined, so with the boxes in
    // order of their left edge each one is held only against those that start inside it.
    std::sort(boxes.begin(), boxes.end(),
              [](const PixelBox& a, const PixelBox& b) { return a.x0 < b.x0; });
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && boxes[j].x0 <= boxes[i].x1;) {
                if (!CheaperJoined(boxes[i], boxes[j])) {
                    ++j;
                    continue;
                }
                boxes[i] = boxes[i].Union(boxes[j]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
    // What is left overlapping is cut away from the later box, so no pixel is added.
    std::vector<PixelBox> apart, pieces, rest;
    for (const PixelBox& box : boxes) {
        pieces.assign(1, box);
        for (const PixelBox& kept : apart) {
            if (box.Intersect(kept).empty()) continue;  // nor does any piece of it
            rest.clear();
            for (const PixelBox& piece : pieces) AddOutside(piece, kept, rest);
            std::swap(pieces, rest);
            if (pieces.empty()) break;
        }
        apart.insert(apart.end(), pieces.begin(), pieces.end());
    }
    return apart;
}

}  // namespace engine
