/*
 * Works out how many columns fit, then writes anchors, size and position into each active child
 * that has a RectTransform, and returns the height the whole grid takes.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    const auto* rt = GetComponent<RectTransform>();
    const float width = rt ? rt->size().x - 2 * padding : 0.0f;
    const float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // The last cell needs no spacing after it, so one is added to the width: 320 wide, cells of
    // 100, spacing 10 give 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

float GridLayout::ArrangeChildren(float offset) {
    const int cols = ColumnCount();
    int index = 0;
    for (Transform* child : transform().children()) {
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        // Skipped children do not advance the index, so they leave no gap.
        if (!rt || !child->gameObject().activeSelf()) continue;
        const int row = index / cols, col = index % cols;
        ++index;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {
            padding + col * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x,
            -padding - row * (cellSize.y + spacing.y) - (1 - rt->pivot.y) * cellSize.y + offset};
    }
    // Rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (index + cols - 1) / cols;
    const float cells = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
    return 2 * padding + cells;
}

}  // namespace engine
