/*
 * Checks that a window's size and fullscreen flag survive a save and a load, and that a first
 * start or a damaged file yields no placement. Each case works on window.json in a temporary
 * folder of its own, so what one case writes cannot reach another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/WindowPlacement.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(WindowPlacementTest, TheWindowComesBackAsItWasLeft) {
    velkarn::test::TempDir dir;
    const auto file = dir.path() / "window.json";
    EXPECT_FALSE(WindowPlacement::Load(file));  // first start: nothing saved yet
    ASSERT_TRUE((WindowPlacement{1600, 900, true}.Save(file)));
    auto placement = WindowPlacement::Load(file);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->width, 1600);
    EXPECT_EQ(placement->height, 900);
    EXPECT_TRUE(placement->fullscreen);
}

TEST(WindowPlacementTest, ADamagedFileIsIgnoredWithOneWarning) {
    const std::string cases[] = {
        "{\"width\": 1600, \"height\": 9",     // cut short
        "[1600, 900]",                         // not an object
        "{\"width\": 1600, \"height\": 900}",  // no fullscreen switch
        "{\"width\": \"wide\", \"height\": 900, \"fullscreen\": false}",
        "{\"width\": 12, \"height\": 900, \"fullscreen\": false}",  // no window that small
        "{\"width\": 1600, \"height\": 90000, \"fullscreen\": true}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        velkarn::test::TempDir dir;
        const auto file = dir.path() / "window.json";
        // The unnamed stream closes at the end of this statement, so the whole text is written
        // before Load opens the file.
        std::ofstream(file) << text;
        LogCapture log;
        EXPECT_FALSE(WindowPlacement::Load(file));
        // ASSERT rather than EXPECT, because the next line indexes warnings[0], which an empty
        // list does not have.
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find(file.string()), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
