#include "engine/anim/RigParser.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

struct RigError : std::runtime_error {
    RigError(std::string where, const std::string& what)
        : std::runtime_error(what), place(std::move(where)) {}
    std::string place;
};

std::string Join(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : place + "." + std::string(key);
}
std::string Index(const std::string& place, std::size_t i) {
    return place + "[" + std::to_string(i) + "]";
}

const Json& Member(const Json& obj, const char* key, const std::string& place) {
    auto it = obj.find(key);
    if (it == obj.end()) throw RigError(Join(place, key), "is missing");
    return *it;
}

float Number(const Json& obj, const char* key, const std::string& place) {
    const Json& v = Member(obj, key, place);
    if (!v.is_number()) throw RigError(Join(place, key), "must be a number");
    return v.get<float>();
}

float Number(const Json& obj, const char* key, float fallback, const std::string& place) {
    return obj.contains(key) ? Number(obj, key, place) : fallback;
}

std::string Text(const Json& obj, const char* key, const std::string& place) {
    const Json& v = Member(obj, key, place);
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        throw RigError(Join(place, key), "must be a non-empty text");
    }
    return v.get<std::string>();
}

void ExpectObject(const Json& v, const std::string& place) {
    if (!v.is_object()) throw RigError(place, "must be an object");
}
void ExpectArray(const Json& v, const std::string& place) {
    if (!v.is_array()) throw RigError(place, "must be an array");
}

Color HexColor(const Json& v, const std::string& place) {
    if (v.is_string()) {
        if (auto c = Color::FromHex(v.get_ref<const std::string&>())) return *c;
    }
    throw RigError(place, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

Curve ParseCurve(const Json& key, const std::string& place) {
    if (!key.contains("curve")) return Curve::Linear;
    const Json& c = key["curve"];
    if (c == "linear") return Curve::Linear;
    if (c == "stepped") return Curve::Stepped;
    if (c == "smooth") return Curve::Smooth;
    throw RigError(Join(place, "curve"), "must be \"linear\", \"stepped\" or \"smooth\"");
}

// Reads an array of keys in time order; read(key, place) gives each key's value.
template <class V, class Read>
Timeline<V> ParseKeys(const Json& keys, const std::string& place, Read read) {
    ExpectArray(keys, place);
    Timeline<V> timeline;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string at = Index(place, i);
        const Json& key = keys[i];
        ExpectObject(key, at);
        Keyframe<V> frame;
        frame.time = Number(key, "time", at);
        if (frame.time < 0) throw RigError(Join(at, "time"), "must not be negative");
        if (!timeline.keys.empty() && frame.time < timeline.keys.back().time) {
            throw RigError(Join(at, "time"), "is earlier than the key before it");
        }
        frame.curve = ParseCurve(key, at);
        frame.value = read(key, at);
        timeline.keys.push_back(std::move(frame));
    }
    return timeline;
}

template <class V>
float LastKeyTime(const Timeline<V>& t) {
    return t.keys.empty() ? 0.0f : t.keys.back().time;
}

}  // namespace

std::shared_ptr<RigData> RigParser::Parse(std::string_view text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Log::Error("rig " + source_ + ": not valid JSON: " + e.what());
        return nullptr;
    }
    return Parse(root);
}

std::shared_ptr<RigData> RigParser::Parse(const Json& root) {
    try {
        ExpectObject(root, "the top level");
        auto rig = std::make_shared<RigData>();
        ParseBones(root, *rig);
        ParseSlots(root, *rig);
        ParseSkins(root, *rig);
        ParseAnimations(root, *rig);
        rig->name = source_;
        return rig;
    } catch (const RigError& e) {
        Log::Error("rig " + source_ + ": " + e.place + ": " + e.what());
    } catch (const Json::exception& e) {
        Log::Error("rig " + source_ + ": " + e.what());
    }
    return nullptr;
}

void RigParser::ParseBones(const Json& root, RigData& rig) {
    const Json& bones = Member(root, "bones", "");
    ExpectArray(bones, "bones");
    if (bones.empty()) throw RigError("bones", "must hold at least one bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        std::string at = Index("bones", i);
        ExpectObject(bones[i], at);
        BoneData bone;
        bone.name = Text(bones[i], "name", at);
        at += " (\"" + bone.name + "\")";
        if (rig.FindBone(bone.name) >= 0) throw RigError(at, "repeats a bone name");
        if (bones[i].contains("parent")) {
            std::string parent = Text(bones[i], "parent", at);
            bone.parent = rig.FindBone(parent);
            if (bone.parent < 0) {
                throw RigError(Join(at, "parent"),
                               "\"" + parent + "\" is not a bone listed before it");
            }
        }
        bone.x = Number(bones[i], "x", 0, at);
        bone.y = Number(bones[i], "y", 0, at);
        bone.rotation = Number(bones[i], "rotation", 0, at);
        bone.length = Number(bones[i], "length", 0, at);
        bone.scaleX = Number(bones[i], "scaleX", 1, at);
        bone.scaleY = Number(bones[i], "scaleY", 1, at);
        rig.bones.push_back(std::move(bone));
    }
}

