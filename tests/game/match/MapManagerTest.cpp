/*
 * Plays the choice of arena and backdrop over many matches, with arenas registered as templates
 * under numbered names. NextMatch builds a new MapManager in the same engine and reports which
 * arena came into play. The last choice lives in Config between matches, so tests set
 * Config::lastMap and Config::lastBg to steer a draw and read them to check it. The upper bound
 * maxMap is exclusive: 20 offers arenas 1 to 19.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/foundation/Config.h"
#include "game/foundation/GameLayers.h"
#include "game/match/MapManager.h"
#include "tests/game/match/ArenaSketch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace velkarn::test {
namespace {

// A sprite with a name and no shapes. Tests tell backdrops apart by pointer, so two calls with the
// same name still give two different skies.
engine::SpritePtr Sky(const char* name) {
    return engine::Sprite::FromShapes(name, 4, 4, 100.0f, {0.5f, 0.5f}, {});
}

// Each match loads the scene afresh: a new MapManager, with the old arena still around.
class ArenaChoice : public ::testing::Test {
protected:
    ArenaChoice() {
        // Config outlives a single test, so the last arena and backdrop are cleared here and again
        // in the destructor.
        Config::Reset();
        engine::Resources::SetRoot(folder.path());  // no arena files: only those made here exist
        // A fixed seed makes the run of draws the same each time.
        engine::Random::Seed(7);
        GameLayers::Configure();
        engine.AddSystem<engine::PhysicsWorld>();
    }
    ~ArenaChoice() override {
        // Registrations are made through a static call and are not tied to this fixture's engine,
        // so each is replaced by null to keep it from reaching the next test.
        for (int n : registered) engine::Resources::RegisterTemplate(Name(n), nullptr);
        Config::Reset();
    }
    static std::string Name(int n) { return "Mapnew/Map" + std::to_string(n); }
    void Register(int n) {
        // The lambda below captures the sketch by value, because it is run long after Register has
        // returned.
        auto sketch = ArenaSketch({"#######"}).Template();
        engine::Resources::RegisterTemplate(
            Name(n),
            engine::MakeTemplate("Map" + std::to_string(n),
                                 [sketch](engine::GameObject& root) { sketch->Build(root); }));
        registered.push_back(n);
    }

    // The arena now in play, or "" when there is none.
    std::string NextMatch(int maxMap, std::vector<engine::SpritePtr> skies = {Sky("a"), Sky("b")}) {
        // Cleared first because the previous arena still exists; otherwise a match that finds no
        // arena would report the old one.
        Map::instance = nullptr;
        {
            // The fields are filled in after AddComponent but inside the scope, and the result is
            // read right after it. The manager therefore has to make its choice as the scope
            // closes, with bgImg, skySps and maxMap in place.
            engine::Engine::BuildScope scope(engine);
            auto& go = engine.CreateObject("MapManager");
            auto& sky = go.AddComponent<engine::SpriteRenderer>();
            auto& manager = go.AddComponent<MapManager>();
            manager.bgImg = &sky;
            manager.skySps = std::move(skies);
            manager.maxMap = maxMap;
            shownSky = &sky;
        }
        return Map::instance ? Map::instance->gameObject().name : "";
    }

    TempDir folder;
    engine::Engine engine;
    std::vector<int> registered;
    engine::SpriteRenderer* shownSky = nullptr;
};

TEST_F(ArenaChoice, NeverTheSameArenaTwiceInARowAndNeverSix) {
    for (int n = 1; n < 20; ++n) Register(n);
    Config::lastMap = 5;
    std::set<int> seen;
    int previous = 5;
    for (int match = 0; match < 200; ++match) {
        std::string name = NextMatch(20);
        ASSERT_FALSE(name.empty());
        // Cuts off "Map": "Map12" gives 12.
        int n = std::stoi(name.substr(3));
        EXPECT_NE(n, previous) << "match " << match;
        EXPECT_NE(n, 6);
        EXPECT_EQ(Config::lastMap, n);
        seen.insert(n);
        previous = n;
        // The previous matches' arenas are put away.
        EXPECT_EQ(engine.FindObjectsOfType<Map>().size(), 1u);
    }
    // Arenas 1 to 19 without 6 make 18, so the draw also has to reach each of the others within
    // the 200 matches.
    EXPECT_EQ(seen.size(), 18u);
}

TEST_F(ArenaChoice, BackdropChangesEveryMatch) {
    Register(1);
    Register(2);
    // Made once and passed to each match, since the default argument would build new sprites on
    // each call and the pointers could not be compared.
    auto a = Sky("a"), b = Sky("b");
    engine::SpritePtr previous;
    for (int match = 0; match < 20; ++match) {
        NextMatch(3, {a, b});
        EXPECT_NE(shownSky->sprite, previous);
        // Config::lastBg is the index into the list of skies: 0 is a, 1 is b. With two skies, a
        // change each match means strict alternation.
        EXPECT_EQ(shownSky->sprite, Config::lastBg == 0 ? a : b);
        previous = shownSky->sprite;
    }
}

// With a single choice the draw used to repeat for ever.
TEST_F(ArenaChoice, ASingleChoiceIsTakenAgainAndNoChoiceIsAnError) {
    Register(1);
    Config::lastMap = 1;
    Config::lastBg = 0;
    auto only = Sky("only");
    // A bound of 2 leaves just arena 1, which was also the last one, and the single sky has the
    // last index; both are taken again.
    EXPECT_EQ(NextMatch(2, {only}), "Map1");
    EXPECT_EQ(shownSky->sprite, only);
    EXPECT_EQ(Config::lastBg, 0);

    LogCapture log;
    // A bound of 1 offers no number, and the list of skies is empty.
    EXPECT_EQ(NextMatch(1, {}), "");
    EXPECT_EQ(log.errors.size(), 2u);  // no backdrop, no arena
    EXPECT_EQ(shownSky->sprite, nullptr);
    // Only arena 6 is in range.
    Config::lastMap = 0;
    // The bound of 7 ends the range at 6 and just arena 1 is registered, so the choice has to end
    // there.
    EXPECT_EQ(NextMatch(7), "Map1");
}

TEST_F(ArenaChoice, AnArenaThatDoesNotLoadGivesWayToOneThatDoes) {
    Register(3);
    LogCapture log;
    EXPECT_EQ(NextMatch(20), "Map3");
    // The number kept is that of the arena that loaded, not of one that was tried and failed.
    EXPECT_EQ(Config::lastMap, 3);
}

TEST_F(ArenaChoice, NoArenaWhenTheSceneHasNone) {
    Register(1);
    Map::instance = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        auto& manager = engine.CreateObject("MapManager").AddComponent<MapManager>();
        manager.skySps = {Sky("a"), Sky("b")};
        // With realMap off no arena is chosen, although arena 1 is registered, and the last arena
        // stays at 0.
        manager.realMap = false;
    }
    EXPECT_FALSE(Map::instance);
    EXPECT_EQ(Config::lastMap, 0);
}

}  // namespace
}  // namespace velkarn::test
