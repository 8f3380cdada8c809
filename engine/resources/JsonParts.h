#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// ParseJson for a text whose bulk is one object at the top (a rig's "animations"): that
// object's members are parsed on a few threads at once and the rest on this one. The value is
// the same as ParseJson's; a text the quick look through it is not sure of (broken, a member
// twice, escapes in the names at the top) is parsed whole, so its error is ParseJson's too.
nlohmann::json ParseJsonInParts(std::string_view text, std::string_view bulk);

}  // namespace engine
