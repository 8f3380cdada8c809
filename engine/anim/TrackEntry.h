#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RigData.h"

namespace engine {

// One animation playing on one track of a figure. Handlers subscribe to this entry only: once
// the track plays something else, the entry raises nothing more.
class TrackEntry {
public:
    using CompleteHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const AnimationEvent&)>;

    TrackEntry(std::shared_ptr<const RigData> rig, const AnimationData& animation, int track,
               bool loop)
        : rig_(std::move(rig)), animation_(&animation), track_(track), loop_(loop) {}

    const std::string& animationName() const { return animation_->name; }
    bool loop() const { return loop_; }
    int trackIndex() const { return track_; }
    float duration() const { return animation_->duration; }
    // Seconds played since the entry started (keeps growing after a one-shot entry ends).
    float trackTime() const { return static_cast<float>(time_); }
    // Where in the animation the entry is: wraps for a looping entry, stops at the end otherwise.
    float animationTime() const;
    // The track still plays this entry.
    bool isCurrent() const { return current_; }

    // Raised at the end of every loop of a looping entry, once for a one-shot entry.
    TrackEntry& OnComplete(CompleteHandler handler);
    // Raised for every event time crossed, in time order.
    TrackEntry& OnEvent(EventHandler handler);

private:
    friend class Skeleton;

    const AnimationData& animation() const { return *animation_; }
    // Moves the entry on by dt seconds, raising events and completions in time order. Stops as
    // soon as a handler replaces the entry.
    void Advance(double dt);
    bool RaiseEvents(double from, double to, bool includeEnd);
    bool RaiseComplete();

    std::shared_ptr<const RigData> rig_;  // keeps animation_ alive
    const AnimationData* animation_;
    int track_;
    bool loop_;
    bool current_ = true;
    bool fresh_ = false;  // set while the update that created it is still running
    double time_ = 0;
    long completions_ = 0;
    std::vector<CompleteHandler> onComplete_;
    std::vector<EventHandler> onEvent_;
};

}  // namespace engine
