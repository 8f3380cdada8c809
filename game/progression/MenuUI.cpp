/*
 * Runs the main menu: it dresses the player's fighter from saved preferences, shows name and flag,
 * and handles the menu's buttons. Creation builds the flag table, prepares the figures, wires
 * listeners, repairs the saved look, then draws the player and resets the session state.
 * Preferences hold the lasting state, and the display is redrawn from them when a skin is picked.
 * The flag table in Config is shared: the name popup, the player's flag and the colour fallback
 * look sprites up there by key. A flag picked in the popup waits in flagKey until the player
 * confirms it.
 */
#include "game/progression/MenuUI.h"

#include <algorithm>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/MyUtil.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/PlayerName.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/ChangeNamePopup.h"
#include "game/progression/ChangeSkinPopup.h"
#include "game/progression/FigureDressing.h"
#include "game/progression/FlagItemView.h"
#include "game/progression/HatData.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

namespace velkarn {

namespace {

using engine::Prefs;

const char* const kFlagFolder = "Flag";
const char* const kGameScene = "Game";
const char* const kControlsScene = "Controls";
// The hat shown when the catalogue has no hat chosen at all.
constexpr int kNoHat = 0;

// A player who has never touched the switch has no saved value, so the default of 1 means sound
// starts on.
bool SoundOn() {
    return Prefs::GetInt(StringDefine::Sound, 1) == 1;
}

// Looks up with find rather than operator[], which would insert an empty entry for an unknown key
// and make PlayerFlagKey's contains check accept it from then on. An unknown key gives a null
// sprite.
SpritePtr FlagSprite(const std::string& key) {
    auto it = Config::NameFlagSprirePair.find(key);
    return it == Config::NameFlagSprirePair.end() ? nullptr : it->second;
}

// A saved look that names neither a colour nor a set of this catalogue (a set dropped by an
// update, a damaged store) would dress no one at every start: the player wears red again.
void RepairSavedLook() {
    // A look is either a plain colour or the name of a set, so it is kept if either lookup knows
    // it.
    const std::string look = SkinUtils::CurrentSkin();
    if (SkinUtils::colors().contains(look) || SkinData::GetSkinByName(look)) return;
    const std::string red(ToString(SkinUtils::kDefaultColor));
    engine::Log::Warning("The saved look \"" + look + "\" is not in the catalogue; wearing " + red +
                         " instead");
    // No event is posted here; OnCreate calls ShowPlayer afterwards, which reads the repaired
    // value.
    Prefs::SetString(StringDefine::CurrentSkin, red);
}

}  // namespace

// The order matters. The flag table must exist before ShowPlayer, because PlayerFlagKey drops a
// saved flag that is not in it, and the look must be repaired before ShowPlayer dresses the
// figure.
void MenuUI::OnCreate() {
    instance = this;
    AudioManager::menuObject = &gameObject();
    Config::BannerPlace = "Menu";
    // The next match draws new names and flags for the enemies.
    Config::CharNames.clear();
    Config::FlagSprites.clear();
    BuildFlagTable();
    PrepareFigures();
    ListenAndWire();
    RepairSavedLook();
    ShowPlayer();
    ShowSoundIcons();
    if (AdsManager::instance) AdsManager::instance->RequestBanner();
    StartSession();
}

void MenuUI::OnStart() {
    if (AudioManager::instance) AudioManager::instance->PlayMusicMenu(false, false);
}

// Each removal names the same object and method as its registration in ListenAndWire; a listener
// added there needs its counterpart here.
void MenuUI::OnDestroy() {
    EventDispatcherExtension::RemoveListener(this, EventID::SkinPicked,
                                             EventCallback::Of(this, &MenuUI::SkinPickedEvent));
    EventDispatcherExtension::RemoveListener(this, EventID::HatPicked,
                                             EventCallback::Of(this, &MenuUI::HatPickedEvent));
}

// Country flags go both into the shared table and into countryFlags, the list the picker shows.
// Colour flags go into the table alone, so they can be displayed but not picked. They are written
// last, so on an equal key the colour's flag replaces the country's.
void MenuUI::BuildFlagTable() {
    // The menu can be created more than once in a run; this list starts empty each time, while
    // table entries are overwritten by key.
    countryFlags.clear();
    for (const SpritePtr& flag : engine::Sprites::LoadFolder(kFlagFolder)) {
        Config::NameFlagSprirePair[flag->name] = flag;
        countryFlags.emplace_back(flag->name, flag);
    }
    for (const ColorFlag& colour : colorFlags) {
        Config::NameFlagSprirePair[std::string(ToString(colour.skinColor))] = colour.flag;
    }
}

void MenuUI::PrepareFigures() {
    for (auto* figure : {charAnim.get(), hatAnim.get()}) {
        // A figure that is already valid is left alone, so it is not initialised a second time.
        if (figure && !figure->valid()) figure->Initialize();
    }
    // The rectangle merely marks where the fighter stands: its placement is used first, then it is
    // hidden.
    if (auto* spot = charAnimRect.get()) {
        if (auto* figure = charAnim.get()) FigureDressing::PlaceAtSpot(*spot, *figure);
        spot->gameObject().SetActive(false);
    }
    if (auto* wardrobe = changeSkinPopup.get()) wardrobe->gameObject().SetActive(false);
}

void MenuUI::ListenAndWire() {
    EventDispatcherExtension::RegisterListener(this, EventID::SkinPicked,
                                               EventCallback::Of(this, &MenuUI::SkinPickedEvent));
    EventDispatcherExtension::RegisterListener(this, EventID::HatPicked,
                                               EventCallback::Of(this, &MenuUI::HatPickedEvent));
    engine::OnClick(playBtn, *this, &MenuUI::OnPlayClicked);
    engine::OnClick(changeSkinBtn, *this, &MenuUI::OnChangeSkinClicked);
    engine::OnClick(controlsBtn, *this, &MenuUI::OnControlsClicked);
    engine::OnClick(soundBtn, *this, &MenuUI::OnSoundClicked);
    engine::OnClick(editNameBtn, *this, &MenuUI::OnEditNameClicked);
    if (auto* popup = changeNamePopup.get()) {
        engine::OnClick(popup->yesBtn, *this, &MenuUI::OnChangeNameYesClicked);
        engine::OnClick(popup->noBtn, *this, &MenuUI::OnChangeNameCloseClicked);
    }
}

// Opening the menu starts a session: trials last one match, and the session's match count and
// colour history begin again.
void MenuUI::StartSession() {
    const int hatId = HatData::CurrentPickedHatId().value_or(kNoHat);
    // Both trial keys are reset in one commit, so the hat and the skin trial end together.
    Prefs::Commit(engine::PrefChanges()
                      .SetInt(StringDefine::TrialHatId, -1)
                      .SetString(StringDefine::TrialSkinName, ""));
    Config::playedMatchInSession = 0;
    Config::oldColor = SkinColor::None;
    LoadHat(hatId);
}

// Gives null when the look is a set rather than a roster colour; callers then fall back to the
// set's own data. The pointer leads into characterInfoes, so it must not be kept across a change
// to that vector.
const CharacterInfo* MenuUI::RosterEntry(const std::string& look) const {
    auto it = std::find_if(characterInfoes.begin(), characterInfoes.end(),
                           [&](const CharacterInfo& e) { return ToString(e.skinName) == look; });
    return it == characterInfoes.end() ? nullptr : &*it;
}

void MenuUI::ShowPlayer() {
    const std::string look = SkinUtils::CurrentSkin();
    const CharacterInfo* entry = RosterEntry(look);
    LoadSkeleton(entry ? std::string(ToString(entry->skinName)) : look);
    // A name the player typed comes first, then the colour's roster name, then the name of the set
    // being worn.
    std::string name = SavedPlayerName();
    if (name.empty()) name = entry ? entry->charName : SkinData::CurrentPickedSkinName();
    if (auto* label = nameTxt.get()) label->text = name;
    if (auto* image = flagImg.get()) image->sprite = FlagSprite(PlayerFlagKey());
}

// Tries the saved flag, then the worn roster colour, then the colour of the worn set, and last the
// default colour. A saved key missing from the table is skipped with a warning but stays saved.
std::string MenuUI::PlayerFlagKey() const {
    const std::string saved = Prefs::GetString(StringDefine::PlayerFlagName, "");
    if (!saved.empty()) {
        if (Config::NameFlagSprirePair.contains(saved)) return saved;
        engine::Log::Warning("The saved flag \"" + saved + "\" no longer exists; showing the " +
                             "colour's own flag");
    }
    if (const CharacterInfo* entry = RosterEntry(SkinUtils::CurrentSkin())) {
        return std::string(ToString(entry->skinName));
    }
    const SkinData* skin = SkinData::CurrentPickedSkin();
    return std::string(ToString(skin ? skin->skinColor : SkinUtils::kDefaultColor));
}

void MenuUI::ShowSoundIcons() {
    auto* button = soundBtn.get();
    if (!button) return;
    const auto& icons = button->gameObject().transform().children();
    const bool on = SoundOn();
    if (icons.size() > 0) icons[0]->gameObject().SetActive(on);
    if (icons.size() > 1) icons[1]->gameObject().SetActive(!on);
}

void MenuUI::LoadSkeleton(const std::string& skinName) {
    if (auto* figure = charAnim.get()) FigureDressing::Wear(*figure, skinName);
}

// The hat figure shows a hat by playing the animation named for its id. Whether the hat is visible
// at all is decided in OnLateFrame.
void MenuUI::LoadHat(int hatId) {
    const std::string name = HatData::AnimationName(hatId);
    engine::Log::Info("hhhhhhhhhh:" + name);
    if (auto* hat = hatAnim.get()) hat->SetAnimation(0, name, true);
}

void MenuUI::OnLateFrame() {
    auto* body = charAnim.get();
    auto* hat = hatAnim.get();
    if (!body || !hat) return;
    // Both placement and visibility are worked out again every frame, so the hat follows the
    // moving body, and a change between colour and set needs no extra handling in the event
    // methods.
    FigureDressing::HatOnTip(*body, *hat);
    // A hat is worn over a plain colour only.
    hat->gameObject().SetActive(SkinData::CurrentPickedSkinName().empty());
}

// The event's payload is ignored and the look is read again, so the sender must have stored the
// new look before posting.
void MenuUI::SkinPickedEvent(engine::Component*, const std::any&) {
    ShowPlayer();
}

void MenuUI::HatPickedEvent(engine::Component*, const std::any& param) {
    // The pointer form of any_cast gives null on another type instead of throwing. The payload
    // must hold exactly a std::int32_t; an id sent as another integer type is ignored.
    if (const auto* id = std::any_cast<std::int32_t>(&param)) LoadHat(*id);
}

// --- Buttons ----------------------------------------------------------------------------------

void MenuUI::OnPlayClicked() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogStartGame();
    AudioManager::PlayUI(AudioType::ClickStart);
    // Pooled objects, the flag picker's rows among them, are released before the scene changes.
    if (ObjectPool::Instance) ObjectPool::Instance->ReleaseAll();
    engine().scenes().LoadScene(kGameScene);
}

