#include "engine/render/PixelBoxes.h"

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

std::vector<PixelBox> Disjoint(std::vector<PixelBox> boxes) {
    std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
    // A joined box may reach boxes it was held against before it grew: passes go on until one
    // joins nothing.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size();) {
                const bool overlap = !boxes[i].Intersect(boxes[j]).empty();
                if (!overlap && !CheaperJoined(boxes[i], boxes[j])) {
                    ++j;
                    continue;
                }
                boxes[i] = boxes[i].Union(boxes[j]);
                boxes[j] = boxes.back();
                boxes.pop_back();
                joined = true;
            }
        }
    }
    return boxes;
}

}  // namespace engine
