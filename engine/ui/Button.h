#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Pointer down, pointer up and click callbacks, run in the order they were added. A click is a
// press and a release over the same button by the same pointer; the release fires pointer up
// wherever the pointer is by then, so a held move button always learns that it was let go.
class Button : public Selectable {
public:
    using Callback = std::function<void()>;

    std::vector<Callback> onPointerDown;
    std::vector<Callback> onPointerUp;
    std::vector<Callback> onClick;

    // What a click does, for keys and pads that stand in for a pointer.
    void Click();

protected:
    void OnPressed(const PointerEvent& e) override;
    void OnReleased(const PointerEvent& e, bool click) override;
};

// Clicks on the button run `method` on `object` while the object lives. A button that is already
// gone (a part missing from the scene) gets nothing.
template <class T>
void OnClick(const Ref<Button>& button, T& object, void (T::*method)()) {
    if (Button* b = button.get()) b->onClick.push_back(WhileAlive(object, method));
}

}  // namespace engine
