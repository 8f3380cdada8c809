#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Bidi.h"

namespace engine {

namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct CachedLine {
    std::string key;
    Image image;
};

struct FontState {
    bool initTried = false;
    bool ready = false;
    bool warned = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::list<CachedLine> lines;  // most recently used first
    std::unordered_map<std::string, std::list<CachedLine>::iterator> index;
    std::size_t limit = 512;

    ~FontState() {
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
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

TTF_Font* FontFor(int pixelSize, bool bold) {
    FontState& s = State();
    if (!s.initTried) {
        s.initTried = true;
        s.ready = TTF_Init() == 0;
        if (!s.ready)
            Log::Error(std::string("text is off: cannot start SDL_ttf: ") + TTF_GetError());
    }
    if (!s.ready) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    auto it = s.fonts.find(key);
    if (it != s.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
    if (!font && !s.warned) {
        s.warned = true;
        Log::Error(std::string("text is off: cannot open DejaVu Sans (fonts-dejavu-core): ") +
                   TTF_GetError());
    }
    s.fonts[key] = font;
    return font;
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

}  // namespace

std::vector<std::string> Fonts::Lines(std::string_view utf8, float pixelSize, bool bold,
                                      float wrapWidth) {
    int px = PixelSize(pixelSize);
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

TextMetrics Fonts::Measure(std::string_view utf8, float pixelSize, bool bold, float wrapWidth) {
    int px = PixelSize(pixelSize);
    TTF_Font* font = FontFor(px, bold);
    float lineHeight = font ? static_cast<float>(TTF_FontLineSkip(font)) : 1.17f * px;
    float fontHeight = font ? static_cast<float>(TTF_FontHeight(font)) : 1.17f * px;
    auto lines = Lines(utf8, pixelSize, bold, wrapWidth);
    TextMetrics m;
    m.lineHeight = lineHeight;
    for (const auto& line : lines) m.width = std::max(m.width, LineWidth(line, px, bold));
    m.height = lines.empty() ? 0 : fontHeight + lineHeight * static_cast<float>(lines.size() - 1);
    return m;
}

const Image* Fonts::RenderLine(std::string_view line, int pixelSize, bool bold) {
    if (line.empty()) return nullptr;
    FontState& s = State();
    std::string key = std::to_string(pixelSize) + (bold ? "b:" : "r:") + std::string(line);
    if (auto it = s.index.find(key); it != s.index.end()) {
        s.lines.splice(s.lines.begin(), s.lines, it->second);
        return &s.lines.front().image;
    }
    TTF_Font* font = FontFor(pixelSize, bold);
    if (!font) return nullptr;
    std::string text = VisualOrder(line);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    Image image(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        std::uint32_t* out = image.row(y);
        for (int x = 0; x < argb->w; ++x) {
            std::uint32_t a = in[x] >> 24;
            out[x] = a << 24 | a << 16 | a << 8 | a;
        }
    }
    SDL_FreeSurface(argb);
    s.lines.push_front({key, std::move(image)});
    s.index[key] = s.lines.begin();
    while (s.lines.size() > s.limit) {
        s.index.erase(s.lines.back().key);
        s.lines.pop_back();
    }
    return &s.lines.front().image;
}

void Fonts::SetCacheLimit(std::size_t lines) {
    FontState& s = State();
    s.limit = std::max<std::size_t>(1, lines);
    while (s.lines.size() > s.limit) {
        s.index.erase(s.lines.back().key);
        s.lines.pop_back();
    }
}

std::size_t Fonts::cachedLines() {
    return State().lines.size();
}

}  // namespace engine
