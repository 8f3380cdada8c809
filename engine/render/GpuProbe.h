#pragma once

struct SDL_Renderer;

namespace engine {

// Whether a GPU renderer is worth having. Our frames are finished images; a GL that rasterises
// on the CPU (llvmpipe and its kin) spends three times our own drawing just to show one quad,
// so without real graphics hardware the window presents through its plain surface instead.
namespace GpuProbe {

// Cheap look before any renderer exists (loading a GL stack costs tens of milliseconds and
// tens of MiB): false when software GL is forced or, on Linux, no render device is present.
bool MayHaveGpu();
// After the renderer is made: true when it (or the GL behind it) draws on the CPU.
bool DrawsInSoftware(SDL_Renderer* renderer);

}  // namespace GpuProbe
}  // namespace engine
