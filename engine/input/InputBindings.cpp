/*
 * Derives the default bindings from the action table's own defaults.
 */
#include "engine/input/InputBindings.h"

#include "engine/input/InputActions.h"

namespace engine {

InputBindings InputBindings::Defaults() {
    return InputActions::Bind(InputActions::Defaults());
}

}  // namespace engine