void RigParser::ParseSlots(const Json& root, RigData& rig) {
    if (!root.contains("slots")) return;
    const Json& slots = root["slots"];
    ExpectArray(slots, "slots");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        std::string at = Index("slots", i);
        ExpectObject(slots[i], at);
        SlotData slot;
        slot.name = Text(slots[i], "name", at);
        at += " (\"" + slot.name + "\")";
        if (rig.FindSlot(slot.name) >= 0) throw RigError(at, "repeats a slot name");
        std::string bone = Text(slots[i], "bone", at);
        slot.bone = rig.FindBone(bone);
        if (slot.bone < 0) throw RigError(Join(at, "bone"), "\"" + bone + "\" is not a bone");
        if (slots[i].contains("attachment") && !slots[i]["attachment"].is_null()) {
            slot.attachment = Text(slots[i], "attachment", at);
        }
        rig.slots.push_back(std::move(slot));
    }
}

RigParser::Palette RigParser::ParsePalette(const Json& skin, const std::string& place) {
    Palette palette;
    if (!skin.contains("palette")) return palette;
    std::string at = Join(place, "palette");
    ExpectObject(skin["palette"], at);
    for (auto& [name, value] : skin["palette"].items()) {
        palette[name] = HexColor(value, Join(at, name));
    }
    return palette;
}

std::optional<Color> RigParser::Paint(std::string_view text, const std::string& skin,
                                      const Palette& palette, const Palette& fallback,
                                      const std::string& place) {
    if (text.empty() || text.front() != '$') return ResolveHexColor(text);
    std::string_view ref = text.substr(1);
    if (auto it = palette.find(ref); it != palette.end()) return it->second;
    if (auto it = fallback.find(ref); it != fallback.end()) return it->second;
    // A palette typo should not take the whole figure away: paint it white and say so once.
    if (warnedPalette_.emplace(skin, std::string(text)).second) {
        Log::Warning("rig " + source_ + ": " + place + ": skin \"" + skin +
                     "\" has no palette colour " + std::string(text) + "; painting it white");
    }
    return Color::White();
}

DrawnShape RigParser::ParseShape(const Json& shape, const std::string& skin, const Palette& palette,
                                 const Palette& fallback, const std::string& place) {
    ColorResolver resolve = [&](std::string_view text) -> std::optional<Color> {
        return Paint(text, skin, palette, fallback, place);
    };
    std::string error;
    std::optional<DrawnShape> parsed = ParseDrawnShape(shape, resolve, error);
    if (!parsed) throw RigError(place, error);
    return std::move(*parsed);
}

RigAttachment RigParser::ParseAttachment(const std::string& name, const Json& attachment,
                                         const std::string& skin, const Palette& palette,
                                         const Palette& fallback, const std::string& place) {
    ExpectObject(attachment, place);
    RigAttachment a;
    a.name = name;
    const Json& shapes = Member(attachment, "shapes", place);
    std::string at = Join(place, "shapes");
    ExpectArray(shapes, at);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        a.shapes.push_back(ParseShape(shapes[i], skin, palette, fallback, Index(at, i)));
    }
    return a;
}

void RigParser::ParseSkins(const Json& root, RigData& rig) {
    static const Json kEmpty = Json::object();
    const Json& skins = root.contains("skins") ? root["skins"] : kEmpty;
    ExpectObject(skins, "skins");
    const Json& defaultSkin = skins.contains("default") ? skins["default"] : kEmpty;
    ExpectObject(defaultSkin, "skins.default");
    const Palette defaultPalette = ParsePalette(defaultSkin, "skins.default");

    // Every skin is flattened at load: its own attachments over the default ones, each painted
    // with the skin's palette over the default palette.
    auto build = [&](const std::string& name, const Json& skin) {
        std::string place = Join("skins", name);
        ExpectObject(skin, place);
        const Palette palette = name == "default" ? Palette{} : ParsePalette(skin, place);
        SkinData data;
        data.name = name;
        data.slots.resize(rig.slots.size());
        for (const Json* source : {&defaultSkin, &skin}) {
            if (!source->contains("attachments")) continue;
            std::string from = source == &skin ? place : "skins.default";
            std::string at = Join(from, "attachments");
            const Json& bySlot = (*source)["attachments"];
            ExpectObject(bySlot, at);
            for (auto& [slotName, attachments] : bySlot.items()) {
                std::string slotAt = Join(at, slotName);
                int slot = rig.FindSlot(slotName);
                if (slot < 0) throw RigError(slotAt, "\"" + slotName + "\" is not a slot");
                ExpectObject(attachments, slotAt);
                for (auto& [attName, attachment] : attachments.items()) {
                    data.slots[slot][attName] = ParseAttachment(
                        attName, attachment, name, palette, defaultPalette, Join(slotAt, attName));
                }
            }
            if (source == &skin) break;  // the default skin is its own fallback
        }
        rig.skins.push_back(std::move(data));
    };
    build("default", defaultSkin);
    for (auto& [name, skin] : skins.items()) {
        if (name != "default") build(name, skin);
    }
}

