#pragma once

#include "engine/core/Component.h"
#include "game/foundation/PlayerName.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace velkarn {

// The rename popup: the name being typed and the two answers. The menu runs it.
class ChangeNamePopup : public engine::Component {
public:
    static constexpr int kNameLimit = kPlayerNameLimit;

    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
};

}  // namespace velkarn
