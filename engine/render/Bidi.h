#pragma once

#include <string>
#include <string_view>

namespace engine {

// One line of UTF-8 turned from the order it was typed in into the order it is drawn in, left to
// right: right-to-left runs reversed, brackets inside them mirrored and Arabic letters in their
// joined forms. The paragraph direction follows the line's first strong letter. A line with no
// right-to-left letter comes back byte for byte as it went in.
std::string VisualOrder(std::string_view line);

}  // namespace engine
