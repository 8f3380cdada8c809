/*
 * Stacks the active children downwards from the top edge and reports the total height, padding
 * included.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ScrollList::ArrangeChildren(float offset) {
    float cursor = padding;  // from the top edge down
    bool first = true;
    for (Transform* child : transform().children()) {
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt || !child->gameObject().activeSelf()) continue;
        if (!first) cursor += spacing;
        first = false;
        const float h = rt->sizeDelta.y;
        rt->anchorMin = {0, 1};
        rt->anchorMax = {stretchWidth ? 1.0f : 0.0f, 1};
        float x = padding + rt->pivot.x * rt->sizeDelta.x;
        if (stretchWidth) {
            rt->sizeDelta.x = -2 * padding;
            // Cancels the pivot's shift so both sides keep the padding: pivot 0 gives +padding,
            // 0.5 gives 0, 1 gives -padding.
            x = padding * (1 - 2 * rt->pivot.x);
        }
        // Cursor 10, height 40, pivot 0.5: y is -30 plus the offset.
        rt->anchoredPosition = {x, -cursor - (1 - rt->pivot.y) * h + offset};
        cursor += h;
    }
    return cursor + padding;
}

}  // namespace engine
