/*
 * While a fighter is set, copies the raw axis to it each frame and passes on button presses and
 * the attack's release.
 */
#include "game/scenes/SandboxControls.h"

#include "engine/input/InputSystem.h"
#include "game/scenes/LabFighter.h"

namespace velkarn {

void SandboxControls::OnFrame() {
    if (!fighter) return;
    fighter->axisX = engine::Input::GetAxisRaw("Horizontal");
    if (engine::Input::GetButtonDown("Jump")) fighter->PressJump();
    if (engine::Input::GetButtonDown("Fire1")) fighter->PressAttack();
    if (engine::Input::GetButtonUp("Fire1")) fighter->ReleaseAttack();
}

}  // namespace velkarn
