/*
 * Draws widget trees into an in-memory image and checks the colours that come out. Tests build
 * widgets on the fixture's canvas, render them through Draw() and sample single points with At()
 * and ExpectNear(), while the text tests scan blocks of pixels instead. The image starts black, so
 * black stands for a place where nothing was drawn. The world-space test builds its own painter,
 * because Draw() renders just the fixture's canvas in screen space.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/CanvasPainter.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};

class DrawTest : public UiFixture {
protected:
    // The canvas drawn at the reference size onto black.
    Image Draw() {
        // At the reference size and a scale of 1, one canvas unit is one pixel, so tests can use
        // layout numbers directly as sample points.
        Image image(kReferenceWidth, kReferenceHeight);
        CanvasPainter painter(image, 1.0f);
        painter.SetSpace(Space::Screen);
        painter.Clear(Color::Black());
        canvas->GetComponent<Canvas>()->Draw(painter);
        return image;
    }

    // The colour at a canvas point (y up).
    static Color At(const Image& image, float x, float y) {
        // Image rows run down while canvas y runs up: with a height of 720, canvas y 200 is row
        // 520. This overload hides the fixture's At, so pointer positions in this class must be
        // written UiFixture::At.
        return image.ColorAt(static_cast<int>(x), static_cast<int>(kReferenceHeight - y));
    }

    // Alpha is not compared. The tolerance leaves room for rounding in a blend, such as 0.5 coming
    // back as 127/255.
    static void ExpectNear(Color actual, Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 0.02f);
        EXPECT_NEAR(actual.g, expected.g, 0.02f);
        EXPECT_NEAR(actual.b, expected.b, 0.02f);
    }
};

// The boxes span x 100..300 and 200..400, so x 150 meets red alone, 250 both and 350 blue alone.
// Going from 0.5 back to 1 shows that SetAlpha replaces the alpha rather than multiplying it.
TEST_F(DrawTest, AlphaKeepsTheColourAndShowsWhatIsUnder) {
    Box("under", *canvas, 100, 100, 200, 200).GetComponent<UiImage>()->color = kRed;
    auto& over = *Box("over", *canvas, 200, 100, 200, 200).GetComponent<UiImage>();
    over.color = Color::FromBytes(0, 0, 255);
    over.SetAlpha(0.5f);
    EXPECT_EQ(over.color, (Color{0, 0, 1, 0.5f}));
    over.SetAlpha(1.0f);
    EXPECT_EQ(over.color, (Color{0, 0, 1, 1}));
    over.SetAlpha(0.5f);

    const Image image = Draw();
    ExpectNear(At(image, 150, 200), kRed);
    ExpectNear(At(image, 250, 200), {0.5f, 0, 0.5f, 1});  // half blue over red
    ExpectNear(At(image, 350, 200), {0, 0, 0.5f, 1});     // half blue over black
}

TEST_F(DrawTest, FillAmountPressedLookAndPopupBackdrop) {
    auto& bar = *Box("bar", *canvas, 0, 0, 400, 50).GetComponent<UiImage>();
    // A quarter of 400 is 100, so x 50 is filled and x 150 is not.
    bar.fillAmount = 0.25f;
    LoggedButton("b", *canvas, 600, 0);
    ui->PointerDown(1, UiFixture::At(650, 50));
    Image image = Draw();
    ExpectNear(At(image, 50, 25), Color::White());
    ExpectNear(At(image, 150, 25), Color::Black());
    // Checks a bound, not an exact colour, so the pressed tint can be adjusted without breaking
    // the test.
    EXPECT_LT(At(image, 650, 50).r, 0.8f) << "a held button looks pressed";
    ui->PointerUp(1, UiFixture::At(650, 50));
    ExpectNear(At(Draw(), 650, 50), Color::White());

    // Half-transparent black over the white button gives 0.5 grey. The sample at (650, 50) lies
    // outside the popup's own box.
    Box("popup", *canvas, 800, 400, 100, 100).AddComponent<Popup>().backdrop = {0, 0, 0, 0.5f};
    image = Draw();
    ExpectNear(At(image, 650, 50), {0.5f, 0.5f, 0.5f, 1});  // under the backdrop
    ExpectNear(At(image, 850, 450), Color::White());        // the popup itself, over it
}

TEST_F(DrawTest, EntriesOutsideAScrolledListAreClipped) {
    GameObject& list = Place(CreateWidget("list", *canvas), 100, 100, 200, 100);
    list.AddComponent<ScrollList>();
    // The list sets the entries' width, so the 0 passed here does not matter. Stacked down from
    // the list's top at y 200, the second entry reaches past the bottom edge at y 100, and the
    // sample at y 90 would be white without clipping.
    for (int i = 0; i < 4; ++i) Box("entry", list, 0, 0, 0, 60);
    const Image image = Draw();
    ExpectNear(At(image, 150, 150), Color::White());
    SCOPED_TRACE("the second entry hangs below the list's box");
    ExpectNear(At(image, 150, 90), Color::Black());
}

// The canvas keeps its tree of widgets from frame to frame; a change to its shape shows in the
// very next frame.
TEST_F(DrawTest, ChangesToTheTreeShowInTheNextFrame) {
    constexpr Color kBlue{0, 0, 1, 1};
    // One change to the tree, with the colours expected afterwards at the two sample points.
    struct Case {
        const char* change;
        std::function<void(GameObject& red, GameObject& blue)> make;
        Color at150, at250;  // where only red lies, where blue lies over red
    };
    const Case cases[] = {
        {"nothing", [](GameObject&, GameObject&) {}, kRed, kBlue},
        {"blue moved under red",
         [](GameObject&, GameObject& blue) { blue.transform().SetSiblingIndex(0); }, kRed, kRed},
        {"blue taken out of the canvas",
         [](GameObject&, GameObject& blue) { blue.transform().SetParent(nullptr); }, kRed, kRed},
        {"a second picture on red",
         [&](GameObject& red, GameObject&) { red.AddComponent<UiImage>().color = kBlue; }, kBlue,
         kBlue},
        {"red's picture removed",
         [this](GameObject& red, GameObject&) { engine.Destroy(*red.GetComponent<UiImage>()); },
         Color::Black(), kBlue},
        {"blue destroyed", [this](GameObject&, GameObject& blue) { engine.Destroy(blue); }, kRed,
         kRed},
        {"blue's object put behind a canvas of its own",
         [](GameObject&, GameObject& blue) { blue.AddComponent<Canvas>(); }, kRed, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject& red = Box("red", *canvas, 100, 100, 200, 200);
        red.GetComponent<UiImage>()->color = kRed;
        GameObject& blue = Box("blue", *canvas, 200, 100, 200, 200);
        blue.GetComponent<UiImage>()->color = kBlue;
        // This first draw lets the canvas build the tree it keeps. Without it the change would be
        // part of the first build, and a stale tree could not be noticed.
        Draw();
        c.make(red, blue);
        engine.Tick(0.016f);
        const Image image = Draw();
        ExpectNear(At(image, 150, 200), c.at150);
        ExpectNear(At(image, 250, 200), c.at250);
        // Empties the canvas for the next case, with a tick before new boxes are made. A blue box
        // that was taken out of the canvas is not among these children, but it no longer affects
        // what the canvas draws.
        for (Transform* child : canvas->transform().children()) engine.Destroy(child->gameObject());
        engine.Tick(0.016f);
    }
}

TEST_F(DrawTest, AWorldCanvasFollowsItsTransformInTheWorld) {
    // A health bar over a fighter: 200 x 40 canvas units at a hundredth of a world unit each.
    GameObject& bar = CreateCanvas(engine, "Hp");
    bar.GetComponent<Canvas>()->space = Space::World;
    // Scaled by 0.01 this is 2 by 0.4 world units, centred on the position (1, 1).
    RectOf(bar).sizeDelta = {200, 40};
    bar.transform().SetPosition({1, 1});
    bar.transform().SetLocalScale({0.01f, 0.01f});
    auto& fill = *Box("fill", bar, 0, 0, 100, 40).GetComponent<UiImage>();
    fill.color = kRed;

    Image image(kReferenceWidth, kReferenceHeight);
    CanvasPainter painter(image, 1.0f);
    // Screen x is 100 * x + 640 and screen y is 360 - 100 * y, so the world point (0.5, 1) in the
    // middle of the fill lands on pixel (690, 260).
    painter.SetWorldToScreen({100, 0, 0, -100, 640, 360});  // 100 px per unit, y turned down
    painter.Clear(Color::Black());
    painter.SetSpace(Space::World);
    bar.GetComponent<Canvas>()->Draw(painter);

    // The bar spans world x 0..2, y 0.8..1.2; its fill is the left half.
    ExpectNear(image.ColorAt(690, 260), kRed);
    // World (1.5, 1), in the unfilled half; the next sample is (0.5, 1.3), just above the bar's
    // top at 1.2.
    ExpectNear(image.ColorAt(790, 260), Color::Black());
    ExpectNear(image.ColorAt(690, 230), Color::Black());
}

TEST_F(DrawTest, RichTextDrawsEachRunInItsColour) {
    auto& label = CreateWidget("label", *canvas).AddComponent<RichText>();
    Place(label.gameObject(), 100, 100, 600, 80);
    label.fontSize = 60;
    label.bold = true;
    label.text = "<color=#FF0000>███</color><color=#00FF00>███</color>";
    const Image image = Draw();
    int red = 0, green = 0;
    for (int x = 100; x < 700; ++x) {
        // Rows 540 to 619 are the label's box, canvas y 100 to 180, counted from the top.
        for (int y = 620 - 80; y < 620; ++y) {
            const Color c = image.ColorAt(x, y);
            // Each test adds 0 or 1. Requiring the other channel to be low keeps out white pixels,
            // which a run that lost its colour could leave.
            red += c.r > 0.8f && c.g < 0.2f;
            green += c.g > 0.8f && c.r < 0.2f;
        }
    }
    EXPECT_GT(red, 500);
    EXPECT_GT(green, 500);
}

// A line too long for its box comes down in size until it fits; a short one keeps its size.
TEST_F(DrawTest, AShrinkingLabelKeepsALongLineInsideItsBox) {
    auto& label = CreateWidget("label", *canvas).AddComponent<Text>();
    Place(label.gameObject(), 400, 300, 300, 80);
    label.fontSize = 60;
    label.bold = true;
    label.color = kRed;
    label.alignment = HAlign::Center;
    label.shrinkToFit = true;
    // Counts the pixel columns with any lit pixel in the label's rows, split into those within its
    // box (x 400 to 699) and those beyond it. The whole image width is scanned because a centred
    // line that is too long would stick out on both sides.
    const auto litColumns = [&](const std::string& text) {
        label.text = text;
        const Image image = Draw();
        int inside = 0, outside = 0;
        for (int x = 0; x < kReferenceWidth; ++x) {
            bool lit = false;
            for (int y = 720 - 380; y < 720 - 300; ++y) lit = lit || image.ColorAt(x, y).r > 0.5f;
            (x >= 400 && x < 700 ? inside : outside) += lit;
        }
        return std::pair{inside, outside};
    };
    const auto [longInside, longOutside] = litColumns("WWWWWWWWWWWWWWWW");
    EXPECT_EQ(longOutside, 0);
    EXPECT_GT(longInside, 250) << "the line still fills its box";
    // The same label is used again, so a size reduced for the long line must not carry over to the
    // short one.
    const auto [shortInside, shortOutside] = litColumns("WW");
    EXPECT_EQ(shortOutside, 0);
    EXPECT_GT(shortInside, 100) << "two letters at the full 60";
}

}  // namespace
}  // namespace engine::test
