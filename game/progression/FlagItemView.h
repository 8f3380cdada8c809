#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace velkarn {

// One country in the flag picker.
class FlagItemView : public engine::Component {
public:
    engine::Ref<engine::UiImage> countryImg;
    engine::Ref<engine::Text> countryTxt;
    std::string flagKey;
};

}  // namespace velkarn
