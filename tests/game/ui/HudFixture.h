#pragma once

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/CharacterData.h"
#include "game/foundation/Config.h"
#include "game/scenes/GameHud.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/ui/GameUI.h"
#include "tests/support/ArenaFixture.h"
#include "tests/support/TempDir.h"

namespace velkarn::test {

// The match HUD over the tiny arena, with the phone services when a test asks for them. The
// match phase starts at None, as in a freshly loaded match scene.
class HudFixture : public ArenaFixture {
protected:
    HudFixture() {
        Config::Reset();
        AppOpenAdManager::Reset();
        CharacterData::CharacterWin.clear();
        gm->gameState = GameState::None;
        gm->fullCharacter = false;  // the fighters a test puts in the scene take part
        for (EventID id : {EventID::StartGame, EventID::EndGameByEndTime, EventID::EndGameByWin}) {
            dispatcher->RegisterListener(
                id, EventCallback::Bind(nullptr, [this, id](engine::Component*, const std::any&) {
                    ++posted[id];
                }));
        }
    }
    ~HudFixture() override {
        Config::Reset();
        AppOpenAdManager::Reset();
        CharacterData::CharacterWin.clear();
    }

    // Adverts are ready at once and finish a frame after they are shown, when there are any;
    // with cards, an interstitial shows its card and counts down a fifth of a second first.
    enum class Cards { None, Shown };
    void StartServices(bool adverts, Cards cards = Cards::None) {
        engine::SettingsData s;
        s.ads.loadDelaySeconds = 0.0f;
        s.ads.instant = adverts && cards == Cards::None;
        s.ads.interstitialSeconds = 0.2f;
        s.ads.fillRate = adverts ? 1.0f : 0.0f;
        s.notifications.desktop = false;
        platform = &engine.AddSystem<engine::PlatformServices>(engine, s, dir.path(), false);
        engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        engine.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        Frames(1);
        // Analytics answers from a worker thread.
        for (int i = 0; i < 5000 && !AnalyticsManager::instance->inited; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        ASSERT_TRUE(AnalyticsManager::instance->inited);
    }

    GameUI& BuildHud() {
        hud = &GameHud::Build(engine);
        return *hud;
    }

    // From the first frame to the match being played: the fade and the countdown.
    void OpenMatch() {
        ASSERT_TRUE(FramesUntil([&] { return posted[EventID::StartGame] > 0; }, 400));
    }
    // A whole match that the last death ends as soon as it starts.
    void PlayToTheEnd() {
        OpenMatch();
        dispatcher->PostEvent(EventID::EndGameByWin, gm);
        EndOfMatch();
    }
    // Until the next-match button is there to press.
    void EndOfMatch() {
        ASSERT_TRUE(FramesUntil([&] { return Shown(hud->nextMatchBtn); }, 1200));
    }

    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->gameObject().activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    static bool IsWithin(const engine::Component* c, const engine::GameObject& root) {
        for (const engine::Transform* t = c ? &c->transform() : nullptr; t; t = t->parent()) {
            if (&t->gameObject() == &root) return true;
        }
        return false;
    }

    // A finger (or the mouse, pointer 0) on the middle of a button.
    engine::Vec2 MiddleOf(const engine::Button& button) {
        engine.GetSystem<engine::UiSystem>()->UpdateLayout();
        return button.GetComponent<engine::RectTransform>()->ScreenRect().center();
    }
    void Down(int pointer, const engine::Button& button) {
        engine.GetSystem<engine::UiSystem>()->PointerDown(pointer, MiddleOf(button));
    }
    void Up(int pointer, const engine::Button& button) {
        engine.GetSystem<engine::UiSystem>()->PointerUp(pointer, MiddleOf(button));
    }
    void Tap(const engine::Button& button) {
        Down(0, button);
        Up(0, button);
    }

    void Key(bool down, SDL_Scancode code) {
        if (!input) input = &engine.AddSystem<engine::InputSystem>(engine);
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.keysym.scancode = code;
        input->HandleEvent(e);
    }
    void PressKey(SDL_Scancode code) {
        Key(true, code);
        Frames(1);
        Key(false, code);
        Frames(1);
    }

    // The analytics events sent, by name.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::ifstream in(platform->analytics().file());
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line)["event"]);
        return out;
    }

    std::map<EventID, int> posted;  // how often each match event went out
    TempDir dir;
    engine::PlatformServices* platform = nullptr;
    engine::InputSystem* input = nullptr;
    GameUI* hud = nullptr;
};

}  // namespace velkarn::test
