/*
 * Sends presses, moves and releases to the UI and compares the log that the buttons write, in
 * exact order. Each pointer has an id, and a press belongs to the id that began it until that id
 * is released or the button lets go. The tests cover which widget a point reaches, through sibling
 * order, popups and canvases, and when a release counts as a click. Button logs read "name down",
 * "name up" and "name click", and a click follows its up.
 */
#include <gmock/gmock.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PointerTest = UiFixture;

TEST_F(PointerTest, HoldingOneButtonWhileAnotherFingerTapsAnother) {
    Button& move = LoggedButton("move", *canvas, 0, 0);
    LoggedButton("jump", *canvas, 1000, 0);

    ui->PointerDown(1, At(50, 50));
    ui->PointerDown(2, At(1050, 50));
    ui->PointerUp(2, At(1050, 50));
    EXPECT_TRUE(move.isPressed()) << "lifting the second finger let go of the first one's button";
    // The second finger taps again to show that its first release left nothing behind that blocks
    // a new press.
    ui->PointerDown(2, At(1050, 50));
    ui->PointerUp(2, At(1050, 50));
    ui->PointerUp(1, At(50, 50));

    EXPECT_FALSE(move.isPressed());
    EXPECT_THAT(events, ElementsAre("move down", "jump down", "jump up", "jump click", "jump down",
                                    "jump up", "jump click", "move up", "move click"));
}

TEST_F(PointerTest, AClickIsDownAndUpOnTheSameButtonByTheSamePointer) {
    LoggedButton("a", *canvas, 0, 0);
    LoggedButton("b", *canvas, 200, 0);

    // Slid off to another button: the press ends, nobody clicks.
    ui->PointerDown(1, At(50, 50));
    // This point is on "b", which must log nothing: neither the slide nor the release there starts
    // a press on it.
    ui->PointerMove(1, At(250, 50));
    ui->PointerUp(1, At(250, 50));
    EXPECT_THAT(events, ElementsAre("a down", "a up"));

    // Slid off and back: a click.
    events.clear();
    ui->PointerDown(1, At(50, 50));
    ui->PointerMove(1, At(600, 600));
    // No move brings the pointer back first, so the release position alone has to decide that this
    // is a click.
    ui->PointerUp(1, At(60, 60));
    EXPECT_THAT(events, ElementsAre("a down", "a up", "a click"));

    // Another pointer's release, or one that never went down, does nothing.
    events.clear();
    ui->PointerDown(1, At(50, 50));
    // Pointer 7 never pressed anything, so its release is reported as not taken, and pointer 1
    // keeps its button.
    EXPECT_FALSE(ui->PointerUp(7, At(50, 50)));
    ui->PointerUp(2, At(250, 50));
    EXPECT_THAT(events, ElementsAre("a down"));
}

TEST_F(PointerTest, TheTopmostDrawnWidgetTakesThePointer) {
    LoggedButton("under", *canvas, 0, 0, 200, 200);
    Button& over = LoggedButton("over", *canvas, 100, 100, 200, 200);
    // A child is drawn over its parent, and its press goes to the parent's button.
    Box("icon", over.gameObject(), 10, 10, 50, 50);

    // The icon spans 110 to 160 on the canvas, so the first and third taps both land on it and go
    // up to "over". The second, at (50, 50), is on "under" alone.
    Tap(1, At(150, 150));
    Tap(1, At(50, 50));
    Tap(1, At(120, 120));
    EXPECT_THAT(events, ElementsAre("over down", "over up", "over click", "under down", "under up",
                                    "under click", "over down", "over up", "over click"));

    events.clear();
    over.gameObject().SetActive(false);
    Tap(1, At(150, 150));
    EXPECT_THAT(events, ElementsAre("under down", "under up", "under click"));

    events.clear();
    // Put last and shown first, so that the move to index 0 afterwards is what decides the order.
    // The tap follows with no tick between, so the new order must count at once.
    over.transform().SetAsLastSibling();
    over.gameObject().SetActive(true);
    over.transform().SetSiblingIndex(0);  // now drawn first, under the other
    Tap(1, At(150, 150));
    EXPECT_THAT(events, ElementsAre("under down", "under up", "under click"));
}

TEST_F(PointerTest, ADisabledButtonSwallowsPressesAndLooksDimmed) {
    LoggedButton("under", *canvas, 0, 0, 200, 200);
    Button& off = LoggedButton("off", *canvas, 0, 0, 100, 100);
    off.interactable = false;

    // The press returns true although no button logs it: the disabled button still covers "under"
    // and keeps the press from falling through.
    EXPECT_TRUE(ui->PointerDown(1, At(50, 50)));
    ui->PointerUp(1, At(50, 50));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_LT(off.StateTint().a, 1.0f);

    // Switched off while held: the press ends without a click.
    off.interactable = true;
    ui->PointerDown(1, At(50, 50));
    // The button is still told of the release, so every "down" gets its "up", but the click
    // depends on its state at that moment.
    off.interactable = false;
    ui->PointerUp(1, At(50, 50));
    EXPECT_THAT(events, ElementsAre("off down", "off up"));
}

