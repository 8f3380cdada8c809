/*
 * Chooses the driver behind all sound output and passes the frame update on to it. The constructor
 * takes one of three paths: an SDL driver still waiting for its device, one opened at once, or the
 * silent one. After the first path, UseDevice settles the matter by handing over the device or
 * swapping in the silent driver.
 */
#include "engine/audio/AudioSystem.h"

#include <string>
#include <utility>

#include "engine/audio/SdlMixerDriver.h"
#include "engine/audio/SilentAudioDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(AudioSettings settings) {
    if (settings.deviceLater) {
        auto waiting = std::make_unique<SdlMixerDriver>();
        waitingForDevice_ = waiting.get();
        driver_ = std::move(waiting);
    } else if (!settings.silent) {
        driver_ = SdlMixerDriver::Open();
    }
    // A driver still waiting for its device counts as not silent until UseDevice is told there is
    // none.
    silent_ = !driver_;
    if (silent_) {
        auto clock = settings.clock ? std::move(settings.clock)
                                    : std::function<double()>(&Time::unscaledTimeAsDouble);
        driver_ = std::make_unique<SilentAudioDriver>(std::move(clock));
    }
    Log::Info("Sound output: " + std::string(driver_->name()));
}

AudioSystem::~AudioSystem() = default;

std::optional<SdlMixerDriver::Device> AudioSystem::OpenDevice() {
    return SdlMixerDriver::OpenDevice();
}

void AudioSystem::UseDevice(const std::optional<SdlMixerDriver::Device>& device) {
    // Taken and cleared in one step, so a second call, or one on a system not made with
    // `deviceLater`, does nothing.
    SdlMixerDriver* waiting = std::exchange(waitingForDevice_, nullptr);
    if (!waiting) return;
    if (device) {
        waiting->UseDevice(*device);
        return;
    }
    // What waited is never heard: there is nothing to hear it on.
    silent_ = true;
    driver_ = std::make_unique<SilentAudioDriver>(&Time::unscaledTimeAsDouble);
    Log::Info("Sound output: " + std::string(driver_->name()));
}

void AudioSystem::OnAfterRoutines(float) {
    driver_->Update();
}

AudioSystem* AudioSystem::Current() {
    return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}

}  // namespace engine
