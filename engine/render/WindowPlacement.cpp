/*
 * Reads and writes the window's last size and mode as a small JSON object. Load accepts the file
 * whole or not at all, and Save replaces it only after the new text is written.
 */
#include "engine/render/WindowPlacement.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool SideFits(int side) {
    return side >= WindowPlacement::kMinSide && side <= WindowPlacement::kMaxSide;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // Broken text gives a discarded value instead of an exception; it is not an object, so the
    // check below turns it down.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    WindowPlacement placement;
    // A missing key yields null, which fails the type test just as a wrong type does. A size
    // written as 800.0 is refused too.
    const bool read = json.is_object() &&
                      json.value("width", nlohmann::json()).is_number_integer() &&
                      json.value("height", nlohmann::json()).is_number_integer() &&
                      json.value("fullscreen", nlohmann::json()).is_boolean();
    if (read) {
        placement.width = json["width"].get<int>();
        placement.height = json["height"].get<int>();
        placement.fullscreen = json["fullscreen"].get<bool>();
    }
    if (!read || !SideFits(placement.width) || !SideFits(placement.height)) {
        Log::Warning("Ignoring the window placement in " + file.string() +
                     ": it needs a width and a height from " + std::to_string(kMinSide) + " to " +
                     std::to_string(kMaxSide) + " and a fullscreen switch");
        return std::nullopt;
    }
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
    const nlohmann::json json = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    std::filesystem::path side = file;
    side += ".new";
    {
        std::ofstream out(side, std::ios::trunc);
        out << json.dump() << "\n";
        // Flushed here so that a failed write is noticed while the old file is still untouched.
        // The block then closes the file before it is renamed.
        if (!out.flush()) {
            Log::Warning("Cannot write the window placement to " + side.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(side, file, ec);
    if (ec)
        Log::Warning("Cannot keep the window placement in " + file.string() + ": " + ec.message());
    return !ec;
}

}  // namespace engine
