/*
 * Numbers popups upwards as they are enabled, so the latest has the highest order.
 */
#include "engine/ui/Popup.h"

namespace engine {

void Popup::OnEnable() {
    static long shownCount = 0;
    shownOrder_ = ++shownCount;
}

}  // namespace engine
