#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Button;
class FigureWidget;
class Text;
class UiImage;
}  // namespace engine

namespace velkarn {

// The colours and small building blocks the game's own panels share (coin counter, reward popup,
// gifts panel), so they read as one game.
struct UiPalette {
    static constexpr engine::Color panel = engine::Color::FromBytes(30, 27, 46);
    static constexpr engine::Color panelSeeThrough = engine::Color::FromBytes(30, 27, 46, 235);
    static constexpr engine::Color frame = engine::Color::FromBytes(74, 64, 120);
    static constexpr engine::Color gold = engine::Color::FromBytes(255, 210, 63);
    static constexpr engine::Color coin = engine::Color::FromBytes(255, 207, 51);
    static constexpr engine::Color well = engine::Color::FromBytes(16, 14, 26);
    static constexpr engine::Color go = engine::Color::FromBytes(63, 185, 80);
    static constexpr engine::Color ink = engine::Color::White();
    static constexpr engine::Color darkInk = engine::Color::FromBytes(28, 26, 38);
    static constexpr engine::Color close = engine::Color::FromBytes(224, 36, 94);
    static constexpr engine::Color action = engine::Color::FromBytes(47, 123, 255);
    // What an advert pays for: the watch-an-advert buttons.
    static constexpr engine::Color advert = engine::Color::FromBytes(255, 179, 0);
    static constexpr engine::Color cancel = engine::Color::FromBytes(109, 106, 120);
    static constexpr engine::Color veil = engine::Color::FromBytes(24, 28, 40, 150);
};

struct UiParts {
    // A popup over the whole parent: the shade, a gold-edged panel of `size` in the middle.
    struct PopupFrame {
        engine::GameObject& root;  // carries the popup; hide it to close
        engine::GameObject& panel;
    };
    static PopupFrame Popup(const std::string& name, engine::GameObject& parent, engine::Vec2 size,
                            float edge);
    // The banner advert hangs from the top edge of the screen this deep (reference units) and
    // stays up over the match and the menu.
    static constexpr float bannerDepth = 82;
    // Moves a popup's panel from the middle of the screen to the middle of the space below the
    // banner, for panels too tall to clear it from the middle.
    static void BelowBanner(const PopupFrame& frame);
    // The dusk sky of the arenas over the whole parent, behind a veil: the screens around the
    // matches read as the same world, and their panels stay easy to read.
    static void VeiledSky(engine::GameObject& parent);
    // Starts making that sky on the workers, drawn at the size of the view it covers.
    static void PreloadVeiledSky(std::optional<engine::PictureSize> view);
    // A rounded box of colour.
    static engine::GameObject& Box(const std::string& name, engine::GameObject& parent,
                                   engine::Color color, float radius);
    // A picture of a sprite asset, kept in proportion; presses go through it to what is behind.
    static engine::UiImage& Picture(const std::string& name, engine::GameObject& parent,
                                    const std::string& sprite);
    // The coin picture, kept round.
    static engine::UiImage& CoinPicture(const std::string& name, engine::GameObject& parent);
    // A bold centred label.
    static engine::Text& Caption(const std::string& name, engine::GameObject& parent,
                                 const std::string& text, float size, engine::Color color);
    // A button with a large bold label, for thumbs.
    static engine::Button& BigButton(const std::string& name, engine::GameObject& parent,
                                     const std::string& text, engine::Color color);
    // A figure of the rig playing `animation` in a loop.
    static engine::FigureWidget& Figure(const std::string& name, engine::GameObject& parent,
                                        const std::string& rig, const std::string& animation,
                                        float pixelsPerUnit, const std::string& skin = "");
    // Under `holder`, one picture of each hat of the catalogue, child index = hat id (an id the
    // catalogue skips keeps its place, empty), each `size` and moved by `offset` from the middle.
    static void HatPictures(engine::GameObject& holder, float pixelsPerUnit, engine::Vec2 offset,
                            engine::Vec2 size);
    // A frame of four thin bars over the whole parent, which lets what it frames show through
    // and pointers pass.
    static engine::GameObject& Frame(const std::string& name, engine::GameObject& parent,
                                     engine::Color color, float thickness);
    // Hangs a widget from the middle of its parent's top (or bottom) edge, `gap` units inside.
    static void FromTop(engine::GameObject& widget, float gap, engine::Vec2 size);
    static void FromBottom(engine::GameObject& widget, float gap, engine::Vec2 size);
};

}  // namespace velkarn
