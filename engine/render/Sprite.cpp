/*
 * Reads sprites from shape descriptions or PNG files and makes their pixels at the sizes they are
 * drawn at. Load and Preload both go through one shared store, whose reading function is
 * ReadSprite; that leads to Parse for shapes or LoadPng for pixels. A sprite with shapes is
 * rasterised only when Raster or PixelsAt first needs it, while a PNG sprite starts with its
 * raster and is resampled for other sizes. These const calls fill mutable members without a lock,
 * so one sprite must not be asked from two threads at once.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ReadAhead.h"
#include "engine/render/CanvasPainter.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

constexpr int kMaxSpriteSide = 8192;
constexpr std::size_t kScaledKept = 4;
// Pictures this large are worth packing as runs, when the runs take at most this share of
// their pixels' memory (a 1280x720 backdrop packs to about a tenth).
constexpr long kPackFromPixels = 256 * 256;
constexpr double kPackedShare = 0.25;

// File coordinates run down from the top; ours run up from the bottom.
void TurnOver(DrawnShape& s, float height) {
    // A box is placed by its corner, so its far edge becomes the new y: at height 100, y 10 with h
    // 20 turns into 70. A centre or a point just mirrors, 10 into 90.
    switch (s.type) {
        case ShapeType::Rect:
        case ShapeType::Gradient:
        case ShapeType::Stripes:
            s.y = height - (s.y + s.h);
            break;
        case ShapeType::Circle:
        case ShapeType::Ellipse:
            s.y = height - s.y;
            break;
        case ShapeType::Polygon:
        case ShapeType::Line:
            for (Vec2& p : s.points) p.y = height - p.y;
            break;
    }
}

SpritePtr LoadPng(const std::string& name, const std::filesystem::path& file) {
    auto image = Image::LoadPng(file);
    if (!image) return nullptr;
    // The same scale and centred pivot that Parse falls back on when a description names neither.
    return Sprite::FromImage(name, std::move(*image), 100.0f, {0.5f, 0.5f});
}

KeptReads<SpritePtr>& Kept() {
    // Built on the first call, so nothing depends on the order in which globals are set up.
    static KeptReads<SpritePtr> kept;
    return kept;
}

// A missing or broken file has logged why and gives none.
SpritePtr ReadSprite(std::string_view name) {
    auto file = Resources::Resolve(name, {".json", ".png"});
    if (!file) return nullptr;
    std::string stem = file->stem().string();
    if (file->extension() == ".png") return LoadPng(stem, *file);
    auto text = Resources::LoadText(std::string(name) + ".json");
    return text ? Sprites::Parse(stem, *text, file->string()) : nullptr;
}

// The sprite names of a folder: a .json and a .png of one name are one sprite.
std::vector<std::string> SpriteNames(std::string_view folder) {
    std::vector<std::string> names;
    std::string last;
    for (const AssetFile& file : Resources::ListFolder(folder, {".json", ".png"})) {
        // Only the name just before is compared, so this relies on ListFolder giving files of one
        // name next to each other.
        if (file.name == last) continue;
        last = file.name;
        names.push_back(std::string(folder) + "/" + file.name);
    }
    return names;
}

}  // namespace

Affine2 Sprite::PixelToLocal() const {
    // With width 200, 100 pixels per unit and pivot 0.5, s is 0.01 and the offset -1, so pixels 0
    // to 200 land on -1 to 1.
    float s = 1.0f / pixelsPerUnit;
    return {s, 0, 0, s, -pivot.x * width * s, -pivot.y * height * s};
}

// A drawn sprite makes its own-size picture on first use, packed when that pays.
void Sprite::MakeOwnSize() const {
    // Reached only while neither raster_ nor packed_ is set, and sets one of them.
    Kept kept = Packed(DrawnAt(width, height), width, height);
    if (kept.runs) {
        packed_ = std::move(kept.runs);
    } else {
        raster_ = std::make_unique<Image>(std::move(kept.image));
    }
}

const Image& Sprite::Raster() const {
    if (!raster_ && !packed_) MakeOwnSize();
    // A packed picture asked for its pixels (drawn turned, say) unpacks them once.
    if (!raster_) raster_ = std::make_unique<Image>(packed_->Unpack());
    return *raster_;
}

Sprite::Pixels Sprite::PixelsAt(int w, int h) const {
    if (w == width && h == height) {
        if (!raster_ && !packed_) MakeOwnSize();
        // Once Raster has unpacked a packed picture both are set; the runs still win here, so
        // callers keep getting the same form.
        return packed_ ? Pixels{nullptr, &*packed_} : Pixels{raster_.get(), nullptr};
    }
    for (std::size_t i = 0; i < scaled_.size(); ++i) {
        if (scaled_[i].width == w && scaled_[i].height == h) {
            // Brings the hit to the front and keeps the order of the rest: with C found, A B C D
            // becomes C A B D. Entries move, so pointers handed out earlier for a scaled size must
            // not be held across another call.
            std::rotate(scaled_.begin(), scaled_.begin() + static_cast<long>(i),
                        scaled_.begin() + static_cast<long>(i) + 1);
            return scaled_.front().view();
        }
    }
    scaled_.insert(scaled_.begin(),
                   Packed(shapes_.empty() ? Resampled(w, h) : DrawnAt(w, h), w, h));
    // The new entry is at the front, so the one dropped is the least recently used.
    if (scaled_.size() > kScaledKept) scaled_.pop_back();
    return scaled_.front().view();
}

// Only drawn pictures are packed: they are flat fills, where a photograph would not pack.
Sprite::Kept Sprite::Packed(Image pixels, int w, int h) const {
    Kept kept;
    kept.width = w;
    kept.height = h;
    // The product is taken as long. A 300x200 picture has 60000 pixels, under the 65536 needed,
    // and stays an image; 1280x720 has 921600 and is tried.
    if (!shapes_.empty() && static_cast<long>(w) * h >= kPackFromPixels) {
        kept.runs = RunImage::Pack(pixels, kPackedShare);
    }
    if (!kept.runs) kept.image = std::move(pixels);
    return kept;
}

// Shapes are drawn afresh at each size, so a sprite stays sharp however large it is.
Image Sprite::DrawnAt(int w, int h) const {
    Image out(w, h);
    CanvasPainter painter(out, 1.0f);
    painter.SetSpace(Space::Screen);
    float sx = static_cast<float>(w) / width, sy = static_cast<float>(h) / height;
    // The shapes have y up and the image has y down, hence the negative scale and the shift by h:
    // at twice a height of 100, y 0 lands on 200 and y 100 on 0.
    DrawShapes(painter, shapes_, Affine2{sx, 0, 0, -sy, 0, static_cast<float>(h)});
    return out;
}

// Pixel sprites are box-filtered when shrinking and bilinear when growing.
Image Sprite::Resampled(int w, int h) const {
    Image out(w, h);
    const Image& src = Raster();
    float sx = static_cast<float>(src.width()) / w, sy = static_cast<float>(src.height()) / h;
    // Samples per output pixel along each axis, at least one for each source pixel covered:
    // shrinking 100 to 40 gives sx 2.5 and 3 samples, growing gives a single one.
    int nx = std::max(1, static_cast<int>(std::ceil(sx))),
        ny = std::max(1, static_cast<int>(std::ceil(sy)));
    auto fetch = [&](int x, int y) {
        // Samples near the border reach past it, so the edge pixels are repeated outwards.
        return src.at(std::clamp(x, 0, src.width() - 1), std::clamp(y, 0, src.height() - 1));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    // Subtracting 0.5 puts whole numbers on pixel centres. Halving a picture, x 0
                    // samples at 0 and 1, exactly the two pixels it covers.
                    float u = (x + (i + 0.5f) / nx) * sx - 0.5f,
                          v = (y + (j + 0.5f) / ny) * sy - 0.5f;
                    // Floor rather than a plain cast, since u can be negative: doubling a picture,
                    // x 0 gives -0.25, which must become pixel -1 with tu 0.75, not pixel 0 with a
                    // negative weight.
                    int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
                    float tu = u - iu, tv = v - iv;
                    std::uint32_t q[4] = {fetch(iu, iv), fetch(iu + 1, iv), fetch(iu, iv + 1),
                                          fetch(iu + 1, iv + 1)};
                    float wt[4] = {(1 - tu) * (1 - tv), tu * (1 - tv), (1 - tu) * tv, tu * tv};
                    for (int k = 0; k < 4; ++k) {
                        for (int c = 0; c < 4; ++c)
                            acc[c] += ((q[k] >> (24 - 8 * c)) & 255) * wt[k];
                    }
                }
            }
            float n = static_cast<float>(nx * ny);
            std::uint32_t p = 0;
            for (int c = 0; c < 4; ++c) {
                // Adding 0.5 rounds to nearest, and the cap stops a full channel from spilling
                // into the one above it.
                p |= static_cast<std::uint32_t>(std::min(255.0f, acc[c] / n + 0.5f))
                     << (24 - 8 * c);
            }
            out.at(x, y) = p;
        }
    }
    return out;
}

std::shared_ptr<Sprite> Sprite::FromShapes(std::string name, int width, int height,
                                           float pixelsPerUnit, Vec2 pivot,
                                           std::vector<DrawnShape> shapesYUp) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    sprite->shapes_ = std::move(shapesYUp);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromImage(std::string name, Image pixels, float pixelsPerUnit,
                                          Vec2 pivot) {
    // The size is read from the pixels before they are moved away below. The empty shape list is
    // what makes PixelsAt resample this sprite instead of drawing it.
    auto sprite =
        FromShapes(std::move(name), pixels.width(), pixels.height(), pixelsPerUnit, pivot, {});
    sprite->raster_ = std::make_unique<Image>(std::move(pixels));
    return sprite;
}

SpritePtr Sprites::Parse(std::string name, std::string_view jsonText, const std::string& origin) {
    return ReadAsset(origin, [&]() -> SpritePtr {
        const nlohmann::json doc = ParseJson(jsonText);
        JsonReader r(doc, "");
        const int width = r.RequiredInteger("width", 1, kMaxSpriteSide);
        const int height = r.RequiredInteger("height", 1, kMaxSpriteSide);
        const float ppu = r.Float("pixelsPerUnit", 100.0f);
        // PixelToLocal and WorldSize divide by this.
        if (ppu <= 0) r.Fail("pixelsPerUnit", "must be above 0");
        Vec2 pivot{0.5f, 0.5f};
        if (const nlohmann::json* p = r.List("pivot")) {
            if (p->size() != 2) r.Fail("pivot", "must be [x, y]");
            pivot = {FloatValue((*p)[0], "pivot", 0), FloatValue((*p)[1], "pivot", 1)};
        }
        const nlohmann::json& list = r.RequiredList("shapes");
        std::vector<DrawnShape> shapes;
        for (std::size_t i = 0; i < list.size(); ++i) {
            DrawnShape shape = ParseDrawnShape(list[i], ItemPath("shapes", i), ResolveHexColor);
            // Needs the full declared height, which is why the size is read before the shapes.
            TurnOver(shape, static_cast<float>(height));
            shapes.push_back(std::move(shape));
        }
        r.Finish();
        return Sprite::FromShapes(std::move(name), width, height, ppu, pivot, std::move(shapes));
    });
}

SpritePtr Sprites::Load(std::string_view name) {
    return Kept().Load(name, [&] { return ReadSprite(name); });
}

std::vector<SpritePtr> Sprites::LoadFolder(std::string_view folder) {
    std::vector<SpritePtr> out;
    for (const std::string& name : SpriteNames(folder)) {
        if (SpritePtr sprite = Load(name)) out.push_back(sprite);
    }
    return out;
}

void Sprites::Preload(std::string_view name, std::optional<PictureSize> drawnAt) {
    // The function keeps its own copy of the name, because the caller's view may be gone by the
    // time a worker runs it.
    Kept().Preload(name, [name = std::string(name), drawnAt] {
        SpritePtr sprite = ReadSprite(name);
        // Nobody else can see the sprite yet, so its picture may be made here.
        if (sprite && drawnAt) sprite->PixelsAt(drawnAt->width, drawnAt->height);
        return sprite;
    });
}

void Sprites::PreloadFolder(std::string_view folder, std::optional<PictureSize> drawnAt) {
    // A folder that cannot be listed is reported by the LoadFolder that wants it.
    std::vector<HeldLogLine> reportedLater;
    // The held lines go with this local list, so holding must end before the function returns or
    // the log would be left with a dangling pointer.
    Log::HoldOnThisThread(&reportedLater);
    std::vector<std::string> names = SpriteNames(folder);
    Log::HoldOnThisThread(nullptr);
    for (const std::string& name : names) Preload(name, drawnAt);
}

void Sprites::ClearCache() {
    // Sprites still held elsewhere live on through their shared pointers; only the store lets go.
    Kept().Clear();
}

}  // namespace engine
