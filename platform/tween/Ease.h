#pragma once
// The standard easing curves (Robert Penner's set). evaluate(ease, p) shapes a progress p in
// 0..1; every curve maps 0 to 0 and 1 to 1 (back and elastic overshoot in between).

#include <optional>
#include <string_view>

namespace bh {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluate(Ease ease, float progress);

// "Linear", "InQuad", "OutQuad", … "InOutBounce", as content files write them.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace bh
