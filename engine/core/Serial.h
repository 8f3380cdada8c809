#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// A number no other call in this run of the game hands out. A picture known by the serial of
// what it was drawn from cannot be mistaken for one of something else made later at the same
// address.
inline std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
