#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Serial.h"
#include "engine/render/DrawnShape.h"
#include "engine/render/Image.h"
#include "engine/render/RunImage.h"

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// A picture drawn from a sprite file: shapes (a .json shape description) or pixels (a .png).
// Its own space is world units with the pivot at the origin and y up.
class Sprite {
public:
    std::string name;
    int width = 0;   // pixels
    int height = 0;  // pixels
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the size, from the lower-left corner

    // Tells this sprite from every other made in this run, even one at its old address.
    std::uint64_t serial() const { return serial_; }

    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // Sprite pixel space (origin lower-left, y up) -> the sprite's own space.
    Affine2 PixelToLocal() const;

    // Shapes in pixel space with y up (the file's y-down coordinates already turned over).
    const std::vector<DrawnShape>& shapes() const { return shapes_; }

    // The pixels, rasterised from the shapes on first use (needs no window).
    const Image& Raster() const;

    // The sprite at a size it is drawn at (shapes drawn afresh, pixels resampled), made once
    // per size: its own size and the last few others are kept. A large drawn picture that is
    // mostly long stretches of one colour (a backdrop) is kept as runs, a small share of its
    // pixels' memory. Exactly one of the two is set.
    struct Pixels {
        const Image* image = nullptr;
        const RunImage* runs = nullptr;
    };
    Pixels PixelsAt(int width, int height) const;

    static std::shared_ptr<Sprite> FromShapes(std::string name, int width, int height,
                                              float pixelsPerUnit, Vec2 pivot,
                                              std::vector<DrawnShape> shapesYUp);
    static std::shared_ptr<Sprite> FromImage(std::string name, Image pixels, float pixelsPerUnit,
                                             Vec2 pivot);

private:
    struct Kept {
        Image image;  // empty when packed
        std::optional<RunImage> runs;
        int width = 0;
        int height = 0;
        Pixels view() const { return runs ? Pixels{nullptr, &*runs} : Pixels{&image, nullptr}; }
    };

    void MakeOwnSize() const;
    Kept Packed(Image pixels, int width, int height) const;
    Image DrawnAt(int width, int height) const;
    Image Resampled(int width, int height) const;

    std::uint64_t serial_ = NextSerial();
    std::vector<DrawnShape> shapes_;
    mutable std::unique_ptr<Image> raster_;
    mutable std::optional<RunImage> packed_;  // a drawn sprite at its own size, when it packs
    mutable std::vector<Kept> scaled_;        // most recently used first
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Sprites by asset name ("Flag/flag_france", found through Resources: .json, then .png),
// loaded once and kept; a sprite's name is its file name ("flag_france"). A broken or missing file
// logs one error naming it and gives none.
class Sprites {
public:
    static SpritePtr Load(std::string_view name);
    // Every sprite of the folder, sorted by name; the folder's own broken files are skipped.
    static std::vector<SpritePtr> LoadFolder(std::string_view folder);
    // Starts reading sprites on the workers, each also drawn at a size it will be shown at when
    // one is given (a backdrop at the size of the view it fills), so that the first frame finds
    // them made; Load and LoadFolder take them, waiting for any still on its way, and a sprite
    // nobody asks for is never made part of the loaded ones. Needs the asset folder set.
    static void Preload(std::string_view name, std::optional<PictureSize> drawnAt = {});
    static void PreloadFolder(std::string_view folder, std::optional<PictureSize> drawnAt = {});
    // Reads a sprite description; none (with the error logged against `origin`) when broken.
    static SpritePtr Parse(std::string name, std::string_view jsonText, const std::string& origin);
    // Forget every loaded sprite (after the asset folder changes).
    static void ClearCache();
};

}  // namespace engine
