/*
 * Builds a mask by joining the bit of each name that resolves to a layer, so repeated names change
 * nothing and an empty list gives an empty mask.
 */
#include "engine/physics/LayerMask.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

namespace engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask;
    for (std::string_view name : layerNames) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        mask = mask | Of(layer);
    }
    return mask;
}

}  // namespace engine
