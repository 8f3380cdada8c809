#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/SdlMixerDriver.h"
#include "engine/audio/SilentAudioDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(AudioSettings settings) {
    if (!settings.silent) driver_ = SdlMixerDriver::Open();
    silent_ = !driver_;
    if (silent_) {
        auto clock = settings.clock ? std::move(settings.clock)
                                    : std::function<double()>(&Time::unscaledTimeAsDouble);
        driver_ = std::make_unique<SilentAudioDriver>(std::move(clock));
    }
    Log::Info("Sound output: " + std::string(driver_->name()));
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::OnAfterRoutines(float) {
    driver_->Update();
}

AudioSystem* AudioSystem::Current() {
    return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}

}  // namespace engine
