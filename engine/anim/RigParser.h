#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/RigData.h"
#include "engine/anim/RigQuickRead.h"

namespace engine {

class JsonReader;

// Reads one rig file. Every problem is reported as a single error naming the file and the place
// in it (for example "skins.Blue.attachments.head.face.shapes[2].r"), and the rig is refused.
class RigParser {
public:
    explicit RigParser(std::string sourceName) : source_(std::move(sourceName)) {}

    std::shared_ptr<RigData> Parse(std::string_view text);
    std::shared_ptr<RigData> Parse(const nlohmann::json& root);

private:
    using Json = nlohmann::json;
    using Palette = std::map<std::string, Color, std::less<>>;

    // quick: the animations read with the text, none to read them from root. Gives none when
    // they move a bone or slot the rig does not have.
    std::shared_ptr<RigData> Read(const Json& root, QuickRig* quick);
    void ParseBones(JsonReader& root, RigData& rig);
    void ParseSlots(JsonReader& root, RigData& rig);
    void ParseSkins(JsonReader& root, RigData& rig);
    void ParseAnimations(JsonReader& root, RigData& rig);
    bool TakeAnimations(QuickRig& quick, RigData& rig);
    AnimationData ParseAnimation(const std::string& name, const Json& anim, const RigData& rig,
                                 const std::string& place);
    BoneTimelines ParseBoneTimelines(int bone, const Json& timelines, const std::string& place);
    SlotTimelines ParseSlotTimelines(int slot, const Json& timelines, const std::string& place);

    Palette ParsePalette(JsonReader& skin);
    RigAttachment ParseAttachment(const std::string& name, const Json& attachment,
                                  const std::string& skin, const Palette& palette,
                                  const Palette& fallback, const std::string& place,
                                  std::vector<std::string>* paints);
    std::optional<Color> Paint(std::string_view text, const std::string& skin,
                               const Palette& palette, const Palette& fallback,
                               const std::string& place);

    std::string source_;
    // Unresolved palette names already warned about, per skin, so one typo warns once.
    std::set<std::pair<std::string, std::string>> warnedPalette_;
};

}  // namespace engine
