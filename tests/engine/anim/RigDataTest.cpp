/*
 * Tests how rig JSON becomes RigData. Fixture files on disk drive the tests of loading, caching,
 * preloading and skin fallback; JSON written inline drives those of broken, odd and very large
 * input. Parse takes either raw text or a parsed document, and the odd-rig table holds the two
 * routes to the same animations. Failures are judged by a null rig together with what LogCapture
 * recorded, so the capture has to be alive before the call it watches.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine/anim/RigData.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::RigData;

// The resource root and the rig cache outlive a test, so both are set anew before each one; a
// remembered rig or miss would spoil the error counts.
class RigDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/tests/engine/anim/fixtures");
        RigData::ClearCache();
    }
};

TEST_F(RigDataTest, LoadsByNameOnceWithSortedEventsAndDerivedDuration) {
    auto rig = RigData::Load("rigs/tester");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(RigData::Load("rigs/tester"), rig);  // cached

    EXPECT_EQ(rig->bones.size(), 4u);
    // Parents are stored as indexes into bones, so two lookups by name must agree.
    EXPECT_EQ(rig->bones[rig->FindBone("hp_tip")].parent, rig->FindBone("arm"));
    EXPECT_EQ(rig->slots[rig->FindSlot("hand")].attachment, std::nullopt);
    ASSERT_EQ(rig->skins.size(), 2u);
    // The other skin is Red, and plain byte order would put its capital letter before "default",
    // so this pins default to the front.
    EXPECT_EQ(rig->skins.front().name, "default");

    const auto* attack = rig->FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->events.size(), 2u);
    EXPECT_EQ(attack->events[0].name, "shoot");                  // the file lists them out of order
    EXPECT_FLOAT_EQ(rig->FindAnimation("die")->duration, 0.3f);  // its last key
}

TEST_F(RigDataTest, SkinsFallBackToDefaultAttachmentsAndPalette) {
    auto rig = RigData::Load("rigs/tester");
    ASSERT_NE(rig, nullptr);
    const int body = rig->FindSlot("body"), hand = rig->FindSlot("hand");
    const auto* red = rig->FindSkin("Red");
    const auto* base = rig->FindSkin("default");

    // The default torso, painted with each skin's own "$body" and the default "$outline".
    const auto& redTorso = red->Find(body, "torso")->shapes.at(0);
    EXPECT_EQ(redTorso.fill, *engine::Color::FromHex("#ff0000"));
    EXPECT_EQ(redTorso.stroke, *engine::Color::FromHex("#10143a"));
    EXPECT_EQ(base->Find(body, "torso")->shapes.at(0).fill, *engine::Color::FromHex("#3355ff"));
    // The default arm asks only for "$outline", which Red leaves alone: it shows as it is.
    const int arm = rig->FindSlot("arm");
    ASSERT_NE(red->Find(arm, "arm"), nullptr);
    EXPECT_EQ(red->Find(arm, "arm")->shapes.at(0).stroke, *engine::Color::FromHex("#10143a"));
    EXPECT_EQ(red->Find(arm, "arm")->shapes.at(0).points,
              base->Find(arm, "arm")->shapes.at(0).points);

    // Red's own sword replaces the default one.
    EXPECT_EQ(red->Find(hand, "sword")->shapes.at(0).type, engine::ShapeType::Circle);
    EXPECT_EQ(base->Find(hand, "sword")->shapes.at(0).type, engine::ShapeType::Polygon);
    EXPECT_EQ(red->Find(hand, "shield"), nullptr);
}

struct BrokenRig {
    const char* what;
    const char* json;
    const char* place;  // must appear in the error
};

class BrokenRigTest : public ::testing::TestWithParam<BrokenRig> {};

TEST_P(BrokenRigTest, LogsOneErrorNamingTheFileAndPlaceAndGivesNone) {
    LogCapture log;
    auto rig = RigData::Parse(std::string_view(GetParam().json), "rigs/broken.json");
    EXPECT_EQ(rig, nullptr);
    // Exactly one error: the first fault is reported, with no follow-on messages. Asserting it
    // also protects the index below.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("rigs/broken.json"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(GetParam().place), std::string::npos) << log.errors[0];
}

// Apart from the line number for unreadable JSON, an expected place is a path into the file, with
// an element's name beside its index once that is known. A parent must be listed before its child:
// "root" at index 1 does not serve "arm" at index 0. The two large numbers fail at different
// stages: 1e400 is beyond a double (about 1.8e308) and is refused as JSON, so no bone name
// appears; 1e300 fits a double but not a float (about 3.4e38) and is refused later, with the name
// shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRigTest,
    ::testing::Values(
        BrokenRig{"bad JSON", R"({"bones": [ {"name": "root"} )", "line 1"},
        BrokenRig{"no bones", R"({"slots": []})", "bones"},
        BrokenRig{"unknown parent",
                  R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "hip"}]})",
                  "bones[1] (\"arm\").parent"},
        BrokenRig{"parent listed after the child",
                  R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})",
                  "bones[0] (\"arm\").parent"},
        BrokenRig{"slot on an unknown bone",
                  R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hip"}]})",
                  "slots[0] (\"s\").bone"},
        BrokenRig{"key time not a number",
                  R"({"bones": [{"name": "root"}], "animations": {"idle": {"bones": {"root":
                      {"rotate": [{"time": "soon", "value": 1}]}}}}})",
                  "animations.idle.bones.root.rotate[0].time"},
        BrokenRig{"keys out of order",
                  R"({"bones": [{"name": "root"}], "animations": {"idle": {"bones": {"root":
                      {"rotate": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}}}}})",
                  "rotate[1].time"},
        BrokenRig{"unknown curve",
                  R"({"bones": [{"name": "root"}], "animations": {"idle": {"bones": {"root":
                      {"rotate": [{"time": 0, "value": 1, "curve": "bouncy"}]}}}}})",
                  "rotate[0].curve"},
        BrokenRig{"unknown timeline",
                  R"({"bones": [{"name": "root"}], "animations": {"idle": {"bones": {"root":
                      {"shear": []}}}}})",
                  "animations.idle.bones.root.shear"},
        BrokenRig{"attachment for an unknown slot",
                  R"({"bones": [{"name": "root"}], "skins": {"default": {"attachments":
                      {"cape": {"a": {"shapes": []}}}}}})",
                  "skins.default.attachments.cape"},
        BrokenRig{"shape missing its size",
                  R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                      "skins": {"Blue": {"attachments": {"s": {"a": {"shapes":
                      [{"type": "circle", "x": 0, "y": 0}]}}}}}})",
                  "skins.Blue.attachments.s.a.shapes[0].r is missing"},
        BrokenRig{"number too large for a double", R"({"bones": [{"name": "root", "x": 1e400}]})",
                  "bones[0].x is not valid JSON (number overflow"},
        BrokenRig{"number too large for a float", R"({"bones": [{"name": "root", "x": 1e300}]})",
                  "bones[0] (\"root\").x is too large a number"},
        BrokenRig{"misspelt field", R"({"bones": [{"name": "root", "rotaton": 5}]})",
                  "bones[0] (\"root\").rotaton is not a known field"},
        BrokenRig{"bad palette colour",
                  R"({"bones": [{"name": "root"}], "skins": {"default":
                      {"palette": {"body": "blue"}}}})",
                  "skins.default.palette.body"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "bad JSON" becomes
        // "bad_JSON"; entries must stay distinct after that change.
        std::string name = info.param.what;
        for (char& c : name) {
            // The cast matters because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// One unusual but valid set of animations, inserted as raw text, so an entry may also close the
// object and add further members.
struct OddRig {
    const char* what;
    const char* animations;  // the file's "animations", listed before its bones and slot "s"
};

class OddRigTest : public ::testing::TestWithParam<OddRig> {};

// Rigs read from their text must read as from their document, also where the document has its
// own rules: the last of a name given twice, null as absent, defaults, the order of members.
TEST_P(OddRigTest, ReadsFromTheTextAsFromTheDocument) {
    // With the animations first, the text reader meets bone and slot names before the lists that
    // declare them.
    const std::string text = std::string(R"({"animations": )") + GetParam().animations +
                             R"(, "bones": [{"name": "root"}, {"name": "arm"}],
                                 "slots": [{"name": "s", "bone": "root"}]})";
    LogCapture log;
    auto quick = RigData::Parse(std::string_view(text), "rigs/odd.json");
    auto careful = RigData::Parse(engine::ParseJson(text), "rigs/odd.json");
    ASSERT_NE(careful, nullptr);
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_TRUE(quick->animations == careful->animations);
}

// Of the animation named twice, duration 2 is kept, not 1. Events sort to a at 0.2, then b and c
// at 0.5, and both routes must settle that tie alike. The value 18446744073709551615 is 2^64 - 1,
// too large for a signed 64-bit integer, yet both must read it as the same number. The last entry
// closes its animations object and adds a second one, leaving only b.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddRigTest,
    ::testing::Values(
        OddRig{"animations listed out of name order",
               R"({"walk": {"duration": 2}, "idle": {"duration": 1}, "hop": {}})"},
        OddRig{"bones and slots listed out of name order",
               R"({"a": {"bones": {"root": {"rotate": [{"time": 0, "value": 1}]},
                   "arm": {"scale": [{"time": 1}], "translate": [{"time": 2, "x": 3}]}},
                   "slots": {"s": {"color": [{"time": 0, "color": "#ff000080"}]}}}})"},
        OddRig{"an animation named twice", R"({"a": {"duration": 1}, "a": {"duration": 2}})"},
        OddRig{"a bone named twice in one animation",
               R"({"a": {"bones": {"root": {"rotate": [{"time": 0, "value": 1}]},
                   "root": {"rotate": [{"time": 0, "value": 2}]}}}})"},
        OddRig{"a key field given twice",
               R"({"a": {"bones": {"root": {"rotate": [{"time": 0, "value": 1, "value": 2}]}}}})"},
        OddRig{"nulls as absent fields",
               R"({"a": {"duration": null, "slots": null, "bones": {"root": {"rotate":
                   [{"time": 0.5, "value": 1, "curve": null}]}}}})"},
        OddRig{"null and named attachments, stepped and smooth curves",
               R"({"a": {"slots": {"s": {"attachment": [{"time": 0, "name": null},
                   {"time": 0.25, "name": "sword", "curve": "stepped"}]}},
                   "bones": {"arm": {"rotate": [{"time": 0, "value": -4, "curve": "smooth"},
                   {"time": 0.25, "value": 18446744073709551615}]}}}})"},
        OddRig{"events out of order, some at one time",
               R"({"a": {"events": [{"time": 0.5, "name": "b"}, {"time": 0.2, "name": "a"},
                   {"time": 0.5, "name": "c"}], "bones": {"root": {"rotate":
                   [{"time": 0, "value": 1}]}}}})"},
        OddRig{"animations given twice", R"({"a": {"duration": 1}}, "animations": {"b": {}})"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// Of broken animations the error names the one that reading them one by one meets first.
TEST_F(RigDataTest, ManyAnimationsReadAsOneAfterTheOther) {
    // Animation i lasts i seconds; the broken ones move a bone that is not there.
    auto rigWith = [](std::set<int> broken) {
        // The second key sits at i seconds and no duration is written, so the length comes from
        // that last key. For i = 0 both keys stand at 0, so equal times must be accepted; only a
        // step backwards is out of order.
        std::ostringstream json;
        json << R"({"bones": [{"name": "root"}], "animations": {)";
        for (int i = 0; i < 100; ++i) {
            // Counting from 100 gives names a100 to a199, all three digits long, so name order
            // equals number order; a9 would sort after a10. The first entry gets no comma, since
            // JSON forbids a stray one.
            json << (i ? "," : "") << "\"a" << 100 + i << R"(": {"bones": {")"
                 << (broken.contains(i) ? "hip" : "root")
                 << R"(": {"rotate": [{"time": 0, "value": 1}, {"time": )" << i
                 << R"(, "value": 2}]}}})";
        }
        json << "}}";
        return json.str();
    };
    // The text is a temporary that lasts to the end of this statement, so the rig may not keep
    // views into it.
    auto rig = RigData::Parse(std::string_view(rigWith({})), "rigs/many.json");
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(rig->animations.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(rig->animations[i].name.substr(1), std::to_string(100 + i));
        EXPECT_FLOAT_EQ(rig->animations[i].duration, static_cast<float>(i));
    }
    // With 10 and 70 broken the error names a110; with 70 and 90 it names a170. Animation 70 is
    // the later fault in one pair and the earlier in the other, so the choice has to follow the
    // order.
    for (auto [broken, named] : {std::pair{std::set{10, 70}, "animations.a110"},
                                 std::pair{std::set{70, 90}, "animations.a170"}}) {
        LogCapture log;
        EXPECT_EQ(RigData::Parse(std::string_view(rigWith(broken)), "rigs/many.json"), nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(named), std::string::npos) << log.errors[0];
    }
}

TEST_F(RigDataTest, MissingFileGivesNoneAndIsAskedForOnlyOnce) {
    LogCapture log;
    EXPECT_EQ(RigData::Load("rigs/nobody"), nullptr);
    EXPECT_EQ(RigData::Load("rigs/nobody"), nullptr);
    // The second call must answer from the remembered miss; another attempt at the file would log
    // a second error.
    EXPECT_EQ(log.errors.size(), 1u);
}

// Read ahead on another thread, a rig arrives as if loaded here: one copy, one error if any.
TEST_F(RigDataTest, PreloadedRigsAreTheOnesLoaded) {
    LogCapture log;
    RigData::Preload("rigs/tester");
    RigData::Preload("rigs/nobody");
    RigData::Preload("rigs/tester");  // already on its way
    auto rig = RigData::Load("rigs/tester");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->bones.size(), 4u);
    EXPECT_EQ(RigData::Load("rigs/tester"), rig);
    RigData::Preload("rigs/tester");  // loaded: nothing to do
    EXPECT_EQ(RigData::Load("rigs/tester"), rig);
    EXPECT_EQ(RigData::Load("rigs/nobody"), nullptr);
    // The missing rig was asked for twice, by Preload and by Load, yet the failure is logged once.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(RigDataTest, UnknownPaletteNameWarnsOnceAndPaintsWhite) {
    LogCapture log;
    auto rig = RigData::Parse(std::string_view(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
        "skins": {"default": {"attachments": {"s": {"a": {"shapes": [
            {"type": "circle", "x": 0, "y": 0, "r": 1, "fill": "$skin"},
            {"type": "circle", "x": 0, "y": 0, "r": 2, "fill": "$skin"}]}}}}}})"),
                              "rigs/typo.json");
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(log.errors.empty());
    // Two shapes use the unknown name, but the warning is given for the name and not for each use.
    EXPECT_EQ(log.warnings.size(), 1u);
    // The second circle is checked because it gets no warning of its own and must still turn
    // white. Slot 0 is "s", the only slot.
    EXPECT_EQ(rig->skins[0].Find(0, "a")->shapes[1].fill, engine::Color::White());
}

}  // namespace
