#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"

namespace engine {
namespace {

struct LayoutInput {
    std::string text;
    float pixelSize = 24;
    bool bold = false;
    float wrapWidth = 0;
};

struct KeptLayoutCase {
    const char* differs;
    LayoutInput a, b;
};

bool Same(const TextLayout& x, const TextLayout& y) {
    return x.metrics.width == y.metrics.width && x.metrics.height == y.metrics.height &&
           x.metrics.lineHeight == y.metrics.lineHeight && x.lines == y.lines;
}

TextLayout LayOut(const LayoutInput& in) {
    return Fonts::Layout(in.text, in.pixelSize, in.bold, in.wrapWidth);
}

// Each pair lays out differently, so a kept layout handed out for the wrong input shows up as
// the two coming out the same, whichever is laid out first.
TEST(FontsLayout, AKeptLayoutServesOnlyTheSameTextSizeWeightAndWidth) {
    const std::string fox = "the quick brown fox jumps";
    const KeptLayoutCase cases[] = {
        {"text", {"Velkarn"}, {"Velkarn!"}},
        {"pixel size", {"Velkarn", 24}, {"Velkarn", 30}},
        {"bold", {"Velkarn", 24, false}, {"Velkarn", 24, true}},
        {"wrapped or not", {fox, 24, false, 0}, {fox, 24, false, 120}},
        {"wrap width", {fox, 24, false, 120}, {fox, 24, false, 200}},
        {"a line break", {"ab cd"}, {"ab\ncd"}},
    };
    for (const auto& c : cases) {
        for (bool aFirst : {true, false}) {
            const TextLayout first = LayOut(aFirst ? c.a : c.b);
            const TextLayout second = LayOut(aFirst ? c.b : c.a);
            EXPECT_FALSE(Same(first, second)) << c.differs << (aFirst ? "" : ", other way round");
        }
    }

    // Sizes that round to the same pixel size, and widths that never wrap, are the same layout.
    const TextLayout kept = LayOut({fox, 24.2f, false, 0});
    const std::size_t count = Fonts::cachedLayouts();
    EXPECT_TRUE(Same(LayOut({fox, 23.8f, false, -5}), kept));
    EXPECT_EQ(Fonts::cachedLayouts(), count);
}

TEST(FontsLayout, TheKeptLayoutsStayWithinTheirBudget) {
    Fonts::SetLayoutCacheLimit(3);
    for (int i = 0; i < 10; ++i) Fonts::Measure("score " + std::to_string(i), 24, false);
    EXPECT_EQ(Fonts::cachedLayouts(), 3u);
    Fonts::SetLayoutCacheLimit(2048);
}

TEST(FontsLayout, TextsNotDrawnForTenSecondsOfFramesAreForgotten) {
    // A clock ticking down leaves one stale text a second behind it.
    for (int second = 0; second < 5; ++second) {
        Fonts::RenderLine("00:09:5" + std::to_string(second), 24, false);
    }
    ASSERT_NE(Fonts::RenderLine("PLAY", 24, true), nullptr);
    for (int frame = 0; frame < 601; ++frame) {
        Fonts::RenderLine("PLAY", 24, true);
        Fonts::Measure("PLAY", 24, true);
        Fonts::EndFrame();
    }
    EXPECT_EQ(Fonts::cachedLines(), 1u) << "only the label drawn every frame";
    EXPECT_EQ(Fonts::cachedLayouts(), 1u);
}

TEST(FontsLayout, FontsOfSizesNoLongerUsedAreClosedAndOpenAgainTheSame) {
    // What each weight draws first, before any font was closed.
    struct Drawn {
        bool bold;
        TextMetrics metrics;
        std::vector<std::uint8_t> coverage;
    };
    std::vector<Drawn> first;
    for (bool bold : {false, true}) {
        const AlphaMask* line = Fonts::RenderLine("Velkarn 200", 30, bold);
        ASSERT_NE(line, nullptr);
        first.push_back({bold, Fonts::Measure("Velkarn 200", 30, bold), line->coverage()});
    }

    // A count that pops through forty sizes, with texts forgotten as they go.
    Fonts::SetCacheLimit(1);
    Fonts::SetLayoutCacheLimit(1);
    for (int size = 31; size < 71; ++size) {
        Fonts::RenderLine("200", size, true);
        Fonts::Measure("200", size, true);
    }
    EXPECT_LE(Fonts::openFonts(), 8u);

    for (const Drawn& d : first) {
        const TextMetrics again = Fonts::Measure("Velkarn 200", 30, d.bold);
        EXPECT_EQ(again.width, d.metrics.width) << "bold " << d.bold;
        EXPECT_EQ(again.height, d.metrics.height) << "bold " << d.bold;
        const AlphaMask* line = Fonts::RenderLine("Velkarn 200", 30, d.bold);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->coverage(), d.coverage) << "bold " << d.bold;
    }
    Fonts::SetCacheLimit(512);
    Fonts::SetLayoutCacheLimit(2048);

    // Two seconds of frames without a text to lay out or draw close them all.
    for (int frame = 0; frame < 121; ++frame) Fonts::EndFrame();
    EXPECT_EQ(Fonts::openFonts(), 0u);
}

}  // namespace
}  // namespace engine
