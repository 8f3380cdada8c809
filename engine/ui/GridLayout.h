#pragma once

#include "engine/core/Math.h"
#include "engine/ui/ScrollLayout.h"

namespace engine {

// Entries in rows of equal cells from the top-left, `spacing` apart. `columns` 0 fits as many
// cells across as the width allows (at least one).
class GridLayout : public ScrollLayout {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{};
    int columns = 0;

    int ColumnCount() const;

protected:
    float ArrangeChildren(float offset) override;
};

}  // namespace engine
