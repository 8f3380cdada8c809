/*
 * Builds the widgets for house adverts and the thanks notice out of plain canvases, boxes, labels
 * and buttons. Each view creates its whole tree in its constructor and keeps a handle to the
 * canvas, which Remove destroys. The card takes no decisions about time: its owner feeds it the
 * seconds left through ShowSecondsLeft, and presses go back through the callbacks given at
 * construction. The notice instead counts down its own time in Tick and removes itself.
 */
#include "engine/platform/HouseAdViews.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

// Adverts sit over every screen of the game, the thanks notice over the adverts.
constexpr int kBannerOrder = 30000;
// The gaps between the three orders keep a card above the banner and the notice above both.
constexpr int kCardOrder = 30100;
constexpr int kNoticeOrder = 30200;
constexpr float kNoticeSeconds = 3.0f;

// A full-screen advert hides the game whole, as a vendor's does (so the game under it is not
// drawn either).
const Color kShade = Color::FromBytes(10, 12, 20);
const Color kCard = Color::FromBytes(34, 40, 60);
const Color kFrame = Color::FromBytes(52, 62, 92);
const Color kInk = Color::White();
const Color kMuted = Color::FromBytes(176, 188, 214);
const Color kBadgeInk = Color::FromBytes(30, 26, 20);
const Color kQuiet = Color::FromBytes(86, 96, 124);

// Places a widget by its upper-left corner in its parent (pixels, y down), as a sketch reads.
GameObject& At(GameObject& go, float x, float y, float w, float h) {
    // Offsets run upward from the parent's upper edge, so y is negated: a box at y 90 is placed at
    // -90.
    RectOf(go).Place({0, 1}, {0, 1}, {x, -y}, {w, h});
    return go;
}

GameObject& Box(const std::string& name, GameObject& parent, float x, float y, float w, float h,
                Color color, float radius) {
    GameObject& go = At(CreateWidget(name, parent), x, y, w, h);
    auto& image = go.AddComponent<UiImage>();
    image.color = color;
    image.cornerRadius = radius;
    return go;
}

Text& Words(GameObject& parent, const std::string& text, float x, float y, float w, float h,
            float size, Color color, bool bold = false) {
    Text& label = CreateLabel("Label", parent, text, size, color);
    label.bold = bold;
    // Wrapping keeps a long headline or tagline within the given width instead of running on past
    // it.
    label.wrap = true;
    At(label.gameObject(), x, y, w, h);
    return label;
}

GameObject& ScreenCanvas(Engine& engine, const std::string& name, int order) {
    GameObject& canvas = CreateCanvas(engine, name, order);
    // The canvas outlives a scene change, so a view stays up until its Remove is called; loading
    // another scene does not clear it.
    engine.DontDestroyOnLoad(canvas);
    return canvas;
}

// Makes a button with a fixed height of 64; the label serves as both the widget's name and its
// visible text.
GameObject& Control(GameObject& parent, const std::string& label, float x, float y, float w,
                    Color color, std::function<void()> onClick) {
    Button& button = CreateButton(label, parent, label, color);
    button.onClick.push_back(std::move(onClick));
    return At(button.gameObject(), x, y, w, 64);
}

void Badge(GameObject& parent, Color accent, float x, float y) {
    GameObject& badge = Box("Badge", parent, x, y, 52, 28, accent, 6);
    Text& ad = CreateLabel("Label", badge, "AD", 18, kBadgeInk);
    ad.bold = true;
    ad.alignment = HAlign::Center;
}

std::string CountdownText(AdFormat format, float seconds) {
    // Rounding up keeps the text in step with the buttons: 4.2 seconds reads 5 and 0.1 still reads
    // 1, so the final wording appears only when nothing is left.
    int whole = static_cast<int>(std::ceil(seconds));
    if (format == AdFormat::Rewarded) {
        return whole > 0 ? "Reward in " + std::to_string(whole) : "Reward earned!";
    }
    return whole > 0 ? "Closes in " + std::to_string(whole) : "Thanks for watching";
}

}  // namespace

