#pragma once

#include <memory>
#include <optional>

#include "engine/platform/HouseAdViews.h"
#include "engine/platform/ServiceJournal.h"

namespace engine {

class Engine;

// Where a phone would open its store's rating dialog, the desktop build thanks the player with
// a small notice of its own and records the request.
class StoreReview {
public:
    StoreReview(Engine& engine, ServiceJournal& journal) : engine_(engine), journal_(journal) {}

    void RequestReview();
    void Tick(float realSeconds);
    bool noticeShown() const { return notice_.has_value(); }

private:
    Engine& engine_;
    ServiceJournal& journal_;
    std::optional<ThanksNotice> notice_;
};

}  // namespace engine
