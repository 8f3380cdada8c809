#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AlphaMask.h"
#include "engine/render/Painter.h"

namespace engine {

// A text broken into lines at one pixel size, weight and wrap width, and its size in pixels.
struct TextLayout {
    TextMetrics metrics;
    std::vector<std::string> lines;
};

// DejaVu Sans (regular and bold) through SDL_ttf. Sizes are in pixels. Works without a window.
// Shaping is what text costs, and most labels show the same words frame after frame, so both the
// layouts (by text, size, bold and wrap width) and the rendered lines (by text, size and bold)
// are kept, each up to a budget, the least recently used forgotten first, and none for long
// after it was last used. So are the open fonts, one for each pixel size and weight.
class Fonts {
public:
    static TextMetrics Measure(std::string_view utf8, float pixelSize, bool bold,
                               float wrapWidth = 0);
    // Split at '\n', then (when wrapWidth > 0) at spaces so that each line fits.
    static std::vector<std::string> Lines(std::string_view utf8, float pixelSize, bool bold,
                                          float wrapWidth);
    // Both of the above at once. Valid until the next Layout, Measure or Lines.
    static const TextLayout& Layout(std::string_view utf8, float pixelSize, bool bold,
                                    float wrapWidth = 0);
    // The line as typed, drawn in reading order (right-to-left runs reversed): the glyphs'
    // coverage; none for an empty line or when no font loads.
    static const AlphaMask* RenderLine(std::string_view line, int pixelSize, bool bold);

    // Once a frame, when nothing drawn holds a line any more: layouts, lines and fonts not used
    // for a while are forgotten, so texts that go stale (a clock ticking down) do not fill the
    // budget.
    static void EndFrame();

    static void SetCacheLimit(std::size_t lines);
    static std::size_t cachedLines();
    static void SetLayoutCacheLimit(std::size_t layouts);
    static std::size_t cachedLayouts();
    // Fonts open now (a size and weight that would not open counts too).
    static std::size_t openFonts();
};

}  // namespace engine
