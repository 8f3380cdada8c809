#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

// One playback of a clip whose samples are made as it plays instead of being held whole.
class SampleStream {
public:
    virtual ~SampleStream() = default;
    // The next samples, carrying on where the last call stopped; a loop goes round by itself.
    virtual void Read(std::span<std::int16_t> out) = 0;
};

// Where the playbacks of such a clip come from.
class SampleSource {
public:
    virtual ~SampleSource() = default;
    // What every playback needs worked out first (it may take a while); runs once.
    virtual void SetUp() = 0;
    // A playback from the clip's start; SetUp has run.
    virtual std::unique_ptr<SampleStream> Open() const = 0;
    // How long one time through is; SetUp has run.
    virtual std::size_t frames() const = 0;
};

}  // namespace engine
