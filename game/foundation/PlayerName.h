#pragma once

#include <string>

namespace velkarn {

// The longest name a fighter goes by, in characters; it still fits the name plates.
inline constexpr int kPlayerNameLimit = 16;

// The name the player typed, as saved. The rename popup never saves more than the limit, but a
// save file edited by hand or written by an older build may hold anything, so what is read is
// cut to the limit and made one clean line before any label shows it. Empty when none is saved.
std::string SavedPlayerName();

}  // namespace velkarn
