#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine::test {
namespace {

constexpr Color kBase = Color::White();
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

RichTextRun R(std::string text, Color color = kBase, bool bold = false, float size = 28) {
    return {std::move(text), {color, size, bold}};
}

struct ParseCase {
    const char* markup;
    std::vector<RichTextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, ShowsTheRunsOfTheMarkup) {
    EXPECT_EQ(RichText::Parse(GetParam().markup), GetParam().runs) << GetParam().markup;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"", {}}, ParseCase{"plain", {R("plain")}},
        ParseCase{"a<color=#FF0000>red</color>b", {R("a"), R("red", kRed), R("b")}},
        ParseCase{"<color=#ff0000>lower case hex</color>", {R("lower case hex", kRed)}},
        ParseCase{"<color=#FF000080>x</color>", {R("x", {1, 0, 0, 128 / 255.0f})}},
        ParseCase{"<b>bold</b> not", {R("bold", kBase, true), R(" not")}},
        ParseCase{"<size=40>big</size>", {R("big", kBase, false, 40)}},
        ParseCase{"<size=12.5>x</size>", {R("x", kBase, false, 12.5f)}},
        // Nesting: a closing tag ends the latest open tag of its kind.
        ParseCase{"<color=#FF0000>r<color=#00FF00>g</color>r</color>",
                  {R("r", kRed), R("g", kGreen), R("r", kRed)}},
        ParseCase{"<b><color=#FF0000>x</b>y</color>", {R("x", kRed, true), R("y", kRed)}},
        // Unclosed tags run to the end; tags that change nothing leave no empty run.
        ParseCase{"<b>open", {R("open", kBase, true)}}, ParseCase{"<b></b>x", {R("x")}},
        // Unknown, malformed or unmatched tags are text.
        ParseCase{"<i>x</i>", {R("<i>x</i>")}}, ParseCase{"<B>x", {R("<B>x")}},
        ParseCase{"</b>x", {R("</b>x")}}, ParseCase{"a<color=#ff0000", {R("a<color=#ff0000")}},
        ParseCase{"<color=red>x", {R("<color=red>x")}},
        ParseCase{"<color=ff0000>x", {R("<color=ff0000>x")}},
        ParseCase{"<color=#12345>x", {R("<color=#12345>x")}},
        ParseCase{"<size=0>x", {R("<size=0>x")}}, ParseCase{"<size=-3>x", {R("<size=-3>x")}},
        ParseCase{"<size=1e3>x", {R("<size=1e3>x")}},
        ParseCase{"<size=9999>x", {R("<size=9999>x")}}, ParseCase{"< b>x", {R("< b>x")}},
        ParseCase{"<<b>x", {R("<"), R("x", kBase, true)}}, ParseCase{"2 < 3 > 1", {R("2 < 3 > 1")}},
        // Entities: only these two; any other & is itself.
        ParseCase{"&lt;b&gt; &amp; &amp;lt; &", {R("<b&gt; & &lt; &")}}));

TEST(RichTextParse, TheBaseStyleAppliesOutsideTags) {
    const RichStyle base{kGreen, 20, true};
    const auto runs = RichText::Parse("a</b><size=30>b", base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (RichTextRun{"a</b>", base}));
    EXPECT_EQ(runs[1], (RichTextRun{"b", {kGreen, 30, true}}));
}

// Whatever a player types is shown exactly as typed once escaped.
TEST(RichTextEscape, EscapedTextShowsAsTyped) {
    const char* typed[] = {
        "<b>Bob</b>",
        "a<color=#ff0000>",
        "</color></b></size>",
        "&lt;",
        "&amp;lt;",
        "<<>>",
        "Łódź 🦊 <size=99>",
        "&",
        "<",
        "plain name",
        "",
        "a&b<c>d",
        "<b>שלום</b> سلام",
    };
    for (const char* text : typed) {
        const std::string markup = RichText::Escape(text);
        EXPECT_EQ(RichText::PlainText(markup), text) << markup;
        const auto runs = RichText::Parse(markup);
        EXPECT_LE(runs.size(), 1u) << "escaped text changed style: " << text;
        // A name is drawn as one piece, so a right-to-left name is put in reading order whole,
        // its words included, not word by word.
        const auto lines = RichText::Layout(runs, 0, [](std::string_view s, float size, bool) {
            return TextMetrics{static_cast<float>(s.size()), size, size};
        });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_LE(lines[0].pieces.size(), 1u) << "name split into pieces: " << text;
    }
    // Escaped text keeps the style around it.
    const auto runs =
        RichText::Parse("<color=#FF0000>" + RichText::Escape("<b>x</color>") + "</color>");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], R("<b>x</color>", kRed));
}

TEST(RichTextLayout, WrapsAtSpacesAcrossStylesAndKeepsNewlines) {
    // Ten units per character, twenty per line: a fixed-width measure keeps the sums exact.
    const RichText::Measure measure = [](std::string_view s, float size, bool) {
        return TextMetrics{10.0f * static_cast<float>(s.size()), size, size};
    };
    const auto lines =
        RichText::Layout(RichText::Parse("aaa <b>bb</b> cc\n<size=40>d</size>"), 75, measure);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].text, "aaa ");
    EXPECT_EQ(lines[0].pieces[1].text, "bb");
    EXPECT_FLOAT_EQ(lines[0].pieces[1].x, 40);
    EXPECT_FLOAT_EQ(lines[0].width, 60);
    ASSERT_EQ(lines[1].pieces.size(), 1u);
    EXPECT_EQ(lines[1].pieces[0].text, "cc") << "a wrapped line starts without the space";
    EXPECT_FLOAT_EQ(lines[1].height, 28);
    EXPECT_FLOAT_EQ(lines[2].height, 40) << "the tallest piece sets the line height";

    // Without a width nothing wraps, and a word wider than the box keeps its own line.
    EXPECT_EQ(RichText::Layout(RichText::Parse("aaa bb cc"), 0, measure).size(), 1u);
    EXPECT_EQ(RichText::Layout(RichText::Parse("aaaaaaaaaa b"), 75, measure).size(), 2u);
}

}  // namespace
}  // namespace engine::test
