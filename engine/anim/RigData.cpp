/*
 * Loads rigs by name through one shared cache, hands their text to RigParser and answers lookups
 * by name. Load and Preload give the same cache the same reader, so a rig is read alike whichever
 * comes first. Found skins, animations and attachments are pointers into the rig, valid only while
 * it lives.
 */
#include "engine/anim/RigData.h"

#include "engine/anim/RigParser.h"
#include "engine/core/ReadAhead.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Scans from the front, so the first of two equal names wins; -1 means none.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Created on first use, so it does not depend on the order in which globals are set up.
KeptReads<std::shared_ptr<const RigData>>& Kept() {
    static KeptReads<std::shared_ptr<const RigData>> kept;
    return kept;
}

std::shared_ptr<const RigData> ReadRig(const std::string& name) {
    // The resource folder reports a missing or unreadable file itself.
    if (auto file = Resources::Resolve(name, {".json"})) {
        if (auto text = Resources::ReadFile(*file))
            return RigData::Parse(std::string_view(*text), file->string());
    }
    return nullptr;
}

}  // namespace

const RigAttachment* SkinData::Find(int slot, std::string_view attachment) const {
    // Lets a caller pass on the -1 of a failed FindSlot and get null.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    auto it = slots[slot].find(attachment);
    return it == slots[slot].end() ? nullptr : &it->second;
}

std::shared_ptr<const RigData> RigData::Parse(std::string_view json,
                                              const std::string& sourceName) {
    return RigParser(sourceName).Parse(json);
}

std::shared_ptr<const RigData> RigData::Parse(const nlohmann::json& root,
                                              const std::string& sourceName) {
    return RigParser(sourceName).Parse(root);
}

std::shared_ptr<const RigData> RigData::Load(const std::string& name) {
    return Kept().Load(name, [&] { return ReadRig(name); });
}

void RigData::Preload(const std::string& name) {
    // The name is copied into the closure because the worker may run after the caller's string is
    // gone.
    Kept().Preload(name, [name] { return ReadRig(name); });
}

void RigData::ClearCache() {
    Kept().Clear();
}

int RigData::FindBone(std::string_view bone) const {
    return IndexByName(bones, bone);
}
int RigData::FindSlot(std::string_view slot) const {
    return IndexByName(slots, slot);
}

const SkinData* RigData::FindSkin(std::string_view skin) const {
    int i = IndexByName(skins, skin);
    return i < 0 ? nullptr : &skins[i];
}

const AnimationData* RigData::FindAnimation(std::string_view animation) const {
    int i = IndexByName(animations, animation);
    return i < 0 ? nullptr : &animations[i];
}

}  // namespace engine
