#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace velkarn {

// The rename popup: the name being typed and the two answers. The menu runs it.
class ChangeNamePopup : public engine::Component {
public:
    // The longest name a fighter goes by, in characters; it still fits the name plates.
    static constexpr int kNameLimit = 16;

    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
};

}  // namespace velkarn
