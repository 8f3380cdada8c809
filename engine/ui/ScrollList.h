#pragma once

#include "engine/ui/ScrollLayout.h"

namespace engine {

// Entries in a column from the top, each keeping its own height, `spacing` apart. With
// `stretchWidth` every entry spans the list's width less the padding.
class ScrollList : public ScrollLayout {
public:
    float spacing = 0.0f;
    bool stretchWidth = true;

protected:
    float ArrangeChildren(float offset) override;
};

}  // namespace engine