// Until ShowSecondsLeft is first called, the countdown is blank and Close is hidden, so the owner
// must call it right after construction.
HouseAdCard::HouseAdCard(Engine& engine, const HouseAd& ad, AdFormat format,
                         std::function<void()> onSkip, std::function<void()> onClose)
    : format_(format) {
    GameObject& canvas = ScreenCanvas(engine, "HouseAdCard", kCardOrder);
    root_ = &canvas;
    GameObject& shade = CreateWidget("Shade", canvas);
    RectOf(shade).Stretch();
    Popup& popup = shade.AddComponent<Popup>();
    popup.backdrop = kShade;

    // The margins centre the card in a parent of 1280 by 720: 140 + 1000 + 140 across and 90 + 540
    // + 90 down.
    GameObject& card = Box("Card", shade, 140, 90, 1000, 540, kCard, 18);
    GameObject& frame = Box("Art", card, 30, 30, 440, 480, kFrame, 14);
    // The stripe ends flush with the frame's lower edge, 440 + 40 = 480. It is made before drawArt
    // runs, so the game's art is added after it in the same frame.
    Box("Stripe", frame, 0, 440, 440, 40, ad.accent, 14);
    if (ad.drawArt) ad.drawArt(frame);
    // The badge belongs to the card, not the art frame, so it is no part of what drawArt is
    // handed. It sits 14 pixels inside the frame's corner, 44 - 30.
    Badge(card, ad.accent, 44, 44);

    Words(card, ad.headline, 510, 60, 460, 110, 40, kInk, true);
    Words(card, ad.tagline, 510, 180, 460, 110, 24, kMuted);
    countdown_ = &Words(card, "", 510, 320, 460, 44, 28, ad.accent, true);
    // Other formats get no Skip button, and their onSkip callback is dropped unused.
    if (format == AdFormat::Rewarded) {
        skip_ = &Control(card, "Skip", 510, 420, 190, kQuiet, std::move(onSkip));
    }
    // Close takes the place of Skip once the countdown is over.
    close_ =
        &Control(card, "Close", 510, 420, 210, Color::FromBytes(64, 132, 245), std::move(onClose));
    close_->SetActive(false);
    // The back key stands in for a finger on Close (keys and pads have no other way out); it
    // does nothing while Close is hidden.
    popup.closeButton = close_->GetComponent<Button>();
}

// Can be called again with any value: the text and both buttons are set from seconds alone, so
// Skip and Close are never both switched on. The handles are tested each time because a widget may
// be gone or, for Skip, never made.
void HouseAdCard::ShowSecondsLeft(float seconds) {
    if (auto* label = countdown_.get()) label->text = CountdownText(format_, seconds);
    bool over = seconds <= 0.0f;
    if (auto* close = close_.get()) close->SetActive(over);
    if (auto* skip = skip_.get()) skip->SetActive(!over);
}

void HouseAdCard::Remove() {
    if (auto* root = root_.get()) root->engine().Destroy(*root);
    // Clearing the handle makes a second Remove do nothing.
    root_ = nullptr;
}

HouseAdBanner::HouseAdBanner(Engine& engine, const HouseAd& ad, std::function<void()> onClick) {
    GameObject& canvas = ScreenCanvas(engine, "HouseAdBanner", kBannerOrder);
    root_ = &canvas;
    // A button the width of the strip, so the whole banner takes the press.
    Button& strip = CreateButton("Banner", canvas, "", kCard);
    strip.onClick.push_back(std::move(onClick));
    GameObject& box = strip.gameObject();
    // Hangs the strip from the middle of the upper edge, 6 pixels down, whatever the canvas width.
    RectOf(box).Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -6}, {728, 76});
    GameObject& art = Box("Art", box, 8, 8, 60, 60, kFrame, 10);
    if (ad.drawArt) ad.drawArt(art);
    Badge(box, ad.accent, 80, 8);
    // The texts start at 142, clear of the badge that ends at 80 + 52 = 132, and end at 582, short
    // of the Open box at 600.
    Words(box, ad.headline, 142, 6, 440, 36, 24, kInk, true);
    Words(box, ad.tagline, 142, 40, 440, 30, 18, kMuted);
    // Only a picture of a button: it has no handler of its own, and the strip around it carries
    // onClick.
    GameObject& open = Box("Open", box, 600, 16, 112, 44, ad.accent, 10);
    Text& go = CreateLabel("Label", open, "Open", 22, kBadgeInk);
    go.bold = true;
    go.alignment = HAlign::Center;
}

void HouseAdBanner::Remove() {
    if (auto* root = root_.get()) root->engine().Destroy(*root);
    root_ = nullptr;
}

ThanksNotice::ThanksNotice(Engine& engine, const std::string& text) : left_(kNoticeSeconds) {
    GameObject& canvas = ScreenCanvas(engine, "ThanksNotice", kNoticeOrder);
    root_ = &canvas;
    GameObject& box = CreateWidget("Notice", canvas);
    // Anchored to the middle of the lower edge and raised by 40, at the opposite end of the screen
    // from the banner.
    RectOf(box).Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {520, 72});
    auto& image = box.AddComponent<UiImage>();
    image.color = kCard;
    image.cornerRadius = 16;
    Text& label = CreateLabel("Label", box, text, 26, kInk);
    label.bold = true;
    label.alignment = HAlign::Center;
}

// Returns true while the notice is up and false once it has removed itself, which tells the owner
// to let it go. Ticks of 1 second give true, true, false; a further call is harmless and returns
// false again.
bool ThanksNotice::Tick(float realSeconds) {
    left_ -= realSeconds;
    if (left_ > 0.0f) return true;
    Remove();
    return false;
}

void ThanksNotice::Remove() {
    if (auto* root = root_.get()) root->engine().Destroy(*root);
    root_ = nullptr;
}

}  // namespace engine
