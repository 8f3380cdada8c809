#pragma once

namespace engine {

// Whether the device can reach the network: from the settings, and never with --offline. Tests
// drop and restore it by hand.
class NetworkReachability {
public:
    NetworkReachability(bool fromSettings, bool offline) : reachable_(fromSettings && !offline) {}

    bool Reachable() const { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

}  // namespace engine
