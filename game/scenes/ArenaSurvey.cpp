/*
 * Measures an arena by building it in a private engine, copying what its Map found into plain
 * values and leaving the game's current Map in place. The result can be written as JSON or checked
 * for faults that would spoil a match's start. Arena files can be surveyed directly, and the
 * playable ones are listed by the number in their name.
 */
#include "game/scenes/ArenaSurvey.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "game/foundation/GameLayers.h"
#include "game/match/Map.h"
#include "game/match/MatchView.h"
#include "game/match/SpawnRule.h"
#include "game/scenes/ArenaTemplate.h"

namespace velkarn {

namespace {

nlohmann::ordered_json Point(engine::Vec2 p) {
    return nlohmann::ordered_json::array({p.x, p.y});
}

// A size as a map maker reads it: "21.33", "30".
std::string Text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string s = buffer;
    // The two decimals guarantee a point that stops the trimming: "30.00" becomes "30." and then
    // "30", while "21.33" stays whole.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// "Map12" is arena 12; other names in the folder ("Lab") are not played.
std::optional<int> ArenaNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "Map";
    // Four digits at the most keep the number within 9999, so the conversion below cannot
    // overflow.
    constexpr std::size_t kMaxDigits = 4;
    if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    std::string_view digits = name.substr(kPrefix.size());
    if (digits.empty() || digits.size() > kMaxDigits) return std::nullopt;
    // The character is taken as unsigned because isdigit is undefined for negative values other
    // than EOF.
    if (!std::all_of(digits.begin(), digits.end(),
                     [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    return std::stoi(std::string(digits));
}

ArenaSurvey Read(const Map& map) {
    ArenaSurvey survey;
    for (const auto& [column, at] : map.maxPos) survey.spawn.push_back({column, at});
    if (map.adRewardTf) survey.reward = map.adRewardTf->transform().position();
    if (map.minTf) survey.cameraMin = map.minTf->transform().position();
    if (map.maxTf) survey.cameraMax = map.maxTf->transform().position();
    for (engine::Transform* marker : map.holes()->transform().children()) {
        const std::string& tag = marker->gameObject().tag;
        // Each comparison adds 0 or 1; a child with some other tag is left out of all three
        // counts.
        survey.jumpMarkers += tag == "Jump";
        survey.jumpFallMarkers += tag == "JumpFall";
        survey.backMarkers += tag == "Back";
    }
    survey.damageColumns = map.damageColumns();
    std::sort(survey.damageColumns.begin(), survey.damageColumns.end());
    return survey;
}

}  // namespace

ArenaSurvey ArenaSurvey::Of(const engine::Template& arena) {
    // A scene of its own, so the survey never disturbs (or is disturbed by) a running match.
    engine::Engine engine;
    GameLayers::Configure();
    engine.AddSystem<engine::PhysicsWorld>();
    // Held while the arena is built and put back afterwards, so a running match keeps its own Map
    // even if the new one registers itself.
    engine::Ref<Map> inPlay = Map::instance;
    Map* map = engine.Instantiate(arena).GetComponent<Map>();
    // The survey holds copies, not pointers into the arena, because the local engine and its
    // objects end with this function. A template without a Map gives the default survey, whose
    // empty spawn list Problems() then reports.
    ArenaSurvey survey = map ? Read(*map) : ArenaSurvey{};
    Map::instance = inPlay;
    return survey;
}

std::optional<ArenaSurvey> ArenaSurvey::OfFile(
    const std::filesystem::path& file, const std::vector<std::filesystem::path>& tilesetRoots) {
    engine::TemplatePtr arena = ArenaTemplate::Load(file, tilesetRoots);
    if (!arena) return std::nullopt;
    return Of(*arena);
}

std::vector<std::string> ArenaSurvey::ShippedArenas() {
    std::vector<std::pair<int, std::string>> numbered;
    for (const auto& file : engine::Resources::ListFolder("Mapnew", {".tmj"})) {
        // The number is kept beside the name because sorting by name alone would put "Map10"
        // before "Map2".
        if (auto number = ArenaNumber(file.name))
            numbered.emplace_back(*number, "Mapnew/" + file.name);
    }
    // Pairs compare by number first and by name on a tie, so "Map01" and "Map1" still come out in
    // a fixed order.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> names;
    for (auto& [number, name] : numbered) names.push_back(std::move(name));
    return names;
}

// The ordered JSON type keeps the keys as written here, so two surveys can be compared as text. An
// arena without a reward spot gets null there, not a missing key.
nlohmann::ordered_json ArenaSurvey::ToJson() const {
    nlohmann::ordered_json spawns = nlohmann::ordered_json::array();
    for (const Spawn& s : spawn) {
        spawns.push_back({{"column", s.column}, {"x", s.position.x}, {"y", s.position.y}});
    }
    return {
        {"spawn", spawns},
        {"reward", reward ? Point(*reward) : nlohmann::ordered_json(nullptr)},
        {"cameraMin", Point(cameraMin)},
        {"cameraMax", Point(cameraMax)},
        {"markers", {{"Jump", jumpMarkers}, {"JumpFall", jumpFallMarkers}, {"Back", backMarkers}}},
        {"damageColumns", damageColumns}};
}

// The checks don't stop at the first fault, so one call reports everything found; an empty list
// means that all of them passed.
std::vector<std::string> ArenaSurvey::Problems() const {
    std::vector<std::string> problems;
    int count = static_cast<int>(spawn.size());
    if (count < SpawnRule::fighters) {
        problems.push_back("spawn columns: " + std::to_string(count) + ", but the " +
                           std::to_string(SpawnRule::fighters) + " fighters need one each");
    }
    int nearMiddle = static_cast<int>(std::count_if(spawn.begin(), spawn.end(), [](const Spawn& s) {
        return SpawnRule::NearMiddle(s.column);
    }));
    // The worst case is what counts: with three columns near the middle, the three AI fighters
    // could take them all and leave the player none, so a fourth is required.
    if (nearMiddle < SpawnRule::fighters) {
        problems.push_back("spawn columns from " + std::to_string(SpawnRule::playerLowColumn) +
                           " to " + std::to_string(SpawnRule::playerHighColumn) + ": " +
                           std::to_string(nearMiddle) + ", but the AI fighters may take " +
                           std::to_string(SpawnRule::fighters - 1) +
                           " of them and the player needs one more there");
    }
    engine::Vec2 box = cameraMax - cameraMin;
    // One short side is enough to fail: a box wide enough but lower than the view is reported too.
    if (box.x < MatchView::width || box.y < MatchView::height) {
        problems.push_back("the camera box is " + Text(box.x) + " x " + Text(box.y) +
                           ", smaller than the view of " + Text(MatchView::width) + " x " +
                           Text(MatchView::height));
    }
    return problems;
}

}  // namespace velkarn