void RigParser::ParseAnimations(const Json& root, RigData& rig) {
    if (!root.contains("animations")) return;
    const Json& animations = root["animations"];
    ExpectObject(animations, "animations");
    for (auto& [name, anim] : animations.items()) {
        rig.animations.push_back(ParseAnimation(name, anim, rig, Join("animations", name)));
    }
}

AnimationData RigParser::ParseAnimation(const std::string& name, const Json& anim,
                                        const RigData& rig, const std::string& place) {
    ExpectObject(anim, place);
    AnimationData data;
    data.name = name;
    float lastKey = 0;
    if (anim.contains("bones")) {
        std::string at = Join(place, "bones");
        ExpectObject(anim["bones"], at);
        for (auto& [boneName, timelines] : anim["bones"].items()) {
            int bone = rig.FindBone(boneName);
            if (bone < 0) throw RigError(Join(at, boneName), "\"" + boneName + "\" is not a bone");
            BoneTimelines t = ParseBoneTimelines(bone, timelines, Join(at, boneName));
            lastKey = std::max(
                {lastKey, LastKeyTime(t.rotate), LastKeyTime(t.translate), LastKeyTime(t.scale)});
            data.bones.push_back(std::move(t));
        }
    }
    if (anim.contains("slots")) {
        std::string at = Join(place, "slots");
        ExpectObject(anim["slots"], at);
        for (auto& [slotName, timelines] : anim["slots"].items()) {
            int slot = rig.FindSlot(slotName);
            if (slot < 0) throw RigError(Join(at, slotName), "\"" + slotName + "\" is not a slot");
            SlotTimelines t = ParseSlotTimelines(slot, timelines, Join(at, slotName));
            lastKey = std::max({lastKey, LastKeyTime(t.attachment), LastKeyTime(t.color)});
            data.slots.push_back(std::move(t));
        }
    }
    if (anim.contains("events")) {
        std::string at = Join(place, "events");
        ExpectArray(anim["events"], at);
        for (std::size_t i = 0; i < anim["events"].size(); ++i) {
            const Json& e = anim["events"][i];
            std::string eventAt = Index(at, i);
            ExpectObject(e, eventAt);
            AnimationEvent event{Text(e, "name", eventAt), Number(e, "time", eventAt)};
            if (event.time < 0) throw RigError(Join(eventAt, "time"), "must not be negative");
            lastKey = std::max(lastKey, event.time);
            data.events.push_back(std::move(event));
        }
        std::stable_sort(
            data.events.begin(), data.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    data.duration = Number(anim, "duration", lastKey, place);
    if (data.duration < 0) throw RigError(Join(place, "duration"), "must not be negative");
    return data;
}

BoneTimelines RigParser::ParseBoneTimelines(int bone, const Json& timelines,
                                            const std::string& place) {
    ExpectObject(timelines, place);
    BoneTimelines t;
    t.bone = bone;
    for (auto& [kind, keys] : timelines.items()) {
        std::string at = Join(place, kind);
        if (kind == "rotate") {
            t.rotate = ParseKeys<float>(keys, at, [](const Json& k, const std::string& p) {
                return Number(k, "value", p);
            });
        } else if (kind == "translate" || kind == "scale") {
            float rest = kind == "scale" ? 1.0f : 0.0f;
            auto read = [rest](const Json& k, const std::string& p) {
                return Vec2{Number(k, "x", rest, p), Number(k, "y", rest, p)};
            };
            (kind == "scale" ? t.scale : t.translate) = ParseKeys<Vec2>(keys, at, read);
        } else {
            throw RigError(at, "is not a bone timeline (rotate, translate or scale)");
        }
    }
    return t;
}

SlotTimelines RigParser::ParseSlotTimelines(int slot, const Json& timelines,
                                            const std::string& place) {
    ExpectObject(timelines, place);
    SlotTimelines t;
    t.slot = slot;
    for (auto& [kind, keys] : timelines.items()) {
        std::string at = Join(place, kind);
        if (kind == "attachment") {
            t.attachment = ParseKeys<std::optional<std::string>>(
                keys, at, [](const Json& k, const std::string& p) -> std::optional<std::string> {
                    if (Member(k, "name", p).is_null()) return std::nullopt;
                    return Text(k, "name", p);
                });
        } else if (kind == "color") {
            t.color = ParseKeys<Color>(keys, at, [](const Json& k, const std::string& p) {
                return HexColor(Member(k, "color", p), Join(p, "color"));
            });
        } else {
            throw RigError(at, "is not a slot timeline (attachment or color)");
        }
    }
    return t;
}

}  // namespace engine
