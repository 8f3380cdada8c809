/*
 * Holds at most one notice: a repeated request replaces it, and Tick drops it once it reports
 * false.
 */
#include "engine/platform/StoreReview.h"

namespace engine {

void StoreReview::RequestReview() {
    journal_.Record("storeReview", "requestReview");
    if (notice_) notice_->Remove();
    notice_.emplace(engine_, "Thanks for rating Velkarn!");
}

void StoreReview::Tick(float realSeconds) {
    if (notice_ && !notice_->Tick(realSeconds)) notice_.reset();
}

}  // namespace engine
