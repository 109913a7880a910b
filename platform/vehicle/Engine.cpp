#include "platform/vehicle/Engine.h"

#include <algorithm>

namespace bh {

bool Engine::start() {
    if (running_) return false;
    running_ = true;
    rpm_ = curve_.idleRpm();
    return true;
}

bool Engine::stop() {
    if (!running_) return false;
    running_ = false;
    throttle_ = 0.0f;
    return true;
}

void Engine::setThrottle(float throttle) { throttle_ = std::clamp(throttle, 0.0f, 1.0f); }

float Engine::torque() const {
    if (!running_) return 0.0f;
    return curve_.torqueAt(rpm_) * throttle_;
}

void Engine::driveAt(float shaftRpm) {
    if (!running_) {
        rpm_ = std::max(0.0f, shaftRpm);
        return;
    }
    rpm_ = std::max(shaftRpm, curve_.idleRpm());
}

void Engine::freeRev(float dt) {
    if (!running_) {
        // A stopped engine runs down within about a second.
        rpm_ = std::max(0.0f, rpm_ - curve_.idleRpm() * 1.5f * dt);
        return;
    }
    const float target = curve_.idleRpm() + throttle_ * (curve_.maxRpm() - curve_.idleRpm());
    // About 1,500 rpm a second up or down: a heavy flywheel.
    const float step = 1500.0f * dt;
    rpm_ = std::clamp(target, rpm_ - step, rpm_ + step);
}

}  // namespace bh
