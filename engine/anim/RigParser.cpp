/*
 * Turns a rig's JSON into a RigData, section by section: bones, slots, skins, then animations. The
 * order matters, because each section looks up by name what earlier ones have put in the rig and
 * keeps an index instead of the name. Given text, it first takes the animations already built by
 * QuickReadRig and reads only the remaining document; if that yields no rig, the whole text is
 * parsed again and the animations are read from the document. A fault found along the way is
 * thrown with its place in the file, so a half-read rig is not handed out.
 */
#include "engine/anim/RigParser.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The type is tested first because get_ref throws the library's own error on a value that is not a
// string, and that error would lack the place.
Color HexColor(const Json& v, const std::string& place) {
    if (v.is_string()) {
        if (auto c = Color::FromHex(v.get_ref<const std::string&>())) return *c;
    }
    throw JsonError(place, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// A key without a curve is linear: the default name goes through the same lookup as a written one.
Curve ParseCurve(JsonReader& key) {
    if (auto curve = CurveNamed(key.String("curve", "linear"))) return *curve;
    key.Fail("curve", "must be \"linear\", \"stepped\" or \"smooth\"");
}

// Reads a list of keys in time order; read(key) gives each key's value.
template <class V, class Read>
Timeline<V> ParseKeys(const Json& keys, const std::string& place, Read read) {
    // Iterating a JSON value that is not a list would not fail by itself, so the type is checked
    // before the loop.
    if (!keys.is_array()) throw JsonError(place, "must be a list");
    Timeline<V> timeline;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        JsonReader key(keys[i], ItemPath(place, i));
        Keyframe<V> frame;
        frame.time = key.RequiredFloat("time");
        if (frame.time < 0) key.Fail("time", "must not be negative");
        // Equal times pass, so a value can jump at one moment: times 0, 0.5, 0.5 are accepted,
        // while 0, 0.5, 0.4 fail at the third key. Later code relies on this order to find the
        // last key.
        if (!timeline.keys.empty() && frame.time < timeline.keys.back().time) {
            key.Fail("time", "is earlier than the key before it");
        }
        frame.curve = ParseCurve(key);
        frame.value = read(key);
        // Finish comes after read, once the fields this kind of key knows have all been asked for.
        key.Finish();
        timeline.keys.push_back(std::move(frame));
    }
    return timeline;
}

// ParseKeys keeps time order, so the last key has the greatest time. An empty timeline gives 0,
// which cannot raise a maximum that starts at 0.
template <class V>
float LastKeyTime(const Timeline<V>& t) {
    return t.keys.empty() ? 0.0f : t.keys.back().time;
}

}  // namespace

std::shared_ptr<RigData> RigParser::Parse(std::string_view text) {
    return ReadAsset(source_, [&]() -> std::shared_ptr<RigData> {
        // The quick read takes only a rig it is sure of; any other is read again the careful
        // way, which says what is wrong.
        if (std::optional<QuickRig> quick = QuickReadRig(text)) {
            // Read gives null only when TakeAnimations turns the animations down. A fault in the
            // bones, slots or skins is thrown from here and does not lead to a second read.
            if (auto rig = Read(quick->rest, &*quick)) return rig;
        }
        // The document now holds the animations as well, so the null quick sends Read to
        // ParseAnimations, which can name the faulty place.
        return Read(ParseJson(text), nullptr);
    });
}

// With a document already parsed there is no text for the quick read, so the animations come from
// root.
std::shared_ptr<RigData> RigParser::Parse(const Json& root) {
    return ReadAsset(source_, [&] { return Read(root, nullptr); });
}

// Both ways of reading meet here and differ only in where the animations come from. TakeAnimations
// needs the rig's bones and slots just as ParseAnimations does, so it too must run after them.
std::shared_ptr<RigData> RigParser::Read(const Json& root, QuickRig* quick) {
    JsonReader top(root, "");
    auto rig = std::make_shared<RigData>();
    ParseBones(top, *rig);
    ParseSlots(top, *rig);
    ParseSkins(top, *rig);
    if (!quick) {
        ParseAnimations(top, *rig);
    } else if (!TakeAnimations(*quick, *rig)) {
        return nullptr;
    }
    top.Finish();
    rig->name = source_;
    return rig;
}

