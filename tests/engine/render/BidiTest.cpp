#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bidi.h"
#include "engine/render/Fonts.h"

namespace engine {
namespace {

struct OrderCase {
    const char* typed;
    const char* drawn;
};

TEST(VisualOrder, ReordersRightToLeftRunsAndLeavesTheRestAsTyped) {
    const OrderCase cases[] = {
        {"", ""},
        {"Velkarn 2", "Velkarn 2"},
        {"Côte d’Ivoire", "Côte d’Ivoire"},
        {"\xff\xfe bad", "\xff\xfe bad"},  // not UTF-8, but nothing to turn round
        {"שלום", "םולש"},                  // a right-to-left word reads from the right
        {"Bex שלום Ali", "Bex םולש Ali"},  // a Hebrew word inside a left-to-right line
        {"Bex שלום 12", "Bex 12 םולש"},    // a number after it belongs to its run
        {"שלום 12", "12 םולש"},            // right-to-left line: its number stays 1-2
        {"שלום Bex!", "!Bex םולש"},        // the Latin word keeps its own order
        {"(שלום)", "(םולש)"},              // brackets mirror so they still enclose
        {"<b>שלום</b>", "<b>םולש</b>"},    // markup typed in a name is only letters
        {"سلام", "\uFEE1\uFEFC\uFEB3"},    // Arabic joins: lone meem, lam-alef, initial seen
    };
    for (const auto& c : cases) EXPECT_EQ(VisualOrder(c.typed), c.drawn) << c.typed;
}

// Widths of the runs of inked columns in a rendered line, left to right: one per glyph when the
// glyphs do not touch.
std::vector<int> GlyphWidths(const AlphaMask& mask) {
    std::vector<int> widths;
    bool inGlyph = false;
    for (int x = 0; x < mask.width(); ++x) {
        bool inked = false;
        for (int y = 0; y < mask.height() && !inked; ++y) inked = mask.row(y)[x] != 0;
        if (inked && !inGlyph) widths.push_back(0);
        if (inked) ++widths.back();
        inGlyph = inked;
    }
    return widths;
}

TEST(VisualOrder, TheFirstLetterOfAHebrewWordIsDrawnOnTheRight) {
    // Shin, which is wide, typed before vav, which is a single stroke.
    const AlphaMask* line = Fonts::RenderLine("שו", 48, false);
    ASSERT_NE(line, nullptr);
    auto widths = GlyphWidths(*line);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths.back(), 2 * widths.front());
}

TEST(VisualOrder, MeasuringMatchesWhatIsDrawn) {
    for (const char* text : {"سلام عليكم", "Bex שלום 12"}) {
        const AlphaMask* line = Fonts::RenderLine(text, 24, false);
        ASSERT_NE(line, nullptr);
        EXPECT_FLOAT_EQ(Fonts::Measure(text, 24, false).width, static_cast<float>(line->width()))
            << text;
    }
}

}  // namespace
}  // namespace engine
