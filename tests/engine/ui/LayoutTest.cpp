#include <gmock/gmock.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using LayoutTest = UiFixture;

MATCHER_P4(IsRect, x, y, w, h, "") {
    return std::fabs(arg.x - x) < 1e-3f && std::fabs(arg.y - y) < 1e-3f &&
           std::fabs(arg.w - w) < 1e-3f && std::fabs(arg.h - h) < 1e-3f;
}

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceWidgetsInTheirParent) {
    GameObject& panel = Place(CreateWidget("panel", *canvas), 100, 100, 400, 200);
    RectTransform& stretched = RectOf(CreateWidget("stretched", panel));
    stretched.Stretch({10, 20}, {30, 40});
    RectTransform& corner = RectOf(CreateWidget("corner", panel));
    corner.Place({1, 1}, {1, 1}, {-5, -5}, {50, 20});  // hung in the upper-right corner
    RectTransform& centred = RectOf(CreateWidget("centred", panel));
    centred.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    ui->UpdateLayout();

    EXPECT_THAT(stretched.CanvasRect(), IsRect(110, 120, 360, 140));
    EXPECT_THAT(corner.CanvasRect(), IsRect(445, 275, 50, 20));
    EXPECT_THAT(centred.CanvasRect(), IsRect(280, 180, 40, 40));
    EXPECT_THAT(corner.ScreenRect(), IsRect(445, 720 - 295, 50, 20)) << "screen runs y down";

    // The parent grows: stretched and anchored children follow on the next pass.
    RectOf(panel).sizeDelta = {600, 200};
    ui->UpdateLayout();
    EXPECT_THAT(stretched.CanvasRect(), IsRect(110, 120, 560, 140));
    EXPECT_THAT(corner.CanvasRect(), IsRect(645, 275, 50, 20));
}

TEST_F(LayoutTest, AMoveMadeOnTheTransformIsKeptByTheLayout) {
    RectTransform& rt = RectOf(Place(CreateWidget("moved", *canvas), 100, 100, 50, 50));
    ui->UpdateLayout();
    rt.transform().SetLocalPosition(rt.transform().localPosition() + Vec2{30, -10});
    ui->UpdateLayout();
    EXPECT_THAT(rt.CanvasRect(), IsRect(130, 90, 50, 50));
    EXPECT_EQ(rt.anchoredPosition, (Vec2{130, 90}));

    rt.transform().SetLocalScale({2, 2});  // scale and rotation stay the transform's own
    ui->UpdateLayout();
    EXPECT_THAT(rt.CanvasRect(), IsRect(130, 90, 100, 100));
}

// What a widget knows of the canvas above it is kept between frames; every change to the tree
// above it must still show.
TEST_F(LayoutTest, AWidgetFollowsTheCanvasAboveItThroughReparentingAndCanvasesComingAndGoing) {
    GameObject& panel = Place(CreateWidget("panel", *canvas), 0, 0, 300, 200);
    RectTransform& label = RectOf(CreateWidget("label", panel));
    label.Stretch();
    Canvas* first = canvas->GetComponent<Canvas>();
    ASSERT_EQ(label.canvas(), first);

    GameObject& other = CreateCanvas(engine, "Other");
    Canvas* second = other.GetComponent<Canvas>();
    second->space = Space::World;
    RectOf(other).sizeDelta = {40, 20};
    panel.transform().SetParent(&other.transform(), false);
    EXPECT_EQ(label.canvas(), second);
    EXPECT_EQ(label.size(), (Vec2{300, 200}));

    // A canvas added above the top one becomes the top; removed, it hands the place back.
    GameObject& holder = engine.CreateObject("holder");
    other.transform().SetParent(&holder.transform(), false);
    EXPECT_EQ(label.canvas(), second);
    Canvas& outer = holder.AddComponent<Canvas>();
    EXPECT_EQ(label.canvas(), &outer);
    EXPECT_EQ(second->topLevel(), &outer);
    EXPECT_FALSE(second->IsTopLevel());
    engine.Destroy(outer);
    engine.Tick(0.016f);
    EXPECT_EQ(label.canvas(), second);
    EXPECT_TRUE(second->IsTopLevel());

    // Out of every canvas, then back under the first: its stretch follows the parent again.
    panel.transform().SetParent(nullptr, false);
    EXPECT_EQ(label.canvas(), nullptr);
    panel.transform().SetParent(&canvas->transform(), false);
    EXPECT_EQ(label.canvas(), first);
    ui->UpdateLayout();
    EXPECT_THAT(label.CanvasRect(), IsRect(0, 0, 300, 200));
    engine.Destroy(other);
    engine.Tick(0.016f);
    EXPECT_EQ(label.canvas(), first);
}

struct SliderCase {
    float min, max, set;
    float expected;
};

TEST_F(LayoutTest, SliderValuesStayInTheirRange) {
    const SliderCase cases[] = {
        {0, 1, 0.25f, 0.25f}, {0, 1, 2, 1},     {0, 1, -1, 0},
        {10, 20, 15, 15},     {20, 10, 25, 20},  // a range given backwards is turned around
        {5, 5, 7, 5},                            // an empty range holds its one value
        {0, 1, NAN, 0},                          // not a number: refused, the value stays
    };
    for (const auto& c : cases) {
        Slider& slider = CreateSlider("s", *canvas, Color::Black(), Color::White(), true);
        slider.SetRange(c.min, c.max);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_GE(slider.normalizedValue(), 0.0f);
        EXPECT_LE(slider.normalizedValue(), 1.0f);
    }

    // Narrowing the range pulls the value in, and says so.
    Slider& hp = CreateSlider("hp", *canvas, Color::Black(), Color::White(), false);
    std::vector<float> seen;
    hp.onValueChanged.push_back([&](float v) { seen.push_back(v); });
    hp.SetRange(0, 100);
    hp.SetValue(80);
    hp.SetValue(80);
    hp.SetRange(0, 50);
    EXPECT_THAT(seen, ElementsAre(80, 50));
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(hp.fillRect->CanvasRect().w, RectOf(hp.gameObject()).CanvasRect().w)
        << "the fill shows the value";
}

