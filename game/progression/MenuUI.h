#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/Config.h"
#include "game/foundation/Enums.h"

namespace engine {
class Button;
class FigureWidget;
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace velkarn {

class ChangeNamePopup;
class ChangeSkinPopup;

// A team colour's own flag, for players who pick none.
struct ColorFlag {
    SkinColor skinColor = SkinColor::None;
    SpritePtr flag;
};

// The main menu: the player's fighter dressed as saved, with name and flag, the sound switch,
// the wardrobe, the rename and flag popup, and play. Opening it starts a new session: the
// session counters and any trial end here, and the flag table the matches use is built.
class MenuUI : public engine::Component {
public:
    static inline engine::Ref<MenuUI> instance;

    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::Button> changeSkinBtn;
    engine::Ref<engine::Button> controlsBtn;  // the desktop's key and pad settings
    engine::Ref<engine::Button> soundBtn;     // child 0: the sound-on icon, child 1: sound off
    engine::Ref<engine::Button> editNameBtn;
    engine::Ref<engine::Button> flagEditBtn;
    engine::Ref<engine::RectTransform> charAnimRect;
    engine::Ref<engine::FigureWidget> charAnim;
    engine::Ref<engine::FigureWidget> hatAnim;
    engine::Ref<ChangeSkinPopup> changeSkinPopup;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::UiImage> flagImg;
    engine::Ref<ChangeNamePopup> changeNamePopup;
    std::vector<ColorFlag> colorFlags;
    engine::Ref<engine::GameObject> flagContainer;  // its grandparent is the flag picker panel
    engine::TemplatePtr flagItemViewPf;
    engine::Ref<engine::UiImage> newFlagImg;
    engine::Ref<engine::Text> newFlagCountryName;
    // The match's roster (one default name per colour), as the menu scene holds it.
    std::vector<CharacterInfo> characterInfoes;

    // Country flags by key, in load order.
    std::vector<std::pair<std::string, SpritePtr>> countryFlags;
    // The flag picked in the picker and not yet confirmed; empty until a pick.
    std::string flagKey;

    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    void OnPlayClicked();
    void OnChangeSkinClicked();
    void OnControlsClicked();
    void OnSoundClicked();
    void OnEditNameClicked();
    void OnChangeNameYesClicked();
    void OnChangeNameCloseClicked();
    void OnFlagEditClicked();
    void QuitGame() {}

    void LoadSkeleton(const std::string& skinName);
    void LoadHat(int hatId);

    // A flag key as the player reads it: the country after the first "_" (up to a second
    // one), or the whole key, with its first letter in upper case.
    static std::string FlagDisplayName(const std::string& key);

private:
    void BuildFlagTable();
    void PrepareFigures();
    void ListenAndWire();
    void StartSession();
    void ShowPlayer();
    void ShowSoundIcons();
    void SkinPickedEvent(engine::Component* sender, const std::any& param);
    void HatPickedEvent(engine::Component* sender, const std::any& param);
    engine::GameObject* FlagPicker() const;
    void PickFlag(const std::string& key, const SpritePtr& sprite, const std::string& country);

    const CharacterInfo* RosterEntry(const std::string& look) const;
    // The flag the player shows: the saved one while it still exists, else the colour's own.
    std::string PlayerFlagKey() const;
};

}  // namespace velkarn
