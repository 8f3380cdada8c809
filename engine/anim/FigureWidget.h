#pragma once

#include <optional>
#include <string>

#include "engine/anim/RigPlayer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeletal figure inside the interface (menus and popups show dressed fighters). The rig's
// origin stands on the widget's pivot, pixelsPerUnit canvas units to a rig unit; a pivot at
// the bottom middle puts the figure's feet on the bottom edge of its rectangle. Time moves in
// its frame tick, as for a figure in the scene.
class FigureWidget : public Graphic, public RigPlayer {
public:
    float pixelsPerUnit = 100.0f;
    // Seconds between the poses it shows (0: it follows its animations' time exactly). One that
    // shows a pose every 60th of a second goes through the same few poses on every loop, and the
    // interface lays their kept pictures instead of drawing the rig again each frame.
    float poseStep = 0.0f;

    // In canvas space; none for a missing bone or outside a canvas layout.
    std::optional<Vec2> BoneCanvasPosition(const std::string& bone) const;

    void OnCreate() override { Initialize(); }
    void OnFrame() override;
    void DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) override;
    bool LooksComeRound() const override { return poseStep > 0; }

private:
    Affine2 RigToLocal() const;
};

}  // namespace engine
