/*
 * Turns markup into styled text on screen in three steps. A parser walks the markup once and
 * yields runs, each a stretch of text in one style. A tokenizer and a line builder then turn the
 * runs into lines of positioned pieces, and the drawing code scales, aligns and paints them.
 * Tokens only point into the runs, so the runs must outlive them. Layout takes its text measuring
 * as a function and so needs no painter.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kMaxTagSize = 400.0f;

enum class TagKind { OpenColor, CloseColor, OpenBold, CloseBold, OpenSize, CloseSize };

struct Tag {
    TagKind kind;
    Color color{};
    float size = 0;
};

std::optional<float> ReadSize(std::string_view digits) {
    // Plain decimal only: no sign, no exponent, no spaces.
    if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string_view::npos) {
        return std::nullopt;
    }
    float value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it can't use, so "1.2.3" reads as 1.2 with text left
    // over; the end check refuses it.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (!(value > 0.0f && value <= kMaxTagSize)) return std::nullopt;
    return value;
}

std::optional<Tag> ReadTag(std::string_view body) {
    if (body == "b") return Tag{TagKind::OpenBold};
    if (body == "/b") return Tag{TagKind::CloseBold};
    if (body == "/color") return Tag{TagKind::CloseColor};
    if (body == "/size") return Tag{TagKind::CloseSize};
    if (body.starts_with("color=#")) {
        // Skips the six characters of "color=", so FromHex receives the text with its '#'.
        if (auto color = Color::FromHex(body.substr(6))) return Tag{TagKind::OpenColor, *color};
        return std::nullopt;
    }
    if (body.starts_with("size=")) {
        if (auto size = ReadSize(body.substr(5))) return Tag{TagKind::OpenSize, {}, *size};
    }
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(const RichStyle& base) : base_(base) {}

    std::vector<RichTextRun> Run(std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            // Decoded characters go straight to pending_ and are not scanned again: "&lt;b>" shows
            // "<b>" without opening bold, and "&amp;lt;" shows "&lt;".
            if (s.compare(i, 4, "&lt;") == 0) {
                pending_ += '<';
                i += 4;
            } else if (s.compare(i, 5, "&amp;") == 0) {
                pending_ += '&';
                i += 5;
            } else if (s[i] == '<' && TryTag(s, i)) {
                // i moved past the tag
            } else {
                // A refused '<' is taken alone and scanning resumes right after it, so in "<<b>"
                // the first '<' is text and "<b>" still opens bold.
                pending_ += s[i++];
            }
        }
        Flush();
        return std::move(runs_);
    }

private:
    // Moves i past the tag only on success; on false neither i nor the parser's state has changed,
    // so the caller can treat '<' as text.
    bool TryTag(std::string_view s, std::size_t& i) {
        const std::size_t close = s.find('>', i + 1);
        if (close == std::string_view::npos) return false;
        const auto tag = ReadTag(s.substr(i + 1, close - i - 1));
        if (!tag || !Closes(*tag)) return false;
        // The pending text was written before this tag, so it must become a run before Apply
        // changes the style.
        Flush();
        Apply(*tag);
        i = close + 1;
        return true;
    }

    // A closing tag with nothing of its kind open is shown as text.
    bool Closes(const Tag& tag) const {
        switch (tag.kind) {
            case TagKind::CloseColor:
                return !colors_.empty();
            case TagKind::CloseBold:
                return bold_ > 0;
            case TagKind::CloseSize:
                return !sizes_.empty();
            default:
                return true;
        }
    }

    // Relies on Closes() having accepted the tag: pop_back on an empty stack would be undefined.
    void Apply(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::OpenColor:
                colors_.push_back(tag.color);
                break;
            case TagKind::CloseColor:
                colors_.pop_back();
                break;
            case TagKind::OpenBold:
                // A count, not a flag, so that in "<b><b>x</b>y</b>" the y is still bold.
                ++bold_;
                break;
            case TagKind::CloseBold:
                --bold_;
                break;
            case TagKind::OpenSize:
                sizes_.push_back(tag.size);
                break;
            case TagKind::CloseSize:
                sizes_.pop_back();
                break;
        }
    }

    // Colour, size and bold are tracked separately, so tags may overlap: in
    // "<b><size=40>x</b>y</size>" the y is size 40 and no longer bold. A bold base stays bold
    // whatever the tags say.
    RichStyle Current() const {
        RichStyle style = base_;
        if (!colors_.empty()) style.color = colors_.back();
        if (!sizes_.empty()) style.size = sizes_.back();
        style.bold = base_.bold || bold_ > 0;
        return style;
    }

    void Flush() {
        if (pending_.empty()) return;
        const RichStyle style = Current();
        // Tags that cancel out leave no seam: "a<b></b>b" gives one run "ab", because nothing is
        // pending at "</b>" and the style is the base again at the end.
        if (!runs_.empty() && runs_.back().style == style) {
            runs_.back().text += pending_;
        } else {
            runs_.push_back({std::move(pending_), style});
        }
        // A moved-from string has unspecified contents, so it is cleared before more text is
        // added.
        pending_.clear();
    }

    RichStyle base_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
    std::string pending_;
    std::vector<RichTextRun> runs_;
};

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view markup, const RichStyle& base) {
    return Parser(base).Run(markup);
}

std::string RichText::PlainText(std::string_view markup) {
    std::string out;
    for (const auto& run : Parse(markup)) out += run.text;
    return out;
}

// '&' is escaped as well as '<', or a typed "&lt;" would come back as "<". '>' can stay, since it
// only matters after a raw '<'.
std::string RichText::Escape(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Both text and style point into the run the token was cut from.
struct Token {
    std::string_view text;
    const RichStyle* style;
    enum Kind { Word, Space, Newline } kind;
};

// Splits each run into stretches of spaces, stretches of other characters, and single newlines:
// "ab  c" gives Word, Space, Word. Only ' ' counts as space, so a tab is part of a word.
std::vector<Token> Tokenize(const std::vector<RichTextRun>& runs) {
    std::vector<Token> tokens;
    for (const auto& run : runs) {
        const std::string_view s = run.text;
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] == '\n') {
                tokens.push_back({s.substr(i, 1), &run.style, Token::Newline});
                ++i;
                continue;
            }
            const bool space = s[i] == ' ';
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            tokens.push_back({s.substr(i, j - i), &run.style, space ? Token::Space : Token::Word});
            i = j;
        }
    }
    return tokens;
}

class LineBuilder {
public:
    LineBuilder(float wrapWidth, const RichText::Measure& measure, float baseLineHeight)
        : wrapWidth_(wrapWidth), measure_(measure), baseLineHeight_(baseLineHeight) {
        // There is always a current line, so lines_.back() is valid and empty input still yields
        // one line.
        lines_.emplace_back();
    }

    void Add(const Token& token) {
        if (token.kind == Token::Newline) {
            Break(false);
            return;
        }
        if (token.kind == Token::Space && wrappedStart_ && lines_.back().pieces.empty()) return;
        const TextMetrics m = measure_(token.text, token.style->size, token.style->bold);
        Line& line = lines_.back();
        // With a wrap width of 100, a line of 70 and a word of 40, the word moves down; a sum of
        // exactly 100 stays. Without HasWord, a word wider than the box would leave an empty line
        // above it.
        if (token.kind == Token::Word && wrapWidth_ > 0 && HasWord(line) &&
            line.width + m.width > wrapWidth_) {
            Break(true);
        }
        // Break may have reallocated lines_, leaving `line` dangling, so Append fetches the
        // current line itself.
        Append(token, m);
    }

    std::vector<RichText::Line> Finish() {
        Close(lines_.back());
        return std::move(lines_);
    }

private:
    using Line = RichText::Line;

    static bool HasWord(const Line& line) {
        return std::any_of(line.pieces.begin(), line.pieces.end(), [](auto& p) {
            return p.text.find_first_not_of(' ') != std::string::npos;
        });
    }

    void Append(const Token& token, const TextMetrics& m) {
        Line& line = lines_.back();
        auto& pieces = line.pieces;
        if (!pieces.empty() && pieces.back().style == *token.style) {
            // One piece per style keeps the glyphs of a word run together when drawn.
            pieces.back().text += token.text;
            // Joined text need not be as wide as its parts added up, so the whole piece is
            // measured again and the line grows by the difference: from 30 to 52 adds 22.
            const float merged =
                measure_(pieces.back().text, token.style->size, token.style->bold).width;
            line.width += merged - pieces.back().width;
            pieces.back().width = merged;
        } else {
            pieces.push_back({std::string(token.text), *token.style, line.width, m.width});
            line.width += m.width;
        }
        line.height = std::max(line.height, m.lineHeight);
    }

    // A wrapped line drops the spaces it ended with.
    void Close(Line& line) {
        auto& pieces = line.pieces;
        // With wrapping on, this also trims lines ended by '\n' and the last line. Without it,
        // trailing spaces stay and count in the width used for alignment.
        if (wrapWidth_ > 0) {
            while (!pieces.empty()) {
                auto& last = pieces.back();
                const auto end = last.text.find_last_not_of(' ');
                // A piece of nothing but spaces goes entirely, and the loop looks at the one
                // before it, since trailing spaces can span several styles.
                if (end == std::string::npos) {
                    line.width -= last.width;
                    pieces.pop_back();
                    continue;
                }
                if (end + 1 < last.text.size()) {
                    last.text.resize(end + 1);
                    const float w = measure_(last.text, last.style.size, last.style.bold).width;
                    line.width -= last.width - w;
                    last.width = w;
                }
                break;
            }
        }
        // A line that received no text has no height yet; the base height keeps blank lines from
        // collapsing.
        if (line.height <= 0) line.height = baseLineHeight_;
    }

    void Break(bool wrapped) {
        Close(lines_.back());
        lines_.emplace_back();
        wrappedStart_ = wrapped;
    }

    float wrapWidth_;
    // Held by reference, so the function must outlive the builder.
    const RichText::Measure& measure_;
    float baseLineHeight_;
    std::vector<Line> lines_;
    bool wrappedStart_ = false;
};

}  // namespace

std::vector<RichText::Line> RichText::Layout(const std::vector<RichTextRun>& runs, float wrapWidth,
                                             const Measure& measure) {
    // Blank lines take their height from the first run's size, even where a tag set that size.
    const float baseSize = runs.empty() ? 0.0f : runs.front().style.size;
    LineBuilder builder(wrapWidth, measure, measure("", baseSize, false).lineHeight);
    for (const Token& token : Tokenize(runs)) builder.Add(token);
    return builder.Finish();
}

// Covers the fields DrawGraphic reads; a new field that changes the drawing belongs here too.
bool RichText::AddLookInputs(LookKey& key) const {
    key.AddText(text);
    AddTextStyle(key, {fontSize, bold, color, alignment, verticalAlignment, wrap});
    return true;
}

void RichText::DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) {
    const auto* rt = rectTransform();
    if (!rt || text.empty()) return;
    const Rect box = TransformedBounds(localToSpace, rt->rect());
    const float scale = UniformScaleOf(localToSpace);
    auto runs = Parse(text, {color, fontSize, bold});
    // Scaling after parsing covers tag sizes and the base size alike: at scale 2, <size=40> is
    // drawn at 80.
    for (auto& run : runs) run.style.size *= scale;
    const auto lines = Layout(
        runs, wrap ? box.w : 0.0f,
        [&](std::string_view s, float size, bool b) { return painter.MeasureText(s, size, b); });

    float total = 0;
    for (const auto& line : lines) total += line.height;
    float top = 0;  // from the box's visual top
    // Text taller than the box gives a negative top and sticks out equally at both ends: height
    // 100 and total 140 give -20.
    if (verticalAlignment == VAlign::Middle) top = (box.h - total) * 0.5f;
    if (verticalAlignment == VAlign::Bottom) top = box.h - total;
    const bool yDown = painter.space() == Space::Screen;
    painter.SetTransform({});
    for (const auto& line : lines) {
        float left = box.x;
        if (alignment == HAlign::Center) left = box.center().x - line.width * 0.5f;
        if (alignment == HAlign::Right) left = box.xMax() - line.width;
        // Pieces of different sizes share the line's bottom edge.
        const float bottom = top + line.height;
        // For a box with y 10 and height 100, a bottom of 30 gives 40 when y points down and 80
        // when it points up.
        const float y = yDown ? box.y + bottom : box.yMax() - bottom;
        for (const auto& piece : line.pieces) {
            TextStyle style;
            style.size = piece.style.size;
            style.bold = piece.style.bold;
            style.color = Multiply(piece.style.color, tint);
            // `left` and `y` already include the label's alignment, so each piece is placed by its
            // own bottom left corner.
            style.align = HAlign::Left;
            style.verticalAlign = VAlign::Bottom;
            painter.DrawText(piece.text, style, Vec2{left + piece.x, y});
        }
        top = bottom;
    }
}

}  // namespace engine
