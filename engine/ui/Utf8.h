#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Typed text is stored as UTF-8, but limits, carets and deletions count code points, so that
// "Ł" or an emoji is one character and never gets cut in half.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Reads the code point at `pos` and moves `pos` past it. A broken sequence yields
    // kReplacement and still moves on, so every input makes progress.
    static char32_t DecodeNext(std::string_view text, std::size_t& pos, bool* valid = nullptr);
    static void Append(std::string& out, char32_t codePoint);

    // Code points in valid UTF-8.
    static int Length(std::string_view text);
    // Byte offset of code point `index`, clamped to the end.
    static std::size_t Offset(std::string_view text, int index);
};

}  // namespace engine
