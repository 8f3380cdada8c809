#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeletal figure inside the interface (menus and popups show dressed fighters). The rig's
// origin stands on the widget's pivot, pixelsPerUnit canvas units to a rig unit; a pivot at
// the bottom middle puts the figure's feet on the bottom edge of its rectangle. Time moves in
// its frame tick, as for a figure in the scene.
class FigureWidget : public Graphic {
public:
    std::string rigName;
    std::string initialSkin;
    float timeScale = 1.0f;
    float pixelsPerUnit = 100.0f;

    bool Initialize() { return skeleton_.LoadRig(rigName, initialSkin); }
    bool valid() const { return skeleton_.rig() != nullptr; }

    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return skeleton_.skinName(); }
    bool HasSkin(const std::string& name) const { return skeleton_.HasSkin(name); }
    bool HasAnimation(const std::string& name) const { return skeleton_.HasAnimation(name); }
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const { return skeleton_.GetCurrent(track); }

    // In canvas space; none for a missing bone or outside a canvas layout.
    std::optional<Vec2> BoneCanvasPosition(const std::string& bone) const;

    Skeleton& skeleton() { return skeleton_; }

    void OnCreate() override { Initialize(); }
    void OnFrame() override;
    void DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) override;

private:
    Affine2 RigToLocal() const;

    Skeleton skeleton_;
};

}  // namespace engine
