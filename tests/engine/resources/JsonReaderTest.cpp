/*
 * Pins down how JsonReader checks the fields of a record and how its errors name the place at
 * fault. A failed check throws JsonError, which ErrorOf turns into text, and the tests look for
 * the expected words within it, so the wording around them may change. Other cases cover defaults,
 * the limits of whole numbers and the path ParseJson gives when the text itself is broken.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/resources/JsonReader.h"

namespace engine {
namespace {

using nlohmann::json;

// Empty when nothing is thrown; the search for a non-empty message then fails, so a missing error
// is caught too.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const JsonError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonReaderTest, FieldsOutOfShapeNameTheirPath) {
    // price is 2^64 - 1, which a cast to a signed 64-bit integer would turn into -1, inside the
    // -48 to 48 asked for below. x fits a double, but a float ends near 3.4e38.
    const json record = json::parse(R"({"name": "Knight", "tag": "", "price": 18446744073709551615,
        "ads": -3, "gain": 5.5, "x": 1e300, "size": 2.5, "flag": 1, "items": {}, "hat": null})");
    struct Case {
        const char* label;
        std::function<void(JsonReader&)> read;
        const char* message;
    } cases[] = {
        // A value past the signed range must not wrap round into the allowed one.
        {"huge unsigned", [](JsonReader& r) { r.Integer("price", 0, -48, 48); },
         "[3] (\"Knight\").price must be between -48 and 48"},
        {"below the range", [](JsonReader& r) { r.Integer("ads", 0, 0, 10); },
         "ads must be between 0 and 10"},
        {"negative for an unsigned type", [](JsonReader& r) { r.Integer<std::uint64_t>("ads", 0); },
         "ads must be between 0 and 18446744073709551615"},
        {"not whole", [](JsonReader& r) { r.RequiredInteger("size"); },
         "size must be a whole number"},
        {"number range", [](JsonReader& r) { r.Number("gain", 1.0, 0.0, 4.0); },
         "gain must be between 0 and 4"},
        {"too large for a float", [](JsonReader& r) { r.Float("x", 0); },
         "x is too large a number"},
        {"bool", [](JsonReader& r) { r.Bool("flag", false); }, "flag must be true or false"},
        {"missing", [](JsonReader& r) { r.RequiredNumber("speed"); }, "speed is missing"},
        {"null is absent", [](JsonReader& r) { r.RequiredText("hat"); }, "hat is missing"},
        {"empty text", [](JsonReader& r) { r.RequiredText("tag"); },
         "tag must be a non-empty text"},
        {"list", [](JsonReader& r) { r.List("items"); }, "items must be a list"},
        {"unknown field",
         [](JsonReader& r) {
             for (const char* key : {"name", "tag", "price", "ads", "gain", "x", "size", "items"})
                 r.Find(key);
             // flag and hat are the fields not asked for; hat is null, and flag is the one the
             // error must name.
             r.Finish();
         },
         "flag is not a known field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string error = ErrorOf([&] {
            JsonReader r(record, "[3]");
            // Label adds the name to the record's place, turning [3] into [3] ("Knight") in later
            // messages.
            r.Label(r.RequiredText("name"));
            c.read(r);
        });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(JsonReaderTest, AbsentAndNullFieldsTakeTheirDefaults) {
    const json record = json::parse(R"({"hat": null, "price": 12})");
    JsonReader r(record, "");
    EXPECT_EQ(r.Integer("price", 0, -1, 100), 12);
    EXPECT_EQ(r.String("hat", "none"), "none");
    EXPECT_EQ(r.Number("gain", 1.5), 1.5);
    // Has tells whether the key is there at all, so it is true even for the null that String
    // replaced by its default.
    EXPECT_TRUE(r.Has("hat"));
    EXPECT_NO_THROW(r.Finish());
}

TEST(JsonReaderTest, WholeNumbersReachBothEndsOfTheirType) {
    const json record =
        json::parse(R"({"big": 18446744073709551615, "low": -9223372036854775808, "byte": 255})");
    JsonReader r(record, "");
    EXPECT_EQ(r.Integer<std::uint64_t>("big", 0), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(r.RequiredInteger<std::int64_t>("low"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(r.Integer<std::uint8_t>("byte", 0), 255);
}

TEST(JsonReaderTest, ParseErrorsNameTheFieldWhereReadingStopped) {
    // 1e400 is past a double's limit of about 1.8e308. In the second text the list breaks off
    // after two items, so reading stopped at index 2. An empty text has no field to name, so the
    // message speaks of the file.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"voices": [1, {"gain": 1e400}]})",
         "voices[1].gain is not valid JSON (number overflow"},
        {R"({"a": {"b": [1, 2,)", "a.b[2] is not valid JSON (parse error at line 1"},
        {"", "the file is not valid JSON"},
    };
    for (const auto& [text, message] : cases) {
        const std::string error = ErrorOf([&] { ParseJson(text); });
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
    }
}

}  // namespace
}  // namespace engine
