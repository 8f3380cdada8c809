#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A bar from minValue (left) to maxValue (right). The fill rectangle stretches from the left
// edge to the value, the optional handle sits on it. Health and loading bars leave `draggable`
// off; a draggable slider follows the pointer that holds it.
class Slider : public Selectable {
public:
    bool draggable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    // 0 at minValue, 1 at maxValue (0 for an empty range).
    float normalizedValue() const;

    // A range given backwards is turned around; the value is clamped into the new range.
    void SetRange(float minValue, float maxValue);
    // Clamped into the range; a value that is not a number is refused and logged.
    void SetValue(float value);
    void SetNormalizedValue(float t);

    bool DragsItself() const override { return draggable && interactable; }
    void OnCreate() override;

protected:
    void OnPressed(const PointerEvent& e) override;
    void OnDragged(const PointerEvent& e) override;

private:
    void FollowPointer(const PointerEvent& e);
    void UpdateVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
