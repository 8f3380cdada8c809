/*
 * Holds the one list of layer names the whole program shares and numbers renderables as they are
 * made.
 */
#include "engine/render/Renderable.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Background", "Default", "Characters", "UI"};
    return names;
}

std::uint64_t NextCreationOrder() {
    static std::uint64_t next = 0;
    return next++;
}

}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return LayerNames();
}

void SortingLayers::SetNames(std::vector<std::string> backToFront) {
    LayerNames() = std::move(backToFront);
}

int SortingLayers::Index(std::string_view name) {
    const auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    static std::set<std::string, std::less<>> warned;
    // `second` is true only on a name's first insertion, so a name looked up every frame logs
    // once.
    if (warned.insert(std::string(name)).second) {
        Log::Warning("Unknown sorting layer \"" + std::string(name) +
                     "\": drawn after every known layer");
    }
    // One past the last index: with the four default names an unknown one gets 4, after "UI" at 3.
    return static_cast<int>(names.size());
}

Renderable::Renderable() : creationOrder_(NextCreationOrder()) {}

}  // namespace engine