// A parent is looked up among the bones already added, so its index is lower than the child's, and
// a cycle or a bone that is its own parent is refused. With "hip" listed before "leg", a leg whose
// parent is "hip" gets parent 0. Code that walks the list forwards meets each parent before its
// children.
void RigParser::ParseBones(JsonReader& root, RigData& rig) {
    const Json& bones = root.RequiredList("bones");
    if (bones.empty()) root.Fail("bones", "must hold at least one bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        JsonReader r(bones[i], ItemPath("bones", i));
        BoneData bone;
        bone.name = r.RequiredText("name");
        r.Label(bone.name);
        // This must run before the push_back below, or the bone would find itself.
        if (rig.FindBone(bone.name) >= 0) r.Fail("repeats a bone name");
        if (r.Find("parent")) {
            std::string parent = r.RequiredText("parent");
            bone.parent = rig.FindBone(parent);
            if (bone.parent < 0)
                r.Fail("parent", "\"" + parent + "\" is not a bone listed before it");
        }
        bone.x = r.Float("x", 0);
        bone.y = r.Float("y", 0);
        bone.rotation = r.Float("rotation", 0);
        bone.length = r.Float("length", 0);
        // A scale left out is 1, which changes nothing; 0 would flatten the bone.
        bone.scaleX = r.Float("scaleX", 1);
        bone.scaleY = r.Float("scaleY", 1);
        r.Finish();
        rig.bones.push_back(std::move(bone));
    }
}

// Slots may be missing altogether, unlike bones. A slot's position in this list is the index that
// skins and slot timelines use.
void RigParser::ParseSlots(JsonReader& root, RigData& rig) {
    const Json* slots = root.List("slots");
    if (!slots) return;
    for (std::size_t i = 0; i < slots->size(); ++i) {
        JsonReader r((*slots)[i], ItemPath("slots", i));
        SlotData slot;
        slot.name = r.RequiredText("name");
        r.Label(slot.name);
        if (rig.FindSlot(slot.name) >= 0) r.Fail("repeats a slot name");
        std::string bone = r.RequiredText("bone");
        // All bones are read by now, so a slot may name a bone from anywhere in the list.
        slot.bone = rig.FindBone(bone);
        if (slot.bone < 0) r.Fail("bone", "\"" + bone + "\" is not a bone");
        // The name is kept without a check, since the skins that hold the attachments are read
        // later.
        if (r.Find("attachment")) slot.attachment = r.RequiredText("attachment");
        r.Finish();
        rig.slots.push_back(std::move(slot));
    }
}

// Names are stored as written, without the "$" that a shape puts before them, and each value must
// be a hex colour, so one palette entry cannot refer to another.
RigParser::Palette RigParser::ParsePalette(JsonReader& skin) {
    Palette palette;
    const Json* colours = skin.Object("palette");
    if (!colours) return palette;
    for (auto& [name, value] : colours->items()) {
        palette[name] = HexColor(value, FieldPath(skin.PathOf("palette"), name));
    }
    return palette;
}

