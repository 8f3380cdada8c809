#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/PlayerName.h"
#include "game/foundation/StringDefine.h"

namespace velkarn {
namespace {

// Whatever the save file holds, the name that reaches a label fits its plate and stays one line.
TEST(PlayerNameTest, ASavedNameIsReadBackCutToTheLimitAndOnOneLine) {
    auto repeat = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    const std::string grin = "\xF0\x9F\x98\x80";
    struct Case {
        std::string saved;
        std::string shown;
    } const cases[] = {
        {"", ""},
        {"Bex", "Bex"},
        {repeat("x", 5000), repeat("x", 16)},
        {"abcdefghijklmnopqrs", "abcdefghijklmnop"},
        {"Zo\xC3\xAB\nDrop",
         "Zo\xC3\xAB"
         "Drop"},
        // An emoji is one character: sixteen of them fit, and none is cut in half.
        {repeat(grin, 20), repeat(grin, 16)},
    };
    for (const Case& c : cases) {
        engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
        engine::Prefs::SetString(StringDefine::CurrentCharName, c.saved);
        EXPECT_EQ(SavedPlayerName(), c.shown) << c.saved.substr(0, 40);
    }
}

}  // namespace
}  // namespace velkarn