TEST_F(PointerTest, AButtonHiddenWhileHeldLetsGo) {
    Button& move = LoggedButton("move", *canvas, 0, 0);
    ui->PointerDown(1, At(50, 50));
    EXPECT_NE(move.StateTint(), move.normalTint);
    move.gameObject().SetActive(false);
    // Hiding the button logs "up" at once, before the finger lifts. The real release later must
    // add neither a second "up" nor a click, even though the button is visible again.
    EXPECT_THAT(events, ElementsAre("move down", "move up"));

    move.gameObject().SetActive(true);
    ui->PointerUp(1, At(50, 50));
    EXPECT_THAT(events, ElementsAre("move down", "move up")) << "released twice";
    EXPECT_EQ(move.StateTint(), move.normalTint);
}

TEST_F(PointerTest, HandlersMayRewireTheButtonTheyRunOn) {
    Button& button = LoggedButton("b", *canvas, 0, 0);
    button.onClick.push_back([&] {
        // This empties the list the handler is being called from, so the button must not depend on
        // that list during the call. The handler added next must wait for the following click,
        // which is why "rewired" appears just once.
        button.onClick.clear();
        button.onClick.push_back([&] { events.push_back("rewired"); });
    });
    Tap(1, At(50, 50));
    Tap(1, At(50, 50));
    EXPECT_THAT(events, ElementsAre("b down", "b up", "b click", "b down", "b up", "rewired"));
}

TEST_F(PointerTest, AnOpenPopupTakesEveryPointerOffWhatIsUnderIt) {
    LoggedButton("menu", *canvas, 0, 0);
    GameObject& popup = Box("popup", *canvas, 400, 200, 400, 300);
    popup.AddComponent<Popup>();
    LoggedButton("ok", popup, 10, 10);

    EXPECT_TRUE(ui->PointerDown(1, At(50, 50))) << "the popup takes a press outside its panel";
    ui->PointerUp(1, At(50, 50));
    // A raycast outside the panel reports blocked, which tells a spot covered by a popup from an
    // empty one.
    EXPECT_TRUE(ui->Raycast(At(50, 50)).blocked);
    Tap(1, At(450, 250));
    EXPECT_THAT(events, ElementsAre("ok down", "ok up", "ok click"));

    events.clear();
    popup.SetActive(false);
    Tap(1, At(50, 50));
    EXPECT_THAT(events, ElementsAre("menu down", "menu up", "menu click"));
}

TEST_F(PointerTest, PopupsShownLaterAndHigherCanvasesSitOnTop) {
    GameObject& first = Box("first", *canvas, 0, 0, 400, 400);
    first.AddComponent<Popup>();
    LoggedButton("firstButton", first, 0, 0);
    GameObject& second = Box("second", *canvas, 200, 200, 400, 400);
    second.AddComponent<Popup>();
    LoggedButton("secondButton", second, 0, 0);
    second.SetActive(false);

    // "first" is now later in the hierarchy, but "second" is shown after it and so has to win. At
    // (250, 250) lies the second popup's button, and at (50, 50) the first one's.
    first.transform().SetAsLastSibling();  // hierarchy order does not decide between popups
    second.SetActive(true);
    Tap(1, At(250, 250));
    EXPECT_THAT(events, ElementsAre("secondButton down", "secondButton up", "secondButton click"));
    events.clear();
    Tap(1, At(50, 50));
    EXPECT_THAT(events, IsEmpty()) << "the earlier popup is under the later one's backdrop";

    // The higher canvas order puts this button above both popups, so their backdrops do not hold
    // back the same tap that was swallowed before.
    GameObject& top = CreateCanvas(engine, "Top", 5);
    LoggedButton("overlay", top, 0, 0);
    Tap(1, At(50, 50));
    EXPECT_THAT(events, ElementsAre("overlay down", "overlay up", "overlay click"));
}

TEST_F(PointerTest, WorldCanvasesAndEmptySpotsTakeNoPointer) {
    GameObject& world = CreateCanvas(engine, "World");
    world.GetComponent<Canvas>()->space = Space::World;
    // The canvas and its button are made far larger than the sample point needs, so a miss comes
    // from the canvas being in world space and not from the tap falling beside it.
    RectOf(world).sizeDelta = {2000, 2000};
    LoggedButton("label", world, 0, 0, 2000, 2000);

    // False means the UI did not take the press, unlike the true returned under a popup or on a
    // disabled button.
    EXPECT_FALSE(ui->PointerDown(1, At(50, 50)));
    ui->PointerUp(1, At(50, 50));
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace engine::test
