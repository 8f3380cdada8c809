#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace velkarn {

// The first screen: a bar that fills in three seconds and a line of dots, then the menu. An
// app-open advert that comes up meanwhile holds the menu back until it closes or fails.
class Spash : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> loadingTxt;
    std::optional<engine::RoutineHandle> ToMenuCo;

    void OnStart() override;
    void OnDisable() override;

    void ShowedAd();
    void ClosedAd();
    void FailedShowAd();

private:
    engine::Routine ToMenu();
    void StopLoading();
    // The advert is over (closed, or it never came up): the bar fills and the menu opens.
    void MenuNow();
    void SetBar(float value);
    void LoadMenu();
};

}  // namespace velkarn
