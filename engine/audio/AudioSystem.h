#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/audio/AudioDriver.h"
#include "engine/audio/SdlMixerDriver.h"
#include "engine/core/System.h"

namespace engine {

struct AudioSettings {
    // No device at all (headless runs, tests): clips still "play" for their length.
    bool silent = false;
    // Seconds for the silent driver's time line; by default the engine's unscaled time, so
    // that sounds keep playing while the game is paused, as they would on a device.
    std::function<double()> clock;
    // The device is being opened meanwhile on the main thread (OpenDevice) while this system
    // is made on another, and comes with UseDevice; what is played before waits for it.
    bool deviceLater = false;
};

// Owns the sound output. Falls back to silence when no device opens: the game never fails
// for lack of sound.
class AudioSystem : public System {
public:
    explicit AudioSystem(AudioSettings settings = {});
    ~AudioSystem() override;

    // Main thread only (SDL starts its audio there alone); none, with the reason logged, when
    // no device opens.
    static std::optional<SdlMixerDriver::Device> OpenDevice();
    // The device opened for a system made with `deviceLater`; none leaves it silent.
    void UseDevice(const std::optional<SdlMixerDriver::Device>& device);

    // The running engine's audio system, if it has one.
    static AudioSystem* Current();

    AudioDriver& driver() { return *driver_; }
    bool silent() const { return silent_; }
    void StopAll() { driver_->StopAll(); }
    void OnAfterRoutines(float deltaTime) override;
    // No sound plays while the app is away; it goes on where it was on return.
    void OnAppPause(bool paused) override { driver_->SetPaused(paused); }

private:
    std::unique_ptr<AudioDriver> driver_;
    SdlMixerDriver* waitingForDevice_ = nullptr;
    bool silent_ = true;
};

}  // namespace engine
