#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/RigData.h"

namespace engine {

// A rig read straight from its text. Its animations' timelines give their bone or slot as a
// place in boneNames or slotNames: the bones may come later in the file, so their indexes in
// the rig are found once the rest is read.
struct QuickRig {
    nlohmann::json rest;                    // the file without its "animations"
    std::vector<AnimationData> animations;  // by name, as the document would list them
    std::vector<std::string> boneNames;
    std::vector<std::string> slotNames;
};

// Nearly all of a rig file is its animations: ten thousand keys whose document would cost a
// node for every member. This read puts them straight into the rig's own structures as the JSON
// library reads the text, and everything else into a document. It takes only what it is sure
// of: bad JSON, a field the format does not have, a null where a value belongs, a name given
// twice or a value out of range, and it gives none, so that the file is read again the careful
// way, which says what is wrong and where.
std::optional<QuickRig> QuickReadRig(std::string_view text);

}  // namespace engine
