#pragma once
// A runtime with a ManualClock, an empty scene and a Tweens system registered the way the game
// does it; frames() steps exact frames.

#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"

namespace bh::test {

struct TweenHarness {
    ManualClock clock;
    Runtime runtime{clock};
    Tweens tweens{runtime.time()};
    Scene& scene = runtime.createScene("tweens");

    TweenHarness() {
        runtime.addSystem(tweens);
        runtime.services().provide(tweens);
    }
    ~TweenHarness() { runtime.removeSystem(tweens); }

    // Quarter-second frames add up exactly in float and double.
    void frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) {
            clock.advance(dt);
            runtime.frame();
        }
    }
};

}  // namespace bh::test
