#pragma once

#include <string>

#include "engine/platform/ServiceJournal.h"

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    bool allowSuppressLogLevel = false;
};

// The local attribution service: records its start with the configuration it was given.
class AttributionService {
public:
    explicit AttributionService(ServiceJournal& journal) : journal_(journal) {}

    void Start(const AttributionConfig& config);
    bool started() const { return started_; }

private:
    ServiceJournal& journal_;
    bool started_ = false;
};

}  // namespace engine
