#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"

namespace velkarn {

// The phone services of the running engine; none in a program (or test) that has none.
inline engine::PlatformServices* Platform() {
    return engine::Engine::Exists() ? engine::PlatformServices::Of(engine::Engine::Get()) : nullptr;
}

// Runs a caller's callback; what it throws goes to the crash reporter instead of unwinding
// through the service that called it.
void RunReported(const std::function<void()>& callback);

}  // namespace velkarn
