#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The window as the player left it: its size out of fullscreen, and whether it was fullscreen.
// Kept in a small file of its own so the next start opens the window the same way.
struct WindowPlacement {
    static constexpr int kMinSide = 160;
    static constexpr int kMaxSide = 8192;

    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // None when there is no file yet; a damaged file, or sizes no window can have, log one
    // warning naming the file and give none too.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
    // Written to a side file and renamed over the old one, so a crash leaves one or the other.
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace engine
