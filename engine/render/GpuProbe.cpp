/*
 * Judges in two steps whether drawing would reach real graphics hardware. MayHaveGpu needs no
 * renderer: it reads an environment variable and, on Linux, looks for a render node.
 * DrawsInSoftware asks a renderer already made, first through SDL's flags and then, for the OpenGL
 * ones, through the driver's name.
 */
#include "engine/render/GpuProbe.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine::GpuProbe {

namespace {

// What Mesa and the others call their CPU rasterisers in GL_RENDERER.
constexpr std::array<std::string_view, 5> kSoftwareGlNames = {"llvmpipe", "softpipe", "swrast",
                                                              "Software Rasterizer", "SwiftShader"};
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Unset, empty, "0" and "false" are off; the match is exact, so "FALSE" counts as on.
bool Truthy(const char* value) {
    return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

}  // namespace

bool MayHaveGpu() {
    if (Truthy(SDL_getenv("LIBGL_ALWAYS_SOFTWARE"))) return false;
#ifdef __linux__
    std::error_code error;
    // Given an error code, a missing /dev/dri yields an empty walk instead of an exception, and
    // the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
#else
    return true;
#endif
}

bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) return true;
    // The prefix also takes in SDL's "opengles2" renderer.
    if (std::string_view(info.name).starts_with("opengl")) {
        // The renderer's context is current right after it is made.
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        // With no name to compare, SDL's accelerated flag decides.
        if (!name) return false;
        std::string_view glName(reinterpret_cast<const char*>(name));
        for (std::string_view software : kSoftwareGlNames) {
            if (glName.find(software) != std::string_view::npos) return true;
        }
    }
    return false;
}

}  // namespace engine::GpuProbe