std::optional<Color> RigParser::Paint(std::string_view text, const std::string& skin,
                                      const Palette& palette, const Palette& fallback,
                                      const std::string& place) {
    // Only text starting with "$" is a palette name. "$cloth" looks up "cloth" in the skin's
    // palette, then in the fallback; other text, the empty one included, goes to ResolveHexColor.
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

// When paints is given, it receives each colour text the shapes ask for, plain hex ones included,
// in the order asked. ParseSkins uses that list to tell whether another skin would paint the
// attachment differently.
RigAttachment RigParser::ParseAttachment(const std::string& name, const Json& attachment,
                                         const std::string& skin, const Palette& palette,
                                         const Palette& fallback, const std::string& place,
                                         std::vector<std::string>* paints) {
    JsonReader r(attachment, place);
    RigAttachment a;
    a.name = name;
    const Json& shapes = r.RequiredList("shapes");
    a.shapes.reserve(shapes.size());
    std::string at;
    // The resolver is made once but captures at by reference, so a warning names the shape being
    // read. For that, at must be set before each call to ParseDrawnShape.
    const ColorResolver resolve = [&](std::string_view text) {
        if (paints) paints->emplace_back(text);
        return Paint(text, skin, palette, fallback, at);
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        at = ItemPath(r.PathOf("shapes"), i);
        a.shapes.push_back(ParseDrawnShape(shapes[i], at, resolve));
    }
    r.Finish();
    return a;
}

void RigParser::ParseSkins(JsonReader& root, RigData& rig) {
    // Stands in for a missing "skins" or "default", so that a default skin is built in either case
    // and rig.skins.front() exists.
    static const Json kEmpty = Json::object();
    const Json* skinsJson = root.Object("skins");
    JsonReader skins(skinsJson ? *skinsJson : kEmpty, "skins");
    const Json* defaultJson = skins.Object("default");
    JsonReader defaultSkin(defaultJson ? *defaultJson : kEmpty, "skins.default");
    const Palette defaultPalette = ParsePalette(defaultSkin);
    // The colours each default attachment asks for. A skin whose palette gives all of them as
    // the default palette does shows that attachment as the default skin does: most skins
    // recolour a few parts and leave the rest.
    std::vector<std::map<std::string, std::vector<std::string>, std::less<>>> defaultPaints(
        rig.slots.size());
    // Tells whether a skin's palette leaves an attachment as the default skin paints it. With
    // cloth red by default and blue in the skin, an attachment using "$cloth" differs and is
    // parsed again; one using only "$hair", which the skin does not set, can be copied.
    auto paintsAlike = [&](const Palette& palette, const std::vector<std::string>& paints) {
        return std::all_of(paints.begin(), paints.end(), [&](std::string_view text) {
            if (text.empty() || text.front() != '$') return true;
            auto own = palette.find(text.substr(1));
            auto fallback = defaultPalette.find(text.substr(1));
            // A name in neither is painted white, with a warning for each skin.
            return fallback != defaultPalette.end() &&
                   (own == palette.end() || own->second == fallback->second);
        });
    };

    // Every skin is flattened at load: its own attachments over the default ones, each painted
    // with the skin's palette over the default palette.
    auto build = [&](const std::string& name, JsonReader& skin) {
        // The default palette is already read and serves as the fallback in Paint, so the default
        // skin finds its colours there with an empty palette of its own.
        const Palette palette = name == "default" ? Palette{} : ParsePalette(skin);
        SkinData data;
        data.name = name;
        data.slots.resize(rig.slots.size());
        // The default skin goes first so that the skin's own attachments overwrite it. If the
        // default has "face" and "helmet" in a slot and the skin has only "face", the result is
        // its own face and the default helmet.
        for (JsonReader* source : {&defaultSkin, &skin}) {
            if (const Json* bySlot = source->Object("attachments")) {
                for (auto& [slotName, attachments] : bySlot->items()) {
                    std::string slotAt = FieldPath(source->PathOf("attachments"), slotName);
                    int slot = rig.FindSlot(slotName);
                    if (slot < 0) throw JsonError(slotAt, "\"" + slotName + "\" is not a slot");
                    if (!attachments.is_object()) throw JsonError(slotAt, "must be an object");
                    for (auto& [attName, attachment] : attachments.items()) {
                        RigAttachment& into = data.slots[slot][attName];
                        const bool isDefault = name == "default";
                        if (!isDefault && source == &defaultSkin &&
                            paintsAlike(palette, defaultPaints[slot].find(attName)->second)) {
                            // The front skin is the default one, because it is built first.
                            into = *rig.skins.front().Find(slot, attName);
                            continue;
                        }
                        into = ParseAttachment(attName, attachment, name, palette, defaultPalette,
                                               FieldPath(slotAt, attName),
                                               isDefault ? &defaultPaints[slot][attName] : nullptr);
                    }
                }
            }
            if (source == &skin) break;  // the default skin is its own fallback
        }
        rig.skins.push_back(std::move(data));
    };
    // Must come before the other skins, which read defaultPaints and copy from rig.skins.front().
    build("default", defaultSkin);
    defaultSkin.Finish();
    if (!skinsJson) return;
    for (auto& [name, skinJson] : skinsJson->items()) {
        if (name == "default") continue;
        JsonReader skin(skins.Require(name), FieldPath("skins", name));
        build(name, skin);
        skin.Finish();
    }
    skins.Finish();
}

// The library walks an object's members in name order, so the animations end up sorted by name,
// the same order the quick read sorts them into.
void RigParser::ParseAnimations(JsonReader& root, RigData& rig) {
    const Json* animations = root.Object("animations");
    if (!animations) return;
    for (auto& [name, anim] : animations->items()) {
        rig.animations.push_back(ParseAnimation(name, anim, rig, FieldPath("animations", name)));
    }
}

// The quick read numbers bones and slots by first appearance, as it may meet them before the rig's
// own lists. Here those numbers become rig indexes: with boneNames "arm", "hip" and a rig listing
// hip then arm, the table is 1, 0, and a timeline for bone 0 moves to bone 1.
bool RigParser::TakeAnimations(QuickRig& quick, RigData& rig) {
    auto indexes = [](const std::vector<std::string>& names, auto find) {
        std::vector<int> found;
        for (const std::string& name : names) found.push_back(find(name));
        return found;
    };
    const std::vector<int> bones =
        indexes(quick.boneNames, [&](const std::string& n) { return rig.FindBone(n); });
    const std::vector<int> slots =
        indexes(quick.slotNames, [&](const std::string& n) { return rig.FindSlot(n); });
    // Checked before any timeline is changed. One unknown name refuses the lot, and the second
    // read then reports where it stands.
    if (std::ranges::find(bones, -1) != bones.end() || std::ranges::find(slots, -1) != slots.end())
        return false;
    for (AnimationData& a : quick.animations) {
        for (BoneTimelines& t : a.bones) t.bone = bones[t.bone];
        for (SlotTimelines& t : a.slots) t.slot = slots[t.slot];
    }
    rig.animations = std::move(quick.animations);
    rig.animations.shrink_to_fit();
    return true;
}

// Gathers the latest time over all timelines and events as it goes, for use as the duration when
// the file gives none.
AnimationData RigParser::ParseAnimation(const std::string& name, const Json& anim,
                                        const RigData& rig, const std::string& place) {
    JsonReader r(anim, place);
    AnimationData data;
    data.name = name;
    float lastKey = 0;
    if (const Json* bones = r.Object("bones")) {
        for (auto& [boneName, timelines] : bones->items()) {
            std::string at = FieldPath(r.PathOf("bones"), boneName);
            int bone = rig.FindBone(boneName);
            if (bone < 0) throw JsonError(at, "\"" + boneName + "\" is not a bone");
            BoneTimelines t = ParseBoneTimelines(bone, timelines, at);
            lastKey = std::max(
                {lastKey, LastKeyTime(t.rotate), LastKeyTime(t.translate), LastKeyTime(t.scale)});
            data.bones.push_back(std::move(t));
        }
    }
    if (const Json* slots = r.Object("slots")) {
        for (auto& [slotName, timelines] : slots->items()) {
            std::string at = FieldPath(r.PathOf("slots"), slotName);
            int slot = rig.FindSlot(slotName);
            if (slot < 0) throw JsonError(at, "\"" + slotName + "\" is not a slot");
            SlotTimelines t = ParseSlotTimelines(slot, timelines, at);
            lastKey = std::max({lastKey, LastKeyTime(t.attachment), LastKeyTime(t.color)});
            data.slots.push_back(std::move(t));
        }
    }
    if (const Json* events = r.List("events")) {
        for (std::size_t i = 0; i < events->size(); ++i) {
            JsonReader e((*events)[i], ItemPath(r.PathOf("events"), i));
            AnimationEvent event{e.RequiredText("name"), e.RequiredFloat("time")};
            if (event.time < 0) e.Fail("time", "must not be negative");
            e.Finish();
            lastKey = std::max(lastKey, event.time);
            data.events.push_back(std::move(event));
        }
        // Unlike keys, events may be listed in any order. The stable sort keeps events of the same
        // time in file order.
        std::stable_sort(
            data.events.begin(), data.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // With a last bone key at 0.8 and an event at 1.2, a missing duration becomes 1.2. A written
    // duration wins even when it is shorter than that.
    data.duration = r.Float("duration", lastKey);
    if (data.duration < 0) r.Fail("duration", "must not be negative");
    r.Finish();
    return data;
}

// A kind that is not listed leaves its timeline empty, and an unknown kind is an error.
BoneTimelines RigParser::ParseBoneTimelines(int bone, const Json& timelines,
                                            const std::string& place) {
    if (!timelines.is_object()) throw JsonError(place, "must be an object");
    BoneTimelines t;
    t.bone = bone;
    for (auto& [kind, keys] : timelines.items()) {
        std::string at = FieldPath(place, kind);
        if (kind == "rotate") {
            t.rotate =
                ParseKeys<float>(keys, at, [](JsonReader& k) { return k.RequiredFloat("value"); });
        } else if (kind == "translate" || kind == "scale") {
            // A key may give one axis only, and the other takes the value that changes nothing: x
            // 2 alone reads as (2, 1) for scale and (2, 0) for translate.
            float rest = kind == "scale" ? 1.0f : 0.0f;
            auto read = [rest](JsonReader& k) {
                return Vec2{k.Float("x", rest), k.Float("y", rest)};
            };
            (kind == "scale" ? t.scale : t.translate) = ParseKeys<Vec2>(keys, at, read);
        } else {
            throw JsonError(at, "is not a bone timeline (rotate, translate or scale)");
        }
    }
    return t;
}

SlotTimelines RigParser::ParseSlotTimelines(int slot, const Json& timelines,
                                            const std::string& place) {
    if (!timelines.is_object()) throw JsonError(place, "must be an object");
    SlotTimelines t;
    t.slot = slot;
    for (auto& [kind, keys] : timelines.items()) {
        std::string at = FieldPath(place, kind);
        if (kind == "attachment") {
            t.attachment = ParseKeys<std::optional<std::string>>(
                keys, at, [](JsonReader& k) -> std::optional<std::string> {
                    // A null name hides the slot; the field itself must be there.
                    if (!k.Has("name")) k.Fail("name", "is missing");
                    // Has was true, so nothing found here means the name is written as null.
                    if (!k.Find("name")) return std::nullopt;
                    return k.RequiredText("name");
                });
        } else if (kind == "color") {
            t.color = ParseKeys<Color>(keys, at, [](JsonReader& k) {
                // Colour keys go through HexColor and not Paint, so no palette applies to them.
                return HexColor(k.Require("color"), k.PathOf("color"));
            });
        } else {
            throw JsonError(at, "is not a slot timeline (attachment or color)");
        }
    }
    return t;
}

}  // namespace engine
