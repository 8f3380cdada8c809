#pragma once

#include "engine/core/Template.h"

namespace velkarn {

// The pickup template: one object for every type and kind of pickup, handed out by the object
// pool and set up by `Item::Init`. A trigger box on the "Item" layer (it senses the fighters
// and the arena without pushing them), a body that drifts down, the picture, and a hidden
// notice above it. The same template for the whole process, so the pool keeps one list.
struct ItemTemplate {
    static engine::TemplatePtr Pickup();
    // Starts reading every pickup's picture on the workers.
    static void Preload();
};

}  // namespace velkarn