void MenuUI::OnControlsClicked() {
    AudioManager::PlayUI(AudioType::NormalClick);
    engine().scenes().LoadScene(kControlsScene);
}

void MenuUI::OnChangeSkinClicked() {
    AudioManager::PlayUI(AudioType::NormalClick);
    if (auto* wardrobe = changeSkinPopup.get()) wardrobe->Open(SkinColor::None);
}

void MenuUI::OnSoundClicked() {
    // The click that turns sound off is still heard; the one that turns it on is not.
    AudioManager::PlayUI(AudioType::NormalClick);
    // From here SoundOn gives the new state: with 1 saved, this writes 0, the icons switch to off
    // and the music stops below.
    Prefs::SetInt(StringDefine::Sound, SoundOn() ? 0 : 1);
    ShowSoundIcons();
    // The setting and the icons have changed by now, even when there is no audio manager to act on
    // them.
    if (!AudioManager::instance) return;
    if (SoundOn()) {
        AudioManager::instance->PlayMusicMenu(false, false);
    } else {
        AudioManager::instance->StopMusic();
    }
}

// The panel is found by climbing two levels from the container, so moving the container in the
// scene's hierarchy changes which object is shown and hidden. A gap on the way gives null.
engine::GameObject* MenuUI::FlagPicker() const {
    auto* container = flagContainer.get();
    if (!container) return nullptr;
    engine::Transform* parent = container->transform().parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    return grandparent ? &grandparent->gameObject() : nullptr;
}

