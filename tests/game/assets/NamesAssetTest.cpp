#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "engine/resources/Resources.h"

namespace {

// The AI's display names are read as the text between commas, exactly as written: a space or a
// line break next to a comma would show in the fighter's name.
TEST(NamesAssetTest, HoldsFortyDistinctNamesWrittenWithoutPadding) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    auto text = engine::Resources::LoadText("names");
    ASSERT_TRUE(text);
    std::set<std::string> names;
    std::stringstream in(*text);
    for (std::string name; std::getline(in, name, ',');) {
        ASSERT_FALSE(name.empty()) << "an empty name after " << names.size() << " names";
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(name.front()))) << name;
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(name.back()))) << name;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
    }
    EXPECT_GE(names.size(), 40u);
}

}  // namespace
