#pragma once
// A boom barrier: lifts its arm for anything that arrives (ambient traffic too), holds traffic
// back with its stopper while the arm is down, and lowers the arm when the area is left. Its
// waits and movements run on real time, so a paused game does not hold a truck at the barrier.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class BoomBarrier : public Component {
public:
    static void describe(ComponentType<BoomBarrier>& t);

    static constexpr float kOpenDelay = 2.0f;
    static constexpr float kLiftSeconds = 3.0f;
    static constexpr float kCloseDelay = 0.5f;
    static constexpr float kLowerSeconds = 2.0f;
    static constexpr float kOpenAngle = 75.0f;  // degrees about the arm's local z axis
    static constexpr float kClosedAngle = 0.0f;

    GameObject* boom = nullptr;            // the arm
    GameObject* TrafficStopper = nullptr;  // active while the arm is down

    // Each starts a routine that runs to its end; later events do not cancel it.
    void OpenGate();
    void CloseGate();

    // Hands the stopper to the scene's traffic, which holds cars back while it is shown.
    void onStart() override;
    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;

private:
    Routine lift();
    Routine lower();
    void turnArm(float degrees, float seconds, bool bounce);
};

}  // namespace bh
