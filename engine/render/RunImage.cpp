/*
 * Packs an image into runs of equal pixels, row by row, and unpacks it again. Pack counts the runs
 * first, gives up when they would take too much memory, and otherwise records them with the place
 * where each row starts.
 */
#include "engine/render/RunImage.h"

#include <algorithm>

namespace engine {

namespace {

std::size_t RunsIn(const std::uint32_t* row, int width) {
    // The first pixel opens a run, so `width` must be at least 1; Pack turns empty images away
    // first.
    std::size_t runs = 1;
    for (int x = 1; x < width; ++x) runs += row[x] != row[x - 1];
    return runs;
}

}  // namespace

std::optional<RunImage> RunImage::Pack(const Image& image, double share) {
    if (image.empty()) return std::nullopt;
    // Counted first, so a picture that does not pack costs no memory to find out.
    std::size_t runs = 0;
    for (int y = 0; y < image.height(); ++y) runs += RunsIn(image.row(y), image.width());
    const double pixelBytes = static_cast<double>(image.width()) * image.height() * 4;
    if (runs * sizeof(Run) + (image.height() + 1) * 4.0 > share * pixelBytes) return std::nullopt;

    RunImage packed;
    packed.width_ = image.width();
    packed.height_ = image.height();
    packed.runs_.reserve(runs);
    packed.rowStart_.reserve(image.height() + 1);
    for (int y = 0; y < image.height(); ++y) {
        packed.rowStart_.push_back(static_cast<std::uint32_t>(packed.runs_.size()));
        const std::uint32_t* row = image.row(y);
        for (int x = 0; x < image.width();) {
            int end = x + 1;
            while (end < image.width() && row[end] == row[x]) ++end;
            packed.runs_.push_back(Run{row[x], static_cast<std::uint32_t>(end - x)});
            x = end;
        }
    }
    // Closes the last row: rows AAB and BBB give runs 2, 1, 3 and starts 0, 2, 3.
    packed.rowStart_.push_back(static_cast<std::uint32_t>(packed.runs_.size()));
    return packed;
}

Image RunImage::Unpack() const {
    Image image(width_, height_);
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* out = image.row(y);
        // `fill_n` returns where it stopped, so the next run continues there.
        for (const Run& run : row(y)) out = std::fill_n(out, run.length, run.pixel);
    }
    return image;
}

}  // namespace engine
