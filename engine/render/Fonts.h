#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Painter.h"

namespace engine {

// DejaVu Sans (regular and bold) through SDL_ttf. Sizes are in pixels. Works without a window.
// Rendered lines are kept, a bounded number of them, by (text, size, bold).
class Fonts {
public:
    static TextMetrics Measure(std::string_view utf8, float pixelSize, bool bold,
                               float wrapWidth = 0);
    // Split at '\n', then (when wrapWidth > 0) at spaces so that each line fits.
    static std::vector<std::string> Lines(std::string_view utf8, float pixelSize, bool bold,
                                          float wrapWidth);
    // The line as typed, drawn in reading order (right-to-left runs reversed). White glyphs on
    // clear, premultiplied; none for an empty line or when no font loads.
    static const Image* RenderLine(std::string_view line, int pixelSize, bool bold);

    static void SetCacheLimit(std::size_t lines);
    static std::size_t cachedLines();
};

}  // namespace engine
