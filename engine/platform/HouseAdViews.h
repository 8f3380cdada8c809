#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/HouseAd.h"

namespace engine {

class Engine;
class GameObject;
class Text;

// The full-screen card of an interstitial, rewarded or app-open advert: the promotion on the
// left, its words, a countdown and the controls on the right. Skip shows while the countdown
// runs on a rewarded advert (skipping forfeits the reward); Close shows once it has run out.
class HouseAdCard {
public:
    HouseAdCard(Engine& engine, const HouseAd& ad, AdFormat format, std::function<void()> onSkip,
                std::function<void()> onClose);

    void ShowSecondsLeft(float seconds);
    void Remove();

private:
    AdFormat format_;
    Ref<GameObject> root_;
    Ref<Text> countdown_;
    Ref<GameObject> skip_;
    Ref<GameObject> close_;
};

// The strip across the top of the screen; a press on it counts as a click.
class HouseAdBanner {
public:
    HouseAdBanner(Engine& engine, const HouseAd& ad, std::function<void()> onClick);
    void Remove();

private:
    Ref<GameObject> root_;
};

// The small note that thanks the player for rating the game; it fades away by itself.
class ThanksNotice {
public:
    ThanksNotice(Engine& engine, const std::string& text);
    // Answers false once the notice has gone.
    bool Tick(float realSeconds);
    void Remove();

private:
    Ref<GameObject> root_;
    float left_;
};

}  // namespace engine
