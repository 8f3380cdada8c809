#pragma once

namespace engine {

// The pace of a tween: maps the share of the duration gone (0..1) to the share of the way
// done. Back overshoots and bounce rebounds, so their values leave 0..1 on the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// t is clamped to 0..1; every ease gives 0 at 0 and 1 at 1.
float ApplyEase(Ease ease, float t);

}  // namespace engine
