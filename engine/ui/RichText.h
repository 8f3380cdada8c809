#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

struct RichStyle {
    Color color = Color::White();
    float size = 28.0f;
    bool bold = false;
    constexpr bool operator==(const RichStyle&) const = default;
};

struct RichTextRun {
    std::string text;
    RichStyle style;
    bool operator==(const RichTextRun&) const = default;
};

// A label with a small markup: <color=#RRGGBB> (or #RRGGBBAA), <b>, <size=N> and their
// closing tags </color>, </b>, </size>, which end the latest open tag of their kind. A tag
// that is unknown, malformed or closes nothing is shown as the text it is. "&lt;" shows "<" and
// "&amp;" shows "&"; any other "&" is itself.
//
// Text a player typed goes through Escape() before it is put into markup, so that a name like
// "<b>Bob</b>" is shown as typed.
class RichText : public Graphic {
public:
    RichText() { raycastTarget = false; }

    std::string text;  // markup
    float fontSize = 28.0f;
    bool bold = false;
    HAlign alignment = HAlign::Left;
    VAlign verticalAlignment = VAlign::Middle;
    bool wrap = false;

    // Runs in order, each in one style; the base style applies outside every tag. Neighbouring
    // runs always differ in style, and none is empty.
    static std::vector<RichTextRun> Parse(std::string_view markup, const RichStyle& base = {});
    // What the markup shows, without styles.
    static std::string PlainText(std::string_view markup);
    // Markup that shows exactly `plain`.
    static std::string Escape(std::string_view plain);

    struct Piece {
        std::string text;
        RichStyle style;
        float x = 0;  // from the line's left end
        float width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
    };
    using Measure = std::function<TextMetrics(std::string_view text, float size, bool bold)>;
    // Breaks runs into lines at '\n' and, when `wrapWidth` > 0, at spaces to fit it.
    static std::vector<Line> Layout(const std::vector<RichTextRun>& runs, float wrapWidth,
                                    const Measure& measure);

    void DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) override;
    bool AddLookInputs(LookKey& key) const override;
};

}  // namespace engine
