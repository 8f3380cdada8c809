#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/LruCache.h"
#include "engine/render/Bidi.h"

namespace engine {

namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Tuning: how many of each are kept. A screen shows a few dozen labels; rich text measures each
// of its words on its own, and a list scrolled through brings new ones.
constexpr std::size_t kKeptLayouts = 2048;
constexpr std::size_t kKeptLines = 512;
// Frames a layout or line is kept after its last use: ten seconds at sixty a second. A label
// held in a finished interface picture is not laid out again each frame, and drawing it again
// after that long costs one render.
constexpr std::uint64_t kFramesKeptUnused = 600;
// SDL_ttf makes each size and weight a font of its own, with its own face and shaping tables
// (about 175 KB), and a size that animates (a count that pops) asks for a new one a frame. A
// screen's first frames use six or seven; after that a font is needed only for a text that was
// not kept, and one closed and needed again opens in a third of a millisecond, so fonts are
// closed two seconds of frames after their last use.
constexpr std::size_t kOpenFonts = 8;
constexpr std::uint64_t kFramesFontKeptOpen = 120;

// What a layout or a rendered line is made from. Line images have no wrap width (it is 0).
struct TextKey {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    float wrapWidth = 0;
};
struct TextKeyView {
    std::string_view text;
    int pixelSize = 0;
    bool bold = false;
    float wrapWidth = 0;
};

TextKeyView ViewOf(const TextKey& k) {
    return {k.text, k.pixelSize, k.bold, k.wrapWidth};
}
TextKeyView ViewOf(const TextKeyView& k) {
    return k;
}

struct TextKeyHash {
    using is_transparent = void;
    template <class K>
    std::size_t operator()(const K& key) const {
        const TextKeyView k = ViewOf(key);
        std::size_t h = std::hash<std::string_view>{}(k.text);
        const std::size_t extra = static_cast<std::size_t>(k.pixelSize) * 2 + (k.bold ? 1 : 0);
        h ^= extra + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h ^ (std::hash<float>{}(k.wrapWidth) << 1);
    }
};
struct TextKeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        const TextKeyView x = ViewOf(a), y = ViewOf(b);
        return x.pixelSize == y.pixelSize && x.bold == y.bold && x.wrapWidth == y.wrapWidth &&
               x.text == y.text;
    }
};

template <class Value>
using TextCache = LruCache<TextKey, Value, TextKeyHash, TextKeyEqual>;

struct CloseFont {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using OpenFont = std::unique_ptr<TTF_Font, CloseFont>;

int FontKey(int pixelSize, bool bold) {
    return pixelSize * 2 + (bold ? 1 : 0);
}

struct FontState {
    bool initTried = false;
    bool ready = false;
    bool warned = false;
    // A font that did not open is kept too (as none), so it is not tried again every text.
    LruCache<int, OpenFont> fonts{kOpenFonts};
    TextCache<TextLayout> layouts{kKeptLayouts};
    TextCache<AlphaMask> lines{kKeptLines};

    ~FontState() {
        fonts.Clear();
        if (ready) TTF_Quit();
    }
};

FontState& State() {
    static FontState state;
    return state;
}

int PixelSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, 1000);
}

// Valid until a font of another size or weight is asked for.
TTF_Font* FontFor(int pixelSize, bool bold) {
    FontState& s = State();
    if (!s.initTried) {
        s.initTried = true;
        s.ready = TTF_Init() == 0;
        if (!s.ready)
            Log::Error(std::string("text is off: cannot start SDL_ttf: ") + TTF_GetError());
    }
    if (!s.ready) return nullptr;
    const int key = FontKey(pixelSize, bold);
    if (const OpenFont* kept = s.fonts.Find(key)) return kept->get();
    OpenFont font{TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize)};
    if (!font && !s.warned) {
        s.warned = true;
        Log::Error(std::string("text is off: cannot open DejaVu Sans (fonts-dejavu-core): ") +
                   TTF_GetError());
    }
    return s.fonts.Put(key, std::move(font)).get();
}