TEST_F(LayoutTest, ADraggableSliderFollowsItsPointerAndAFixedOneIgnoresIt) {
    Slider& slider = CreateSlider("s", *canvas, Color::Black(), Color::White(), true);
    Place(slider.gameObject(), 100, 100, 200, 30);
    slider.SetRange(0, 10);
    ui->PointerDown(1, At(150, 110));
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    ui->PointerMove(1, At(900, 300));  // far past the end, and off the bar
    EXPECT_FLOAT_EQ(slider.value(), 10);
    ui->PointerUp(1, At(900, 300));
    ui->UpdateLayout();
    EXPECT_THAT(slider.handleRect->CanvasRect().center().x, ::testing::FloatNear(300, 1e-3f));

    slider.draggable = false;
    ui->PointerDown(1, At(120, 110));
    ui->PointerMove(1, At(130, 110));
    EXPECT_FLOAT_EQ(slider.value(), 10);
}

class ScrollTest : public UiFixture {
protected:
    ScrollTest() {
        GameObject& go = Box("list", *canvas, 100, 100, 300, 300);
        list = &go.AddComponent<ScrollList>();
        list->padding = 10;
        list->spacing = 5;
        for (int i = 0; i < 20; ++i) {
            Button& entry = LoggedButton("entry" + std::to_string(i), go, 0, 0, 50, 40);
            entries.push_back(&RectOf(entry.gameObject()));
        }
        ui->UpdateLayout();
    }

    ScrollList* list = nullptr;
    std::vector<RectTransform*> entries;
};

TEST_F(ScrollTest, EntriesStackFromTheTopAndScrollWithinTheContent) {
    // The list's top edge is at y = 400.
    EXPECT_THAT(entries[0]->CanvasRect(), IsRect(110, 350, 280, 40));
    EXPECT_THAT(entries[1]->CanvasRect(), IsRect(110, 305, 280, 40));
    EXPECT_FLOAT_EQ(list->contentHeight(), 10 + 20 * 40 + 19 * 5 + 10);

    list->SetScrollOffset(100);
    ui->UpdateLayout();
    EXPECT_THAT(entries[0]->CanvasRect(), IsRect(110, 450, 280, 40));
    list->SetScrollOffset(1e6f);
    EXPECT_FLOAT_EQ(list->scrollOffset(), list->contentHeight() - 300);
    list->SetScrollOffset(-5);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);

    // A hidden entry takes no room; a short list does not scroll at all.
    entries[0]->gameObject().SetActive(false);
    ui->UpdateLayout();
    EXPECT_THAT(entries[1]->CanvasRect(), IsRect(110, 350, 280, 40));
    for (int i = 5; i < 20; ++i) entries[i]->gameObject().SetActive(false);
    list->SetScrollOffset(50);
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollTest, DraggingScrollsInsteadOfClickingAndTheWheelTurnsIt) {
    ui->PointerDown(1, At(200, 370));
    ui->PointerMove(1, At(200, 375));  // a small wobble is still a press
    ui->PointerMove(1, At(200, 450));
    ui->PointerMove(1, At(200, 470));
    ui->PointerUp(1, At(200, 470));
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100);
    EXPECT_THAT(events, ElementsAre("entry0 down", "entry0 up"));

    ui->PointerWheel(At(200, 200), 1);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100 - list->scrollSensitivity);
    ui->PointerWheel(At(700, 200), -1);  // not over the list
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100 - list->scrollSensitivity);
}

TEST_F(ScrollTest, EntriesScrolledOutOfTheBoxCannotBePressed) {
    // Entry 0's rectangle lies above the list now; a tap there must not reach it.
    list->SetScrollOffset(100);
    ui->UpdateLayout();
    ASSERT_GT(entries[0]->CanvasRect().y, 400);
    Tap(1, At(200, 460));
    EXPECT_TRUE(events.empty());
    Tap(1, At(200, 390));  // entry 2 is at the top of the box now
    EXPECT_THAT(events, ElementsAre("entry2 down", "entry2 up", "entry2 click"));
}

TEST_F(LayoutTest, AGridFillsRowsOfCellsFromTheTopLeft) {
    GameObject& go = Box("grid", *canvas, 0, 0, 340, 300);
    auto& grid = go.AddComponent<GridLayout>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 20};
    grid.padding = 10;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&RectOf(Box("cell", go, 0, 0, 1, 1)));
    ui->UpdateLayout();

    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_THAT(cells[0]->CanvasRect(), IsRect(10, 210, 100, 80));
    EXPECT_THAT(cells[2]->CanvasRect(), IsRect(230, 210, 100, 80));
    EXPECT_THAT(cells[3]->CanvasRect(), IsRect(10, 110, 100, 80));
    EXPECT_THAT(cells[6]->CanvasRect(), IsRect(10, 10, 100, 80));
    EXPECT_FLOAT_EQ(grid.contentHeight(), 10 + 3 * 80 + 2 * 20 + 10);

    grid.columns = 2;
    ui->UpdateLayout();
    EXPECT_THAT(cells[2]->CanvasRect(), IsRect(10, 110, 100, 80));
}

}  // namespace
}  // namespace engine::test
