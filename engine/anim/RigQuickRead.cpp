/*
 * Reads a rig's text in a single pass of the JSON library's event parser, building the animations
 * directly and the rest as an ordinary document. The stack of open places decides where an event
 * goes: while it is empty, events pass to the document builder; otherwise they fill the current
 * key, timeline, bone or slot, and animation, each handed to the one around it when it closes.
 * Anything unexpected stops the read with no reason given, and the caller is left to read the text
 * another way. Timelines refer to bones and slots by their place in boneNames and slotNames, which
 * the caller must turn into rig indexes.
 */
#include "engine/anim/RigQuickRead.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;

// Where the reader stands inside "animations".
enum class In : std::uint8_t {
    Animations,
    Animation,
    Bones,
    BoneTimelines,
    Slots,
    SlotTimelines,
    Keys,
    Key,
    Events,
    Event,
};

// The fields of the objects inside "animations", a bit each, so that an object knows which it
// has met already.
enum Field : std::uint32_t {
    kNoField = 0,
    kDuration = 1u << 0,
    kBones = 1u << 1,
    kSlots = 1u << 2,
    kEvents = 1u << 3,
    kRotate = 1u << 4,
    kTranslate = 1u << 5,
    kScale = 1u << 6,
    kAttachment = 1u << 7,
    kColor = 1u << 8,
    kTime = 1u << 9,
    kCurve = 1u << 10,
    kValue = 1u << 11,
    kX = 1u << 12,
    kY = 1u << 13,
    kName = 1u << 14,
    // A key's "color" field has its own bit, apart from kColor, which is the timeline of the same
    // spelling.
    kKeyColor = 1u << 15,
};

struct Named {
    std::string_view name;
    std::uint32_t field;
};

constexpr Named kAnimationFields[] = {
    {"duration", kDuration}, {"bones", kBones}, {"slots", kSlots}, {"events", kEvents}};
constexpr Named kBoneTimelines[] = {
    {"rotate", kRotate}, {"translate", kTranslate}, {"scale", kScale}};
constexpr Named kSlotTimelines[] = {{"attachment", kAttachment}, {"color", kColor}};
// One table serves the keys of every timeline; KeyShape then narrows it to the fields the current
// timeline takes.
constexpr Named kKeyFields[] = {{"time", kTime}, {"curve", kCurve}, {"value", kValue},   {"x", kX},
                                {"y", kY},       {"name", kName},   {"color", kKeyColor}};
constexpr Named kEventFields[] = {{"name", kName}, {"time", kTime}};

// What a key of each timeline may hold and must hold.
struct KeyShape {
    std::uint32_t allowed;
    std::uint32_t required;
};

// The curve is optional everywhere, and so are x and y, which start at rest values. The default
// case is kColor, the one other field that can open a list of keys.
KeyShape ShapeOfKeys(std::uint32_t timeline) {
    switch (timeline) {
        case kRotate:
            return {kTime | kCurve | kValue, kTime | kValue};
        case kTranslate:
        case kScale:
            return {kTime | kCurve | kX | kY, kTime};
        case kAttachment:
            return {kTime | kCurve | kName, kTime | kName};
        default:
            return {kTime | kCurve | kKeyColor, kTime | kKeyColor};
    }
}

struct KeyRead {
    // Bits of the fields met so far. They tell a name written as null from one left out, since
    // name is none in both cases.
    std::uint32_t seen = 0;
    float time = 0, value = 0, x = 0, y = 0;
    Curve curve = Curve::Linear;
    std::optional<std::string> name;  // none: the key hides the slot
    Color color;
};

// Field names are a few letters: compared here rather than in a call to memcmp.
bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// A timeline's keys are gathered in a list kept from timeline to timeline and then copied at
// their own size: no list grown key by key, and none holding room it does not use.
template <class V>
void TakeKeys(std::vector<Keyframe<V>>& read, Timeline<V>& into) {
    into.keys.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    // Clearing keeps the room for the next timeline, and it must happen here because EndKey only
    // appends.
    read.clear();
}

