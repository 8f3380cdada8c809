/*
 * Checks the coin balance and the counter that displays it. AddCoin is static: it changes the
 * stored preference and, if the change is accepted, posts an event that listening counters answer
 * by rewriting their text and starting a pulse. The tests write a balance, call AddCoin and
 * compare its answer, the stored value, the number of events and the labels. The pulse is followed
 * by ticking the engine in known steps and reading the label's scale.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/StringDefine.h"
#include "game/ui/CoinView.h"
#include "tests/support/LogCapture.h"

namespace velkarn {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr float kFrame = 0.05f;

struct CoinViewTest : ::testing::Test {
    CoinViewTest() {
        engine::Prefs::Use(nullptr);
        // Runs after the members are built, so the bus and listener exist by now. The lambda
        // counts each change event, which lets a test tell an accepted change from a refused one.
        EventDispatcherExtension::RegisterListener(
            &listener, EventID::CoinChange,
            EventCallback::Bind(&listener,
                                [this](engine::Component*, const std::any&) { ++posts; }));
    }
    ~CoinViewTest() override { engine::Prefs::Use(nullptr); }

    // A counter on a canvas, as a screen builds it.
    CoinView& Counter() {
        // The view is added before its label is assigned, and both happen inside this scope. The
        // tests expect the stored balance in the label as soon as Counter() returns, without a
        // tick.
        engine::Engine::BuildScope building(engine);
        engine::Text& label = engine::CreateLabel("Amount", canvas, "");
        auto& view = engine::CreateWidget("Counter", canvas).AddComponent<CoinView>();
        view.amountTxt = &label;
        return view;
    }
    float Scale(const CoinView& view) const { return view.amountTxt->transform().localScale().x; }

    LogCapture log;
    int posts = 0;
    // Must stay above bus, listener and canvas: members are initialized in declaration order, and
    // those three are created from the engine.
    engine::Engine engine;
    EventDispatcher& bus = engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    engine::Component& listener = engine.CreateObject("Listener").AddComponent<engine::Component>();
    engine::GameObject& canvas = engine::CreateCanvas(engine, "Canvas");
};

TEST_F(CoinViewTest, PaysAndChargesWithinTheBalance) {
    struct Case {
        std::int32_t balance, coin;
        bool paid;
        std::int32_t after;
    };
    // 2147483637 + 100 would pass the largest 32-bit value, 2147483647, so the balance stops there
    // and the payment still counts as paid. kMin is refused even with a full wallet because its
    // positive amount, 2147483648, doesn't fit; -kMax does fit and empties it.
    const Case cases[] = {
        {99, -100, false, 99},    {100, -100, true, 0},         {0, 250, true, 250},
        {40, 0, true, 40},        {kMax - 10, 100, true, kMax},  // saturates, never wraps
        {kMax, kMax, true, kMax}, {kMax, kMin, false, kMax},     // no positive counterpart
        {0, kMin, false, 0},      {kMax, -kMax, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.coin));
        engine::Prefs::SetInt(StringDefine::Coin, c.balance);
        posts = 0;
        EXPECT_EQ(CoinView::AddCoin(c.coin), c.paid);
        // The default of -1 tells a missing key from a stored balance of 0.
        EXPECT_EQ(engine::Prefs::GetInt(StringDefine::Coin, -1), c.after);
        EXPECT_EQ(posts, c.paid ? 1 : 0);  // a refused charge posts nothing
    }
}

// A purchase: the item is saved with the charge, and a refused charge saves neither.
TEST_F(CoinViewTest, ChangesThatBelongToAChargeAreSavedWithItOrNotAtAll) {
    engine::Prefs::SetInt(StringDefine::Coin, 100);
    engine::PrefChanges hat;
    hat.SetInt("UnlockedHat3", 1);
    EXPECT_FALSE(CoinView::AddCoin(-150, hat));
    EXPECT_FALSE(engine::Prefs::HasKey("UnlockedHat3"));
    // The same change set is passed again after the refusal. The charge equals the whole balance,
    // which is allowed and leaves exactly 0.
    EXPECT_TRUE(CoinView::AddCoin(-100, hat));
    EXPECT_EQ(engine::Prefs::GetInt("UnlockedHat3", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt(StringDefine::Coin, -1), 0);
}

TEST_F(CoinViewTest, ADamagedBalanceCountsAsNothingUntilTheNextChange) {
    const std::string key(StringDefine::Coin);
    for (bool asText : {true, false}) {
        SCOPED_TRACE(asText ? "text" : "negative");
        if (asText) {
            engine::Prefs::DeleteKey(key);
            engine::Prefs::SetString(key, "lots");
        } else {
            engine::Prefs::SetInt(key, -7);
        }
        EXPECT_EQ(CoinView::Balance(), 0);
        // Even one coin is too much, since a damaged value is treated as a balance of 0.
        EXPECT_FALSE(CoinView::AddCoin(-1));
        // Looking and a refused charge leave the damaged value where it is.
        if (asText) {
            EXPECT_EQ(engine::Prefs::GetString(key, ""), "lots");
        } else {
            EXPECT_EQ(engine::Prefs::GetInt(key, 0), -7);
        }
        EXPECT_TRUE(CoinView::AddCoin(30));
        // Counted from 0, not from the damaged value: starting at -7 would give 23.
        EXPECT_EQ(engine::Prefs::GetInt(key, -1), 30);
        engine::Prefs::DeleteKey(key);
    }
    EXPECT_FALSE(log.warnings.empty());
}

TEST_F(CoinViewTest, EveryCounterShowsTheStoredBalanceInGroupsOfThree) {
    engine::Prefs::SetInt(StringDefine::Coin, 1000);
    CoinView& first = Counter();
    EXPECT_EQ(first.amountTxt->text, "1.000");
    CoinView& second = Counter();
    // 1000 + 1199000 = 1200000. Both counters must follow, including the one made before the other
    // existed.
    CoinView::AddCoin(1199000);
    EXPECT_EQ(first.amountTxt->text, "1.200.000");
    EXPECT_EQ(second.amountTxt->text, "1.200.000");
    CoinView::AddCoin(-1199950);
    EXPECT_EQ(first.amountTxt->text, "50");
}

TEST_F(CoinViewTest, AChangePulsesTheAmountTwiceAndEvenAZeroPaymentDoes) {
    CoinView& view = Counter();
    // The change is worth nothing but still posts its event, so the pulse runs. The scale is 1
    // until the first tick.
    ASSERT_TRUE(CoinView::AddCoin(0));
    EXPECT_FLOAT_EQ(Scale(view), 1.0f);
    engine.Tick(0.1f);
    EXPECT_NEAR(Scale(view), 1.2f, 1e-4f);  // 1 + 0.1 s x 0.5 / 0.25 s
    engine.Tick(0.1f);
    engine.Tick(0.1f);  // past 0.25 s: the swell ends exactly at its peak
    EXPECT_FLOAT_EQ(Scale(view), 1.5f);
    // highest starts at 1 and is sampled only after the first peak, so reaching 1.5 again proves
    // the second swell. The three quarter seconds left take 15 ticks of 0.05 s; 20 leave some
    // room.
    float lowest = 1.5f, highest = 1.0f;
    for (int i = 0; i < 20; ++i) {
        engine.Tick(kFrame);
        lowest = std::min(lowest, Scale(view));
        highest = std::max(highest, Scale(view));
    }
    EXPECT_FLOAT_EQ(Scale(view), 1.0f);  // done after four quarter seconds
    EXPECT_FLOAT_EQ(lowest, 1.0f);
    EXPECT_FLOAT_EQ(highest, 1.5f);
}

TEST_F(CoinViewTest, ASecondChangeRestartsThePulseFromItsStart) {
    CoinView& view = Counter();
    CoinView::AddCoin(10);
    for (int i = 0; i < 6; ++i) engine.Tick(kFrame);  // 0.3 s: shrinking from the first peak
    EXPECT_GT(Scale(view), 1.0f);
    CoinView::AddCoin(10);
    // The reset happens within AddCoin, before any tick. Without it the new pulse would start from
    // the half-shrunk size.
    EXPECT_FLOAT_EQ(Scale(view), 1.0f);
    engine.Tick(kFrame);
    EXPECT_NEAR(Scale(view), 1.1f, 1e-4f);
    // One tick gives 1 + 0.05 x 0.5 / 0.25 = 1.1, and four more complete the 0.25 s swell at 1.5.
    // A first pulse still running would pull the scale away from these values.
    for (int i = 0; i < 4; ++i) engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(Scale(view), 1.5f);
}

}  // namespace
}  // namespace velkarn
