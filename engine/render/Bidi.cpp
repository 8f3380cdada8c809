#include "engine/render/Bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string VisualOrder(std::string_view line) {
    // No ASCII letter runs right to left, and most lines the game draws are ASCII.
    if (IsAscii(line)) return std::string(line);

    auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> logical(line.size());
    FriBidiStrIndex count =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(), length, logical.data());
    if (count <= 0) return std::string(line);

    std::vector<FriBidiChar> visual(static_cast<std::size_t>(count));
    FriBidiParType direction = FRIBIDI_PAR_ON;
    FriBidiLevel levelsPlusOne = fribidi_log2vis(logical.data(), count, &direction, visual.data(),
                                                 nullptr, nullptr, nullptr);
    // Everything at level zero is plain left-to-right text: keep its bytes, even ones that are
    // not valid UTF-8, exactly as they came.
    if (levelsPlusOne == 0 || (levelsPlusOne == 1 && !FRIBIDI_IS_RTL(direction)))
        return std::string(line);

    // Joining lam and alef into one letter leaves a filler where the alef was.
    visual.erase(std::remove(visual.begin(), visual.end(), FRIBIDI_CHAR_FILL), visual.end());
    count = static_cast<FriBidiStrIndex>(visual.size());

    // Each code point takes at most four bytes of UTF-8, plus the terminator the library writes.
    std::string out(static_cast<std::size_t>(count) * 4 + 1, '\0');
    FriBidiStrIndex bytes =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), count, out.data());
    out.resize(static_cast<std::size_t>(std::max<FriBidiStrIndex>(bytes, 0)));
    return out;
}

}  // namespace engine