// The document lists an object's members by name and keeps the last of a name given twice;
// the quick read gives up on the second. The timelines name their bone or slot (member) by its
// place in names.
template <class T>
bool TakeByName(std::vector<T>& read, int T::*member, const std::vector<std::string>& names,
                std::vector<T>& into) {
    into.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    read.clear();
    // Sorted by name and not by number, since numbers follow first appearance: if "leg" was met
    // before "arm", leg is 0 and arm 1, yet arm must come first, as it does in a document.
    std::sort(into.begin(), into.end(),
              [&](const T& a, const T& b) { return names[a.*member] < names[b.*member]; });
    // Equal names share a number and stand side by side after the sort, so comparing neighbours
    // finds every repeat.
    return std::adjacent_find(into.begin(), into.end(), [&](const T& a, const T& b) {
               return a.*member == b.*member;
           }) == into.end();
}

// The place of a name in names, added when new.
int Numbered(std::map<std::string, int, std::less<>>& numbers, std::vector<std::string>& names,
             const std::string& name) {
    // The number is the name's index in names, which holds because both grow together: "hip" gets
    // 0, "leg" 1, and "hip" met again gives 0.
    auto [it, added] = numbers.try_emplace(name, static_cast<int>(names.size()));
    if (added) names.push_back(name);
    return it->second;
}

// Where the reader stands, outermost first. Nothing inside "animations" nests deeper than a key
// in a timeline of a bone.
class OpenStack {
public:
    bool empty() const { return size_ == 0; }
    // Like Pop, needs a stack that is not empty; QuickReader checks InAnimations before it comes
    // here.
    In back() const { return items_[size_ - 1]; }
    bool Push(In in) {
        if (size_ == items_.size()) return false;
        items_[size_++] = in;
        return true;
    }
    In Pop() { return items_[--size_]; }

private:
    // The deepest path is animations, animation, bones, bone timelines, keys, key: six places of
    // the eight.
    std::array<In, 8> items_{};
    std::size_t size_ = 0;
};

// The JSON library's reading events. Outside "animations" they build the document of the rest;
// inside, the animation being read. Any handler answering false stops the read.
class QuickReader {
public:
    // The document builder writes straight into rig.rest, so the rig must outlive the reader.
    explicit QuickReader(QuickRig& rig) : rig_(rig), document_(rig.rest) {}

    bool null() {
        return Scalar([&] { return document_.null(); }, [&] { return Null(); });
    }
    bool boolean(bool b) {
        // No field inside "animations" takes a boolean.
        return Scalar([&] { return document_.boolean(b); }, [] { return false; });
    }
    bool number_integer(Json::number_integer_t n) {
        // Whole numbers become doubles inside "animations", so Number handles every kind of number
        // with one range check.
        return Scalar([&] { return document_.number_integer(n); },
                      [&] { return Number(static_cast<double>(n)); });
    }
    bool number_unsigned(Json::number_unsigned_t n) {
        return Scalar([&] { return document_.number_unsigned(n); },
                      [&] { return Number(static_cast<double>(n)); });
    }
    bool number_float(Json::number_float_t n, const Json::string_t& text) {
        return Scalar([&] { return document_.number_float(n, text); }, [&] { return Number(n); });
    }
    bool string(Json::string_t& s) {
        return Scalar([&] { return document_.string(s); }, [&] { return Text(s); });
    }
    // JSON text has no binary values, but the library's event interface asks for the handler.
    bool binary(Json::binary_t&) { return false; }

