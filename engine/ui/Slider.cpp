/*
 * Keeps a value within a range and mirrors it in the fill and handle anchors. Pointer input, range
 * changes and direct calls all go through SetValue, which clamps, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) {
        Log::Warning("Slider: a range that is not a number was ignored");
        return;
    }
    if (maxValue < minValue) std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    SetValue(value_);
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) {
        Log::Warning("Slider: a value that is not a number was ignored");
        return;
    }
    const float clamped = Clamp(value, min_, max_);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Runs even when the value is unchanged, because the range may have moved: 0.5 fills half of
    // 0..1 but a quarter of 0..2.
    UpdateVisuals();
    if (!changed) return;
    // Iterates over a copy, so a callback may change onValueChanged.
    const auto callbacks = onValueChanged;
    for (const auto& callback : callbacks) {
        if (callback) callback(value_);
    }
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(min_, max_, Clamp(t, 0.0f, 1.0f)));
}

void Slider::OnCreate() {
    UpdateVisuals();
}

void Slider::OnPressed(const PointerEvent& e) {
    FollowPointer(e);
}

void Slider::OnDragged(const PointerEvent& e) {
    FollowPointer(e);
}

void Slider::FollowPointer(const PointerEvent& e) {
    const auto* rt = GetComponent<RectTransform>();
    if (!draggable || !rt) return;
    const Rect r = rt->rect();
    if (r.w <= 0) return;
    const Vec2 local = rt->CanvasMatrix().Inverse().Apply(e.position);
    // With r.x -100 and width 200, a local x of 50 gives 0.75; positions past the ends are
    // clamped.
    SetNormalizedValue((local.x - r.x) / r.w);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {t, 1};
        fill->sizeDelta = {0, 0};
        fill->anchoredPosition = {0, 0};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, 0};
        handle->anchorMax = {t, 1};
        handle->anchoredPosition = {0, 0};
    }
}

}  // namespace engine
