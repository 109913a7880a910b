#pragma once
// Beats time for an animation controller on its object: flips one bool parameter every half
// period of game time, so a pose with a blend swings back and forth (a worker's hammer arm)
// for as long as the controller plays.

#include <string>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AnimationController;

class SwingBeat : public Component {
public:
    static void describe(ComponentType<SwingBeat>& t);

    std::string parameter = "swing";
    float period = 0.8f;  // s of one swing down and back

    void onStart() override;
    void onUpdate() override;

private:
    AnimationController* anim_ = nullptr;
    float phase_ = 0.0f;
};

}  // namespace bh