void MenuUI::OnEditNameClicked() {
    AudioManager::PlayUI(AudioType::NormalClick);
    auto* popup = changeNamePopup.get();
    if (!popup) return;
    popup->gameObject().SetActive(true);
    if (auto* picker = FlagPicker()) picker->SetActive(false);
    if (auto* button = flagEditBtn.get()) {
        // This runs at every opening, so the old handler goes first. Two handlers would toggle the
        // picker twice per click and leave it as it was.
        button->onClick.clear();
        engine::OnClick(flagEditBtn, *this, &MenuUI::OnFlagEditClicked);
    }
    // A pick left unconfirmed last time is forgotten: the popup shows what is saved.
    flagKey.clear();
    if (auto* field = popup->inputField.get()) field->SetText("");
    // The key shown is not copied into flagKey, so confirming without a pick leaves the saved flag
    // untouched.
    const std::string key = PlayerFlagKey();
    if (auto* image = newFlagImg.get()) image->sprite = FlagSprite(key);
    if (auto* label = newFlagCountryName.get()) label->text = FlagDisplayName(key);
}

void MenuUI::OnFlagEditClicked() {
    auto* picker = FlagPicker();
    auto* container = flagContainer.get();
    if (!picker || !container) return;
    // Toggles, so a second click on the same button closes the picker again.
    picker->SetActive(!picker->activeSelf());
    // The list is built once.
    if (!container->transform().children().empty() || !ObjectPool::Instance) return;
    for (const auto& entry : countryFlags) {
        const std::string& key = entry.first;
        const SpritePtr& sprite = entry.second;
        engine::GameObject* item = ObjectPool::Instance->GetObject(flagItemViewPf, {});
        if (!item) return;
        item->transform().SetParent(&container->transform(), false);
        item->transform().SetLocalScale({1, 1});
        auto* view = item->GetComponent<FlagItemView>();
        if (!view) continue;
        const std::string country = FlagDisplayName(key);
        if (auto* image = view->countryImg.get()) image->sprite = sprite;
        if (auto* label = view->countryTxt.get()) label->text = country;
        view->flagKey = key;
        if (auto* button = item->GetComponent<engine::Button>()) {
            // A pooled item may still carry a handler from an earlier use.
            button->onClick.clear();
            engine::Ref<MenuUI> self = this;
            // The entry and country are captured by copy, so the handler does not depend on
            // countryFlags, which BuildFlagTable clears. The menu is held through a Ref and
            // checked at the click, as the row may outlive it.
            button->onClick.push_back([self, entry, country] {
                if (auto* menu = self.get()) menu->PickFlag(entry.first, entry.second, country);
            });
        }
    }
}

