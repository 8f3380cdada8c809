/*
 * Checks that reading a JSON text in parts gives the same value, or the same error words, as
 * parsing it in one go. Each text goes through both parsers and the two outcomes are compared, so
 * no expected result is written down here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>

#include "engine/resources/JsonParts.h"
#include "engine/resources/JsonReader.h"

namespace engine {
namespace {

// What parsing gives: the value, or the error's words.
std::variant<nlohmann::json, std::string> Outcome(auto parse) {
    // A JsonError becomes a string, so two outcomes are equal only if both parsed to equal values
    // or both failed with the same message.
    try {
        return parse();
    } catch (const JsonError& e) {
        return std::string(e.what());
    }
}

void ExpectSameAsWhole(const std::string& text) {
    EXPECT_EQ(Outcome([&] { return ParseJsonInParts(text, "animations"); }),
              Outcome([&] { return ParseJson(text); }));
}

// Big enough to be read in parts, with names and texts that hold what a quick look through the
// text could take for the end of a value.
std::string TrickyRig() {
    std::ostringstream text;
    text << R"({"bones": [{"name": "root"}], "animations": {)";
    // Each of the 400 members carries 200 characters of padding, 80,000 in all, and its key holds
    // an escaped quote and both braces.
    for (int i = 0; i < 400; ++i) {
        text << (i ? ",\n" : "") << R"("a\"}{)" << i << R"(": {"events": [{"name": "]\\\"}", )"
             << R"("time": )" << i * 0.25 << R"(}], "keys": [1, -2.5e3, true, null, [], {}, )"
             << R"("ünï", "\u00e9"], "pad": ")" << std::string(200, 'x') << R"("})";
    }
    text << R"(}, "skins": {"default": {}}})";
    return text.str();
}

TEST(JsonInParts, GivesWhatParsingItWholeGivesForGoodTextAndBroken) {
    std::ifstream file(VELKARN_SOURCE_DIR "/assets/rigs/fighter.json");
    const std::string rig{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GT(rig.size(), 256u * 1024);
    const std::string tricky = TrickyRig();
    struct Case {
        const char* what;
        std::string text;
    };
    // "the bulk twice" drops the final brace and adds a second "animations" member, so the
    // duplicate key must be settled just as the whole parse settles it.
    for (const Case& c : {
             Case{"the game's rig", rig},
             Case{"names and texts with quotes and brackets", tricky},
             Case{"the bulk twice", tricky.substr(0, tricky.size() - 1) + R"(, "animations": {}})"},
             Case{"a broken member", tricky.substr(0, 5000) + "#" + tricky.substr(5000)},
             Case{"cut short", tricky.substr(0, tricky.size() / 2)},
             Case{"more after the end", tricky + "]"},
             Case{"no bulk", R"({"bones": []})"},
         }) {
        SCOPED_TRACE(c.what);
        ExpectSameAsWhole(c.text);
    }
}

}  // namespace
}  // namespace engine