    bool start_object(std::size_t size) {
        ++depth_;
        if (animationsNext_) {
            // Dropped at once, or the next object would be taken for "animations" too.
            animationsNext_ = false;
            return open_.Push(In::Animations);
        }
        return InAnimations() ? OpenObject() : document_.start_object(size);
    }
    bool start_array(std::size_t size) {
        ++depth_;
        if (animationsNext_) return false;
        if (InAnimations()) return OpenArray();
        return depth_ > 1 && document_.start_array(size);  // the file itself must be an object
    }
    bool end_object() {
        --depth_;
        // InAnimations is asked before Close pops, so the brace that ends "animations" is still
        // handled here. The document builder never saw that object open and must not see it close.
        return InAnimations() ? Close() : document_.end_object();
    }
    bool end_array() {
        --depth_;
        return InAnimations() ? Close() : document_.end_array();
    }
    bool key(Json::string_t& key) {
        if (InAnimations()) return Key(key);
        // Only a member of the outermost object counts; the same name deeper down belongs to the
        // document. The key is not passed on, so rest has no "animations" member.
        if (depth_ == 1 && key == "animations") {
            if (animationsMet_) return false;
            animationsMet_ = animationsNext_ = true;
            return true;
        }
        return document_.key(key);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    bool InAnimations() const { return !open_.empty(); }

    // Sends a single value to the document or to the animation being read, by where the reader
    // stands.
    template <class Rest, class Animation>
    bool Scalar(Rest rest, Animation animation) {
        if (animationsNext_) return false;  // "animations" that is not an object
        if (InAnimations()) return animation();
        return depth_ > 0 && rest();  // the file itself must be an object
    }

    // Looks a key up, refuses an unknown or repeated one, and leaves its bit in field_ so that the
    // value that follows knows where to go. The caller passes the seen bits of the object it is
    // in.
    template <std::size_t N>
    bool Meet(const Named (&fields)[N], std::string_view key, std::uint32_t& seen) {
        for (const Named& f : fields) {
            if (!Same(f.name, key)) continue;
            if (seen & f.field) return false;
            seen |= f.field;
            field_ = f.field;
            return true;
        }
        return false;
    }

    bool Key(const std::string& key) {
        switch (open_.back()) {
            case In::Animations:
                name_ = key;
                return true;
            case In::Bones:
                // Reset at the key and not when the object opens, because the number comes from
                // the name.
                bone_ = {};
                bone_.bone = Numbered(boneNumbers_, rig_.boneNames, key);
                return true;
            case In::Slots:
                slot_ = {};
                slot_.slot = Numbered(slotNumbers_, rig_.slotNames, key);
                return true;
            case In::Animation:
                return Meet(kAnimationFields, key, animationSeen_);
            case In::BoneTimelines:
                return Meet(kBoneTimelines, key, timelinesSeen_);
            case In::SlotTimelines:
                return Meet(kSlotTimelines, key, timelinesSeen_);
            case In::Key:
                // Meet must run first, as it sets field_. An "x" in a rotate key is found in the
                // table but is not among the allowed fields, so the read stops.
                return Meet(kKeyFields, key, key_.seen) && (field_ & keyShape_.allowed);
            case In::Event:
                return Meet(kEventFields, key, eventSeen_);
            default:
                return false;
        }
    }

    bool OpenObject() {
        switch (open_.back()) {
            case In::Animations:
                animation_ = {};
                // The name came with the key just before this object, so it can be moved out.
                animation_.name = std::move(name_);
                animationSeen_ = 0;
                lastKey_ = 0;
                return open_.Push(In::Animation);
            case In::Animation:
                if (field_ == kBones) return open_.Push(In::Bones);
                if (field_ == kSlots) return open_.Push(In::Slots);
                return false;
            case In::Bones:
                timelinesSeen_ = 0;
                return open_.Push(In::BoneTimelines);
            case In::Slots:
                timelinesSeen_ = 0;
                return open_.Push(In::SlotTimelines);
            case In::Keys:
                key_ = {};
                // Set after the reset, so that an axis the key leaves out keeps its rest value: a
                // scale key with only x 2 becomes (2, 1).
                key_.x = key_.y = timeline_ == kScale ? 1.0f : 0.0f;
                return open_.Push(In::Key);
            case In::Events:
                event_ = {};
                eventSeen_ = 0;
                return open_.Push(In::Event);
            default:
                return false;
        }
    }

    bool OpenArray() {
        switch (open_.back()) {
            case In::Animation:
                return field_ == kEvents && open_.Push(In::Events);
            case In::BoneTimelines:
            case In::SlotTimelines:
                // Kept apart from field_, which the fields of each key overwrite, because EndKey
                // and EndKeys still need to know the timeline.
                timeline_ = field_;
                keyShape_ = ShapeOfKeys(timeline_);
                // Starting at 0 makes a negative first time fail the order check in EndKey.
                previousTime_ = 0;
                return open_.Push(In::Keys);
            default:
                return false;
        }
    }

    // Finishes whatever place was innermost and hands it outward. The bones and slots objects need
    // nothing more, as their members were stored when each of them closed.
    bool Close() {
        switch (open_.Pop()) {
            case In::Key:
                return EndKey();
            case In::Keys:
                EndKeys();
                return true;
            case In::BoneTimelines:
                bones_.push_back(std::move(bone_));
                return true;
            case In::SlotTimelines:
                slots_.push_back(std::move(slot_));
                return true;
            case In::Event:
                // An event needs both its name and its time, in whichever order they were written.
                if ((eventSeen_ & (kName | kTime)) != (kName | kTime)) return false;
                lastKey_ = std::max(lastKey_, event_.time);
                animation_.events.push_back(std::move(event_));
                return true;
            case In::Animation:
                return EndAnimation();
            case In::Animations:
                return EndAnimations();
            default:
                return true;
        }
    }

    bool Number(double d) {
        // A double beyond the float range has no defined conversion, so it is refused before the
        // cast.
        if (std::abs(d) > std::numeric_limits<float>::max()) return false;
        const float f = static_cast<float>(d);
        switch (open_.back()) {
            case In::Animation:
                // The value is stored before the field is checked, which does no harm: a false
                // answer ends the read and the rig is dropped.
                animation_.duration = f;
                return field_ == kDuration && f >= 0;
            case In::Event:
                event_.time = f;
                return field_ == kTime && f >= 0;
            case In::Key:
                switch (field_) {
                    case kTime:
                        key_.time = f;
                        return true;
                    case kValue:
                        key_.value = f;
                        return true;
                    case kX:
                        key_.x = f;
                        return true;
                    case kY:
                        key_.y = f;
                        return true;
                    default:
                        return false;
                }
            default:
                return false;
        }
    }

    bool Text(std::string& s) {
        if (open_.back() == In::Event) {
            event_.name = std::move(s);
            return field_ == kName && !event_.name.empty();
        }
        if (open_.back() != In::Key) return false;
        switch (field_) {
            case kCurve:
                // An unknown curve name stops the read here; the careful read can then say where
                // it is.
                if (auto curve = CurveNamed(s)) {
                    key_.curve = *curve;
                    return true;
                }
                return false;
            case kName:
                if (s.empty()) return false;
                key_.name = std::move(s);
                return true;
            case kKeyColor:
                if (auto color = Color::FromHex(s)) {
                    key_.color = *color;
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

    // Only a key's attachment name may be null: the key hides the slot.
    bool Null() const { return open_.back() == In::Key && field_ == kName; }

    // Checks wait until the key closes because its fields may come in any order. After a key at
    // 0.5, another at 0.5 passes and one at 0.4 stops the read.
    bool EndKey() {
        const std::uint32_t required = keyShape_.required;
        // Keys keep time order from 0 on.
        if ((key_.seen & required) != required || key_.time < previousTime_) return false;
        previousTime_ = key_.time;
        // Runs over all the animation's timelines and events, while previousTime_ starts again
        // with each timeline.
        lastKey_ = std::max(lastKey_, key_.time);
        switch (timeline_) {
            case kRotate:
                numberKeys_.push_back({key_.time, key_.value, key_.curve});
                break;
            case kTranslate:
            case kScale:
                // Translate and scale share this list, which works because EndKeys empties it
                // before another timeline opens.
                pointKeys_.push_back({key_.time, Vec2{key_.x, key_.y}, key_.curve});
                break;
            case kAttachment:
                nameKeys_.push_back({key_.time, std::move(key_.name), key_.curve});
                break;
            default:
                colorKeys_.push_back({key_.time, key_.color, key_.curve});
                break;
        }
        return true;
    }

    // Moves the gathered keys into the bone or slot whose name was met last.
    void EndKeys() {
        switch (timeline_) {
            case kRotate:
                return TakeKeys(numberKeys_, bone_.rotate);
            case kTranslate:
                return TakeKeys(pointKeys_, bone_.translate);
            case kScale:
                return TakeKeys(pointKeys_, bone_.scale);
            case kAttachment:
                return TakeKeys(nameKeys_, slot_.attachment);
            default:
                return TakeKeys(colorKeys_, slot_.color);
        }
    }

    bool EndAnimation() {
        AnimationData& data = animation_;
        // Besides sorting and checking for repeats, this empties bones_ and slots_ for the next
        // animation.
        if (!TakeByName(bones_, &BoneTimelines::bone, rig_.boneNames, data.bones) ||
            !TakeByName(slots_, &SlotTimelines::slot, rig_.slotNames, data.slots)) {
            return false;
        }
        std::stable_sort(
            data.events.begin(), data.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // The seen bit decides and not the value, so a written duration of 0 is kept.
        if (!(animationSeen_ & kDuration)) data.duration = lastKey_;
        // data refers to animation_, so it must not be used after this move.
        rig_.animations.push_back(std::move(animation_));
        return true;
    }

    bool EndAnimations() {
        auto& all = rig_.animations;
        // Puts the animations in the order the document would list them and brings repeated names
        // together, so that the neighbour check below can refuse them.
        std::sort(all.begin(), all.end(),
                  [](const AnimationData& a, const AnimationData& b) { return a.name < b.name; });
        return std::adjacent_find(all.begin(), all.end(), [](const auto& a, const auto& b) {
                   return a.name == b.name;
               }) == all.end();
    }

    QuickRig& rig_;
    nlohmann::detail::json_sax_dom_parser<Json> document_;
    int depth_ = 0;
    // animationsNext_ holds from the key "animations" until its object opens; animationsMet_ stays
    // set, to refuse a second one.
    bool animationsNext_ = false, animationsMet_ = false;
    OpenStack open_;

    std::uint32_t field_ = kNoField;  // the field whose value comes next
    std::string name_;                // the animation whose object comes next
    AnimationData animation_;
    std::uint32_t animationSeen_ = 0;
    float lastKey_ = 0;
    // Kept for the whole read, so a bone has the same number in every animation.
    std::map<std::string, int, std::less<>> boneNumbers_, slotNumbers_;
    std::vector<BoneTimelines> bones_;
    std::vector<SlotTimelines> slots_;
    BoneTimelines bone_;
    SlotTimelines slot_;
    std::uint32_t timelinesSeen_ = 0;
    std::uint32_t timeline_ = kNoField;  // the timeline whose keys are read
    KeyShape keyShape_{};
    float previousTime_ = 0;
    KeyRead key_;
    std::vector<Keyframe<float>> numberKeys_;
    std::vector<Keyframe<Vec2>> pointKeys_;
    std::vector<Keyframe<std::optional<std::string>>> nameKeys_;
    std::vector<Keyframe<Color>> colorKeys_;
    AnimationEvent event_;
    std::uint32_t eventSeen_ = 0;
};

}  // namespace

// A syntax error and a handler answering false look the same here: both give none, and the partly
// filled rig is dropped. Bones, slots and skins in rest are not checked at this point, only
// parsed.
std::optional<QuickRig> QuickReadRig(std::string_view text) {
    QuickRig rig;
    QuickReader reader(rig);
    if (!Json::sax_parse(text, &reader)) return std::nullopt;
    return rig;
}

}  // namespace engine
