#pragma once

namespace velkarn {

// Loads every catalogue, rig, map, sprite and sound of the asset folder, checks that they fit
// together (every set is a skin on the fighter rig, every hat has its hat animation, every
// animation name the fighters ask for exists), prints each problem and answers how many.
int CheckAssets();

}  // namespace velkarn
