#include <gtest/gtest.h>

#include "engine/ui/BackNavigation.h"
#include "engine/ui/Popup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class BackNavigationTest : public test::UiFixture {
protected:
    BackNavigationTest() {
        back.stepBack = [this] { events.push_back("step back"); };
        engine.Tick(0.0f);
    }

    // A popup whose close button hides it, as the game's popups do.
    Popup& ClosablePopup(const std::string& name) {
        GameObject& root = CreateWidget(name, *canvas);
        RectOf(root).Stretch();
        auto& popup = root.AddComponent<Popup>();
        Button& close = LoggedButton(name + " close", root, 10, 10);
        Ref<GameObject> shown = &root;
        close.onClick.push_back([shown] {
            if (auto* go = shown.get()) go->SetActive(false);
        });
        popup.closeButton = &close;
        return popup;
    }

    BackNavigation& back = canvas->AddComponent<BackNavigation>();
};

TEST_F(BackNavigationTest, ThePopupShownLastClosesFirstThenTheScreenStepsBack) {
    Popup& first = ClosablePopup("first");
    Popup& second = ClosablePopup("second");
    first.gameObject().SetActive(false);
    first.gameObject().SetActive(true);  // shown again: now on top
    EXPECT_EQ(BackNavigation::TopPopup(engine), &first);

    EXPECT_TRUE(back.Back());
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_TRUE(back.Back());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_TRUE(back.Back());
    EXPECT_EQ(events,
              (std::vector<std::string>{"first close click", "second close click", "step back"}));
}

// A popup the player cannot close by hand (an advert counting down) keeps the back key from
// reaching the screen under it.
TEST_F(BackNavigationTest, APopupWithoutAnOpenCloseButtonHoldsTheBackKey) {
    GameObject& advert = CreateWidget("advert", *canvas);
    advert.AddComponent<Popup>();
    EXPECT_FALSE(back.Back());

    advert.SetActive(false);
    Popup& popup = ClosablePopup("rename");
    popup.closeButton->interactable = false;
    EXPECT_FALSE(back.Back());
    EXPECT_TRUE(events.empty());
}

TEST_F(BackNavigationTest, AScreenWithNowhereToGoDoesNothing) {
    back.stepBack = nullptr;
    EXPECT_FALSE(back.Back());
}

}  // namespace
}  // namespace engine