// Updates the popup's preview and closes the picker; nothing is saved until OnChangeNameYesClicked
// reads flagKey.
void MenuUI::PickFlag(const std::string& key, const SpritePtr& sprite, const std::string& country) {
    if (auto* image = newFlagImg.get()) image->sprite = sprite;
    if (auto* label = newFlagCountryName.get()) label->text = country;
    if (auto* picker = FlagPicker()) picker->SetActive(false);
    flagKey = key;
}

void MenuUI::OnChangeNameYesClicked() {
    AudioManager::PlayUI(AudioType::NormalClick);
    auto* popup = changeNamePopup.get();
    // The name is kept exactly as typed: labels show text as it is, never as markup.
    const std::string typed = popup && popup->inputField ? popup->inputField->text() : "";
    // An empty field means keep the present name. Name and flag are saved independently, so either
    // can change without the other.
    if (!typed.empty()) {
        Prefs::SetString(StringDefine::CurrentCharName, typed);
        if (auto* label = nameTxt.get()) label->text = typed;
    }
    if (popup) popup->gameObject().SetActive(false);
    if (!flagKey.empty()) {
        Prefs::SetString(StringDefine::PlayerFlagName, flagKey);
        if (auto* image = flagImg.get()) image->sprite = FlagSprite(flagKey);
    }
}

// Leaves flagKey as it is; the next opening clears it, so the abandoned pick is never saved.
void MenuUI::OnChangeNameCloseClicked() {
    AudioManager::PlayUI(AudioType::NormalClick);
    if (auto* popup = changeNamePopup.get()) popup->gameObject().SetActive(false);
}

// For "12_brazil_old" the underscores are at 2 and 9, so 9 - 2 - 1 = 6 characters from position 3
// give "brazil", shown as "Brazil". Without a second underscore the count is npos, which takes the
// rest of the key.
std::string MenuUI::FlagDisplayName(const std::string& key) {
    const auto first = key.find('_');
    if (first == std::string::npos) return MyUtil::FirstLetterToUpper(key);
    const auto second = key.find('_', first + 1);
    return MyUtil::FirstLetterToUpper(key.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

}  // namespace velkarn
