#pragma once

#include "engine/core/Component.h"

namespace velkarn {

// Holder object that lives for the whole process; it carries no data of its own.
class GameData : public engine::Component {
public:
    static inline engine::Ref<GameData> instance;

    void OnCreate() override;
};

}  // namespace velkarn