// Without a font, layout still gets plausible sizes. Measured in drawing order, so that joined
// Arabic letters are sized as they are drawn.
float LineWidth(std::string_view line, int px, bool bold) {
    if (line.empty()) return 0;
    TTF_Font* font = FontFor(px, bold);
    int w = 0, h = 0;
    std::string text = VisualOrder(line);
    if (font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
    return 0.55f * px * static_cast<float>(text.size());
}

// Split at '\n', then (when wrapWidth > 0) at spaces so that each line fits.
std::vector<std::string> BreakLines(std::string_view utf8, int px, bool bold, float wrapWidth) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = utf8.find('\n', start);
        std::string_view para =
            utf8.substr(start, end == std::string_view::npos ? end : end - start);
        if (wrapWidth <= 0) {
            out.emplace_back(para);
        } else {
            std::string line;
            std::size_t pos = 0;
            while (pos <= para.size()) {
                std::size_t space = para.find(' ', pos);
                std::string_view word =
                    para.substr(pos, space == std::string_view::npos ? space : space - pos);
                std::string candidate =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                if (!line.empty() && LineWidth(candidate, px, bold) > wrapWidth) {
                    out.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                if (space == std::string_view::npos) break;
                pos = space + 1;
            }
            out.push_back(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

TextLayout LayOut(std::string_view utf8, int px, bool bold, float wrapWidth) {
    TTF_Font* font = FontFor(px, bold);
    float lineHeight = font ? static_cast<float>(TTF_FontLineSkip(font)) : 1.17f * px;
    float fontHeight = font ? static_cast<float>(TTF_FontHeight(font)) : 1.17f * px;
    TextLayout layout;
    layout.lines = BreakLines(utf8, px, bold, wrapWidth);
    TextMetrics& m = layout.metrics;
    m.lineHeight = lineHeight;
    for (const auto& line : layout.lines) m.width = std::max(m.width, LineWidth(line, px, bold));
    m.height = layout.lines.empty()
                   ? 0
                   : fontHeight + lineHeight * static_cast<float>(layout.lines.size() - 1);
    return layout;
}

}  // namespace

const TextLayout& Fonts::Layout(std::string_view utf8, float pixelSize, bool bold,
                                float wrapWidth) {
    // Every width that is not positive (or not a number) breaks nowhere, so they share a key.
    if (!(wrapWidth > 0)) wrapWidth = 0;
    const TextKeyView key{utf8, PixelSize(pixelSize), bold, wrapWidth};
    FontState& s = State();
    if (const TextLayout* kept = s.layouts.Find(key)) return *kept;
    TextLayout layout = LayOut(utf8, key.pixelSize, bold, wrapWidth);
    return s.layouts.Put({std::string(utf8), key.pixelSize, bold, wrapWidth}, std::move(layout));
}

std::vector<std::string> Fonts::Lines(std::string_view utf8, float pixelSize, bool bold,
                                      float wrapWidth) {
    return Layout(utf8, pixelSize, bold, wrapWidth).lines;
}

TextMetrics Fonts::Measure(std::string_view utf8, float pixelSize, bool bold, float wrapWidth) {
    return Layout(utf8, pixelSize, bold, wrapWidth).metrics;
}

const AlphaMask* Fonts::RenderLine(std::string_view line, int pixelSize, bool bold) {
    if (line.empty()) return nullptr;
    FontState& s = State();
    const TextKeyView key{line, pixelSize, bold, 0};
    if (const AlphaMask* kept = s.lines.Find(key)) return kept;
    TTF_Font* font = FontFor(pixelSize, bold);
    if (!font) return nullptr;
    std::string text = VisualOrder(line);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    AlphaMask mask(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        std::uint8_t* out = mask.row(y);
        for (int x = 0; x < argb->w; ++x) out[x] = static_cast<std::uint8_t>(in[x] >> 24);
    }
    SDL_FreeSurface(argb);
    return &s.lines.Put({std::string(line), pixelSize, bold, 0}, std::move(mask));
}

void Fonts::EndFrame() {
    FontState& s = State();
    s.fonts.Tick();
    s.fonts.ForgetUnusedFor(kFramesFontKeptOpen);
    s.layouts.Tick();
    s.layouts.ForgetUnusedFor(kFramesKeptUnused);
    s.lines.Tick();
    s.lines.ForgetUnusedFor(kFramesKeptUnused);
}

void Fonts::SetCacheLimit(std::size_t lines) {
    State().lines.SetBudget(lines);
}

std::size_t Fonts::cachedLines() {
    return State().lines.size();
}

void Fonts::SetLayoutCacheLimit(std::size_t layouts) {
    State().layouts.SetBudget(layouts);
}

std::size_t Fonts::cachedLayouts() {
    return State().layouts.size();
}

std::size_t Fonts::openFonts() {
    return State().fonts.size();
}

}  // namespace engine
