#pragma once

namespace engine {

// The editing keys a focused input field takes.
enum class UiKey { Backspace, Left, Right, Enter };

}  // namespace engine
