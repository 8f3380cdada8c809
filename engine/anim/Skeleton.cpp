/*
 * Plays animation entries on numbered tracks over a shared rig and turns them into bone transforms
 * and a list of visible slots. Changes to the rig, skin or tracks only mark the pose dirty; Pose()
 * rebuilds it when BoneTransform or CollectDrawables next reads it. Update advances the entries,
 * whose handlers may call back in here to read bones or replace tracks. The skin, the slot states
 * and the shown attachments are plain pointers into the rig, so they hold only while rig_ does.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// skinName returns a reference, so the answer without a skin needs an object that outlives the
// call.
const std::string kNoSkin;
}  // namespace

void Skeleton::SetRig(std::shared_ptr<const RigData> rig) {
    // Game code may still hold these entries, and one may be in the middle of its Advance;
    // clearing the flag stops it after the running handler returns.
    for (auto& entry : tracks_) {
        if (entry) entry->current_ = false;
    }
    tracks_.clear();
    rig_ = std::move(rig);
    // A rig must have at least one skin, as the first is taken unchecked.
    skin_ = rig_ ? &rig_->skins.front() : nullptr;
    // Pose() writes bones_ and slots_ by index without resizing them, so their sizes must follow
    // the rig here.
    bones_.assign(rig_ ? rig_->bones.size() : 0, Affine2{});
    slots_.assign(rig_ ? rig_->slots.size() : 0, SlotState{});
    reported_.clear();
    poseDirty_ = true;
}

bool Skeleton::LoadRig(const std::string& rigName, const std::string& skin) {
    // A failed load is remembered too: the same name gives false without another try.
    if (loadedName_ == rigName) return rig_ != nullptr;
    loadedName_ = rigName;
    SetRig(rigName.empty() ? nullptr : RigData::Load(rigName));
    if (rig_ && !skin.empty()) SetSkin(skin);
    return rig_ != nullptr;
}

void Skeleton::ReportOnce(const std::string& what) const {
    // Game code asks again every frame; one line per mistake is enough.
    if (reported_.insert(what).second) {
        Log::Error("figure " + (rig_ ? rig_->name : std::string("without a rig")) + ": " + what);
    }
}

// An unknown name leaves the current skin on.
bool Skeleton::SetSkin(const std::string& name) {
    const SkinData* skin = rig_ ? rig_->FindSkin(name) : nullptr;
    if (!skin) {
        ReportOnce("no skin \"" + name + "\"");
        return false;
    }
    skin_ = skin;
    poseDirty_ = true;  // the attachments shown are the new skin's
    return true;
}

const std::string& Skeleton::skinName() const {
    return skin_ ? skin_->name : kNoSkin;
}
bool Skeleton::HasSkin(const std::string& name) const {
    return rig_ && rig_->FindSkin(name);
}
bool Skeleton::HasAnimation(const std::string& name) const {
    return rig_ && rig_->FindAnimation(name);
}

bool Skeleton::ValidTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    ReportOnce("no track " + std::to_string(track));
    return false;
}

std::shared_ptr<TrackEntry> Skeleton::SetAnimation(int track, const std::string& name, bool loop) {
    if (!ValidTrack(track)) return nullptr;
    const AnimationData* animation = rig_ ? rig_->FindAnimation(name) : nullptr;
    if (!animation) {
        ReportOnce("no animation \"" + name + "\"");
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>(rig_, *animation, track, loop);
    // A handler on track 0 may fill track 1 before the loop in Update gets there; the mark keeps
    // the new entry from moving by the same dt.
    entry->fresh_ = updating_;
    // Tracks skipped over stay null: setting track 3 first makes four places, three of them empty,
    // so loops over tracks_ test each entry.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    if (tracks_[track]) tracks_[track]->current_ = false;
    tracks_[track] = entry;
    poseDirty_ = true;
    return entry;
}

std::shared_ptr<TrackEntry> Skeleton::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track];
}

void Skeleton::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
    tracks_[track]->current_ = false;
    tracks_[track].reset();
    poseDirty_ = true;
}

void Skeleton::Update(float dt) {
    // Handlers that read a bone (a muzzle, a hit point) see this frame's pose.
    poseDirty_ = true;
    updating_ = true;
    // Handlers may set entries on any track; entries they create start moving next update.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        // This copy keeps the entry alive while its own handler replaces or clears it. The loop
        // goes by index because a handler may also grow tracks_.
        std::shared_ptr<TrackEntry> entry = tracks_[i];
        if (entry && !entry->fresh_) entry->Advance(dt);
    }
    for (auto& entry : tracks_) {
        if (entry) entry->fresh_ = false;
    }
    updating_ = false;
    // A handler that read a bone has cleared the flag, though its entry and later tracks may have
    // moved since.
    poseDirty_ = true;
}

int Skeleton::FindBone(const std::string& name) const {
    return rig_ ? rig_->FindBone(name) : -1;
}

// The reference points into bones_, so the next rebuild changes its value and SetRig may
// invalidate it.
const Affine2& Skeleton::BoneTransform(int bone) const {
    Pose();
    return bones_[bone];
}

void Skeleton::Pose() const {
    if (!poseDirty_ || !rig_) return;
    poseDirty_ = false;
    const RigData& rig = *rig_;

    std::vector<Local>& locals = locals_;
    locals.resize(rig.bones.size());
    // Each rebuild starts from the setup pose, so a cleared track leaves nothing behind.
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const BoneData& b = rig.bones[i];
        locals[i] = {{b.x, b.y}, {b.scaleX, b.scaleY}, b.rotation};
    }
    for (std::size_t i = 0; i < rig.slots.size(); ++i) {
        slots_[i] = {rig.slots[i].attachment ? &*rig.slots[i].attachment : nullptr, Color::White()};
    }

    // Later tracks override what earlier ones set.
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        const AnimationData& anim = entry->animation();
        float t = entry->animationTime();
        // With a step of 0.25, time 0.6 is 2.4 steps, rounds to 2 and is sampled at 0.5.
        if (poseStep_ > 0) t = std::round(t / poseStep_) * poseStep_;
        for (const BoneTimelines& tl : anim.bones) {
            const BoneData& setup = rig.bones[tl.bone];
            Local& local = locals[tl.bone];
            // Keys are relative to the setup pose, not to what earlier tracks made: setup 30 with
            // a sample of 15 gives 45 whatever a lower track set. A channel without keys keeps the
            // earlier track's value.
            if (!tl.rotate.empty()) local.rotation = setup.rotation + tl.rotate.Sample(t);
            if (!tl.translate.empty()) {
                local.position = Vec2{setup.x, setup.y} + tl.translate.Sample(t);
            }
            if (!tl.scale.empty()) {
                Vec2 s = tl.scale.Sample(t);
                // Scale multiplies where the others add: setup 2 with a sample of 1.5 gives 3.
                local.scale = {setup.scaleX * s.x, setup.scaleY * s.y};
            }
        }
        for (const SlotTimelines& tl : anim.slots) {
            SlotState& slot = slots_[tl.slot];
            if (!tl.attachment.empty()) {
                // Names switch at their key and never blend; a key without a name hides the slot.
                const auto& name = tl.attachment.keys[tl.attachment.KeyAt(t)].value;
                slot.attachment = name ? &*name : nullptr;
            }
            if (!tl.color.empty()) slot.color = tl.color.Sample(t);
        }
    }

    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const Local& l = locals[i];
        Affine2 m = Affine2::Trs(l.position, l.rotation, l.scale);
        int parent = rig.bones[i].parent;
        // The parent's transform must already be this pose's, so a parent has to come before its
        // children in rig.bones.
        bones_[i] = parent >= 0 ? bones_[parent] * m : m;
    }

    // A figure is described and drawn several times a frame: its slots are looked up once.
    shown_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SlotState& state = slots_[i];
        if (!state.attachment) continue;
        // The slot names its attachment and the skin supplies the shapes; a skin without that name
        // shows nothing there.
        const RigAttachment* attachment = skin_->Find(static_cast<int>(i), *state.attachment);
        if (!attachment) continue;
        shown_.push_back({static_cast<int>(i), attachment, state.color,
                          bones_[static_cast<std::size_t>(rig.slots[i].bone)]});
    }
}

// Appends to out without clearing it, so a caller that reuses a vector empties it first.
void Skeleton::CollectDrawables(const Affine2& toWorld, std::vector<SlotDrawable>& out) const {
    if (!rig_) return;
    Pose();
    for (const SlotDrawable& slot : shown_) {
        out.push_back({slot.slot, slot.attachment, slot.color, toWorld * slot.transform});
    }
}

}  // namespace engine
