#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/render/DrawnShape.h"

namespace engine {

struct RigAttachment {
    std::string name;
    std::vector<DrawnShape> shapes;  // in the slot bone's space
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, length = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::optional<std::string> attachment;  // none: the slot starts empty
};

// What a skin shows in one slot, by attachment name. Lookups through the skin already fell back
// to the default skin, and palette references are resolved for this skin.
using SlotAttachments = std::map<std::string, RigAttachment, std::less<>>;

struct SkinData {
    std::string name;
    std::vector<SlotAttachments> slots;  // one entry per slot of the rig

    const RigAttachment* Find(int slot, std::string_view attachment) const;
};

struct AnimationEvent {
    std::string name;
    float time = 0;

    bool operator==(const AnimationEvent&) const = default;
};

// Offsets from the setup pose: rotation and translation add to it, scale multiplies it.
struct BoneTimelines {
    int bone = 0;
    Timeline<float> rotate;
    Timeline<Vec2> translate;
    Timeline<Vec2> scale;

    bool operator==(const BoneTimelines&) const = default;
};

struct SlotTimelines {
    int slot = 0;
    Timeline<std::optional<std::string>> attachment;  // always stepped
    Timeline<Color> color;

    bool operator==(const SlotTimelines&) const = default;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    std::vector<AnimationEvent> events;  // in time order

    bool operator==(const AnimationData&) const = default;
};

// A rig as loaded from its file: bones (parents first), slots in draw order, skins and
// animations. Immutable once loaded, shared by every figure that uses it.
class RigData {
public:
    // Loads an asset by name ("rigs/fighter") once and keeps it; a broken file logs one error
    // and gives none (again on every later call, without logging twice).
    static std::shared_ptr<const RigData> Load(const std::string& name);
    // Starts loading on a worker, so that a rig every scene needs is read while the window
    // opens; Load then waits for it. Needs the asset folder set, and nobody setting it again
    // until that Load.
    static void Preload(const std::string& name);
    // sourceName names the file in error messages.
    static std::shared_ptr<const RigData> Parse(std::string_view json,
                                                const std::string& sourceName);
    static std::shared_ptr<const RigData> Parse(const nlohmann::json& root,
                                                const std::string& sourceName);
    static void ClearCache();

    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;  // "default" first
    std::vector<AnimationData> animations;

    int FindBone(std::string_view bone) const;
    int FindSlot(std::string_view slot) const;
    const SkinData* FindSkin(std::string_view skin) const;
    const AnimationData* FindAnimation(std::string_view animation) const;
};

}  // namespace engine
