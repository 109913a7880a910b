#pragma once
// The engine: started or stopped, its speed (rpm) and the torque it gives at the current
// throttle. Its speed follows the drivetrain when the clutch is in and its own inertia when not.

#include "platform/vehicle/TorqueCurve.h"

namespace bh {

class Engine {
public:
    Engine() = default;
    explicit Engine(const TorqueCurve& curve) : curve_(curve) {}

    void setCurve(const TorqueCurve& curve) { curve_ = curve; }
    const TorqueCurve& curve() const { return curve_; }

    // True when it changed.
    bool start();
    bool stop();
    bool running() const { return running_; }

    // 0..1, ignored while stopped.
    void setThrottle(float throttle);
    float throttle() const { return running_ ? throttle_ : 0.0f; }

    float rpm() const { return rpm_; }
    float idleRpm() const { return curve_.idleRpm(); }
    float maxRpm() const { return curve_.maxRpm(); }
    // Newton metres at the current speed and throttle (0 while stopped).
    float torque() const;

    // Clutch in: the engine turns at `shaftRpm` (kept up at idle by the slipping clutch).
    void driveAt(float shaftRpm);
    // Clutch out: revs rise with the throttle or fall back to idle (seconds).
    void freeRev(float dt);

private:
    TorqueCurve curve_;
    bool running_ = false;
    float throttle_ = 0.0f;
    float rpm_ = 0.0f;
};

}  // namespace bh
