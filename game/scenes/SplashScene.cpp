/*
 * Builds the opening screen: services first, then a canvas with the sky, title, looping fighter,
 * loading bar and dots. The Spash component goes on last and receives the bar and the dots label,
 * the two widgets it works with. Preloading covers the match services and the sky picture, which
 * are the parts the build asks for first.
 */
#include "game/scenes/SplashScene.h"

#include "engine/anim/FigureWidget.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/EnumNames.h"
#include "game/progression/SkinUtils.h"
#include "game/progression/Spash.h"
#include "game/scenes/MatchServices.h"
#include "game/scenes/ServiceObjects.h"
#include "game/scenes/UiParts.h"

namespace velkarn {

namespace {

using engine::GameObject;
using engine::Vec2;

// Reference-screen units (1280x720).
struct SplashLayout {
    float titleSize = 96;
    float titleTop = 120;
    Vec2 figure{320, 300};
    float figureBottom = 150;
    float figurePixelsPerUnit = 110;
    Vec2 bar{640, 30};
    float barBottom = 90;
    float dotsSize = 64;
    Vec2 dots{240, 70};
    float dotsBottom = 14;
};
constexpr SplashLayout kLayout;

}  // namespace

void PreloadSplashScene(std::optional<engine::PictureSize> view) {
    PreloadMatchServices();
    UiParts::PreloadVeiledSky(view);
}

void BuildSplashScene(engine::Engine& engine) {
    BuildMatchServices(engine);
    // AddServiceObjects returns early when an AdsManager already exists, so the flag reaches the
    // app-open trigger only if this call creates the objects.
    AddServiceObjects(engine, /*firstAppOpenCheck=*/true);
    // Lives until the function returns, so the components added below are fully wired, Spash with
    // its slider and label included, before they start.
    engine::Engine::BuildScope building(engine);
    GameObject& canvas = engine::CreateCanvas(engine, "Splash Canvas");
    UiParts::VeiledSky(canvas);

    engine::Text& title =
        UiParts::Caption("Title", canvas, "VELKARN", kLayout.titleSize, UiPalette::gold);
    UiParts::FromTop(title.gameObject(), kLayout.titleTop, {900, 120});
    engine::FigureWidget& figure =
        UiParts::Figure("Fighter", canvas, "rigs/fighter", "idle", kLayout.figurePixelsPerUnit,
                        std::string(ToString(SkinUtils::kDefaultColor)));
    // Anchor and pivot are both bottom-centre, so the box rises from 150 to 450. On a
    // 720-unit-high screen the title fills 480 to 600, which leaves a gap of 30.
    engine::RectOf(figure.gameObject())
        .Place({0.5f, 0}, {0.5f, 0}, {0, kLayout.figureBottom}, kLayout.figure);

    engine::Slider& bar = engine::CreateSlider("Loading", canvas, UiPalette::well, UiPalette::gold,
                                               /*draggable=*/false);
    UiParts::FromBottom(bar.gameObject(), kLayout.barBottom, kLayout.bar);
    engine::Text& dots = UiParts::Caption("Dots", canvas, "", kLayout.dotsSize, UiPalette::ink);
    // The dots fill 14 to 84 above the bottom edge and the bar starts at 90, so raising dotsBottom
    // by more than 6 makes them overlap.
    UiParts::FromBottom(dots.gameObject(), kLayout.dotsBottom, kLayout.dots);

    auto& splash = canvas.AddComponent<Spash>();
    splash.slider = &bar;
    splash.loadingTxt = &dots;
}

}  // namespace velkarn
