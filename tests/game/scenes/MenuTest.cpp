/*
 * Loads the menu scene over preferences held in memory, works its buttons, popup and events, and
 * compares the widgets with what ends up saved. The fixture prepares the engine, and Open loads
 * the scene and runs one frame. Preferences and the static Config outlive a scene load, so a
 * second Open stands for a restart of the app. Saved data that should shape the first picture must
 * therefore be written before Open; anything written later needs an event to reach the menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/FigureWidget.h"
#include "engine/platform/HouseAdViews.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/BackNavigation.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/Config.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/ChangeNamePopup.h"
#include "game/progression/MenuUI.h"
#include "game/progression/SkinData.h"
#include "tests/game/scenes/SceneEngine.h"
#include "tests/support/LogCapture.h"

namespace velkarn {
namespace {

using engine::Prefs;

// The menu scene as the app opens it, on saved data the test writes first.
class MenuTest : public ::testing::Test {
protected:
    // Config is static and would carry values over from an earlier test. The skin cache is cleared
    // last, once the asset root and a fresh preference store are in place, so no lookup made
    // before them is kept.
    MenuTest() {
        Config::Reset();
        test::PrepareSceneEngine(engine);
        SkinData::ClearCache();
    }
    // This body runs before the members are destroyed, so the store is taken away and Config reset
    // while the engine still exists.
    ~MenuTest() override {
        Prefs::Use(nullptr);
        Config::Reset();
    }

    // The instance is read only after the load and one frame of 0.1 s. Each call loads the scene
    // anew, so use the reference from the latest call. The load is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    MenuUI& Open() {
        EXPECT_TRUE(engine.scenes().LoadScene("Menu"));
        engine.Tick(0.1f);
        return *MenuUI::instance;
    }
    // Ask only after Open: the constructor resets Config, and the table is there once the menu is
    // up.
    static SpritePtr Flag(const std::string& key) { return Config::NameFlagSprirePair.at(key); }
    static void Click(const engine::Ref<engine::Button>& button) { button->Click(); }
    // The panel that is shown and hidden sits two levels above the container of the entries, so a
    // change of nesting in the scene has to be followed here.
    engine::GameObject& picker(MenuUI& menu) {
        return menu.flagContainer->transform().parent()->parent()->gameObject();
    }
    engine::InputField& field(MenuUI& menu) { return *menu.changeNamePopup->inputField; }
    // Focus has to come first, because the text is handed to the UI system and not to a field. It
    // arrives as one piece, not letter by letter.
    void Type(MenuUI& menu, const std::string& text) {
        auto* ui = engine.GetSystem<engine::UiSystem>();
        ui->SetFocus(&field(menu));
        ui->TextInput(text);
    }

    // Declared before the engine, so it is constructed first and destroyed last and spans the
    // engine's whole life.
    LogCapture log;
    engine::Engine engine;
};

TEST_F(MenuTest, OpeningTheMenuStartsASessionAndEndsEveryTrial) {
    // Every value is first set to something other than what is expected below, so a menu that left
    // it alone would fail.
    Prefs::SetInt(StringDefine::TrialHatId, 3);
    Prefs::SetString(StringDefine::TrialSkinName, "Jinx");
    Config::playedMatchInSession = 4;
    Config::oldColor = SkinColor::Blue;
    Config::CharNames["Blue"] = "Someone";
    Config::FlagSprites["Blue"] = nullptr;
    Open();
    // The fallbacks 0 and "?" differ from the expected -1 and "", so a key that was merely missing
    // would fail too.
    EXPECT_EQ(Prefs::GetInt(StringDefine::TrialHatId, 0), -1);
    EXPECT_EQ(Prefs::GetString(StringDefine::TrialSkinName, "?"), "");
    EXPECT_EQ(Config::playedMatchInSession, 0);
    EXPECT_EQ(Config::oldColor, SkinColor::None);
    EXPECT_TRUE(Config::CharNames.empty());
    EXPECT_TRUE(Config::FlagSprites.empty());
    EXPECT_EQ(Config::BannerPlace, "Menu");
    // The flag table the matches use: every country and each colour's own flag.
    EXPECT_TRUE(Config::NameFlagSprirePair.contains("flag_japan"));
    for (const char* colour : {"Blue", "Purple", "Red", "Yellow"}) {
        EXPECT_TRUE(Config::NameFlagSprirePair.contains(colour)) << colour;
    }
}

TEST_F(MenuTest, TheFigureNameAndFlagFollowWhatIsSaved) {
    struct Case {
        const char* what;
        const char* currentSkin;  // nullptr: nothing saved
        const char* savedName;
        const char* savedFlag;
        const char* skin;
        const char* name;
        const char* flag;
        // The value of CurrentSkin once the menu has opened. In the Ghost row it must no longer be
        // the saved name.
        const char* skinAfterwards;
        bool hat;  // a hat is worn over a colour only
    } cases[] = {
        {"first start", nullptr, "", "", "Red", "Crimson", "Red", "Red", true},
        {"a colour", "Blue", "", "", "Blue", "Azure", "Blue", "Blue", true},
        {"a set", "Jinx", "", "", "Jinx", "Jinx", "Yellow", "Jinx", false},
        {"saved name and flag win", "Blue", "Bo", "flag_japan", "Blue", "Bo", "flag_japan", "Blue",
         true},
        {"a set dropped by an update", "Ghost", "", "", "Red", "Crimson", "Red", "Red", true},
        {"a flag no longer shipped", "Yellow", "", "flag_atlantis", "Yellow", "Amber", "Yellow",
         "Yellow", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one store, so whatever the previous row saved has to go before the next
        // is set up.
        Prefs::DeleteAll();
        if (c.currentSkin) Prefs::SetString(StringDefine::CurrentSkin, c.currentSkin);
        Prefs::SetString(StringDefine::CurrentCharName, c.savedName);
        Prefs::SetString(StringDefine::PlayerFlagName, c.savedFlag);
        MenuUI& menu = Open();
        EXPECT_EQ(menu.charAnim->skinName(), c.skin);
        EXPECT_EQ(menu.nameTxt->text, c.name);
        // Without a usable saved flag the colour's own flag is expected: flag_atlantis is not in
        // the table, so the Yellow skin shows the Yellow flag.
        EXPECT_EQ(menu.flagImg->sprite, Flag(c.flag));
        // The fallback is Red, so a row that expects Red passes whether Red was written or the key
        // is absent.
        EXPECT_EQ(Prefs::GetString(StringDefine::CurrentSkin, "Red"), c.skinAfterwards);
        EXPECT_EQ(menu.hatAnim->gameObject().activeSelf(), c.hat);
    }
    const SkinData* jinx = SkinData::GetSkinByName("Jinx");
    ASSERT_TRUE(jinx);
    ASSERT_EQ(jinx->skinColor, SkinColor::Yellow);  // what the set row above expects
}

// Names are kept and shown exactly as typed, within the field's limit, whatever they hold.
TEST_F(MenuTest, ANameIsKeptAsTyped) {
    // Far longer than the field takes; only the first kNameLimit letters may survive.
    const std::string fourKilobytes(4096, 'k');
    struct Case {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"<b>Bo</b>", "<b>Bo</b>"},
        {"<color=red>x", "<color=red>x"},
        {fourKilobytes, std::string(ChangeNamePopup::kNameLimit, 'k')},
        {"مرحبا يا", "مرحبا يا"},
        {"🔥Ash🔥", "🔥Ash🔥"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        // The preferences are not cleared between rows, so from the second row on an older name is
        // already saved. Expecting exactly the typed text also shows that the old name is not
        // joined to it.
        MenuUI& menu = Open();
        Click(menu.editNameBtn);
        Type(menu, c.typed);
        Click(menu.changeNamePopup->yesBtn);
        EXPECT_EQ(Prefs::GetString(StringDefine::CurrentCharName, ""), c.kept);
        EXPECT_EQ(menu.nameTxt->text, c.kept);
        EXPECT_FALSE(menu.changeNamePopup->gameObject().activeSelf());
        EXPECT_EQ(Open().nameTxt->text, c.kept);  // and after a restart
    }
}

TEST_F(MenuTest, AnEmptyNameKeepsTheOldOneAndSavesOnlyThePickedFlag) {
    Prefs::SetString(StringDefine::CurrentCharName, "Bo");
    MenuUI& menu = Open();
    // Nothing is typed after this, so the name field is still empty when the popup is confirmed.
    Click(menu.editNameBtn);
    Click(menu.flagEditBtn);
    ASSERT_GT(menu.flagContainer->transform().childCount(), 0);
    auto* first = menu.flagContainer->transform().children()[0];
    first->gameObject().GetComponent<engine::Button>()->Click();
    // Picking a flag closes the picker by itself, while nothing is confirmed until the yes button.
    EXPECT_FALSE(picker(menu).activeSelf());
    Click(menu.changeNamePopup->yesBtn);
    EXPECT_EQ(menu.nameTxt->text, "Bo");
    EXPECT_EQ(Prefs::GetString(StringDefine::CurrentCharName, ""), "Bo");
    // A country flag is a pair: the key goes into the preferences, the sprite onto the menu.
    // Picker entries stand in the same order, so entry 0 matches pair 0.
    EXPECT_EQ(Prefs::GetString(StringDefine::PlayerFlagName, ""), menu.countryFlags[0].first);
    EXPECT_EQ(menu.flagImg->sprite, menu.countryFlags[0].second);
}

TEST_F(MenuTest, TheFlagPickerIsBuiltOnceAndForgetsAPickThatWasNotConfirmed) {
    MenuUI& menu = Open();
    Click(menu.editNameBtn);
    Click(menu.flagEditBtn);
    // Counted after the first opening and again after the third press, so a picker that was filled
    // twice would show double the number.
    const int entries = menu.flagContainer->transform().childCount();
    EXPECT_EQ(entries, static_cast<int>(menu.countryFlags.size()));
    EXPECT_TRUE(picker(menu).activeSelf());
    Click(menu.flagEditBtn);  // the second press hides it
    EXPECT_FALSE(picker(menu).activeSelf());
    Click(menu.flagEditBtn);
    EXPECT_EQ(menu.flagContainer->transform().childCount(), entries);

    menu.flagContainer->transform()
        .children()[2]
        ->gameObject()
        .GetComponent<engine::Button>()
        ->Click();
    EXPECT_EQ(menu.newFlagImg->sprite, menu.countryFlags[2].second);
    Click(menu.changeNamePopup->noBtn);
    Click(menu.editNameBtn);  // opened again: the pick is gone, the saved flag shows
    // With no skin saved the menu falls back to Red, and so does the flag.
    EXPECT_EQ(menu.newFlagImg->sprite, Flag("Red"));
    EXPECT_EQ(menu.newFlagCountryName->text, "Red");
    Click(menu.changeNamePopup->yesBtn);
    // Had the cancelled pick survived, this confirmation would have saved the key of entry 2.
    EXPECT_EQ(Prefs::GetString(StringDefine::PlayerFlagName, ""), "");
}

// The wardrobe saves a choice and says so; the menu behind it dresses the figure anew.
TEST_F(MenuTest, AChoiceInTheWardrobeRedressesTheMenu) {
    MenuUI& menu = Open();
    // Written behind the menu's back, after it has dressed the figure in Red; the event below is
    // what makes it look again.
    Prefs::SetString(StringDefine::CurrentSkin, "Blue");
    EventDispatcherExtension::PostEvent(&menu, EventID::SkinPicked, {});
    EXPECT_EQ(menu.charAnim->skinName(), "Blue");
    EXPECT_EQ(menu.nameTxt->text, "Azure");
    EXPECT_EQ(menu.flagImg->sprite, Flag("Blue"));
    // The skin event carries no data and the skin comes from the preferences, while this one
    // brings the hat's number. The animation name has two digits, so 7 becomes 07.
    EventDispatcherExtension::PostEvent(&menu, EventID::HatPicked, std::int32_t{7});
    EXPECT_EQ(menu.hatAnim->GetCurrent(0)->animationName(), "07");
}

// The part before the first underscore goes, a further underscore ends the name, and the first
// letter becomes a capital: flag_japan_old gives Japan. A name without an underscore stays as it
// is.
TEST_F(MenuTest, CountryNamesReadAsPlayersWriteThem) {
    EXPECT_EQ(MenuUI::FlagDisplayName("flag_viet nam"), "Viet nam");
    EXPECT_EQ(MenuUI::FlagDisplayName("flag_japan_old"), "Japan");
    EXPECT_EQ(MenuUI::FlagDisplayName("Red"), "Red");
}

TEST_F(MenuTest, TheSoundSwitchIsSavedAndShown) {
    MenuUI& menu = Open();
    // Child 0 of the button is the picture for sound on and child 1 the one for sound off; exactly
    // one of them shows.
    auto icon = [&](int i) {
        return menu.soundBtn->gameObject().transform().children()[i]->gameObject().activeSelf();
    };
    EXPECT_TRUE(icon(0));
    EXPECT_FALSE(icon(1));
    Click(menu.soundBtn);
    // The fallback is 1, so 0 can only come from a value that was really saved.
    EXPECT_EQ(Prefs::GetInt(StringDefine::Sound, 1), 0);
    EXPECT_FALSE(icon(0));
    EXPECT_TRUE(icon(1));
    EXPECT_FALSE(
        Open().soundBtn->gameObject().transform().children()[0]->gameObject().activeSelf());
}

TEST_F(MenuTest, TheBackKeyClosesTheRenamePopupAndGoesNoFurther) {
    MenuUI& menu = Open();
    auto* back = menu.gameObject().GetComponent<engine::BackNavigation>();
    ASSERT_TRUE(back);
    Click(menu.editNameBtn);
    Type(menu, "Unsaved");
    // True means the key was used up by closing the popup. The second press finds nothing to
    // close, returns false and leaves the scene as it is.
    EXPECT_TRUE(back->Back());
    EXPECT_FALSE(menu.changeNamePopup->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetString(StringDefine::CurrentCharName, ""), "");
    EXPECT_FALSE(back->Back());
    EXPECT_EQ(engine.scenes().activeScene(), "Menu");
}

// The banner advert hangs over the menu the whole time, so nothing the menu shows may lie under
// it; only the backdrop that fills the screen runs on behind.
TEST_F(MenuTest, NothingTheMenuShowsLiesUnderTheBanner) {
    Open();
    engine::HouseAdBanner banner(engine, {"Headline", "Tagline", {}, {}}, [] {});
    engine.Tick(0.1f);
    // The layout is brought up to date before any rectangle is read, as the banner has only just
    // been added.
    engine.GetSystem<engine::UiSystem>()->UpdateLayout();
    const engine::Rect strip = engine::RectOf(*engine.Find("Banner")).ScreenRect();
    engine::GameObject& canvas = *engine.Find("Menu Canvas");
    const engine::Rect screen = engine::RectOf(canvas).ScreenRect();
    for (auto* image : canvas.GetComponentsInChildren<engine::UiImage>()) {
        const engine::Rect box = engine::RectOf(image->gameObject()).ScreenRect();
        // Only an image with exactly the canvas's rectangle counts as the backdrop; one that is
        // slightly smaller is checked like the rest.
        if (box == screen) continue;
        // Two boxes overlap when they do so on both axes. The comparisons are strict, so an image
        // that ends exactly where the strip begins is allowed.
        const bool under = box.x < strip.xMax() && strip.x < box.xMax() && box.y < strip.yMax() &&
                           strip.y < box.yMax();
        EXPECT_FALSE(under) << image->gameObject().name << " lies under the banner";
    }
}

}  // namespace
}  // namespace velkarn
