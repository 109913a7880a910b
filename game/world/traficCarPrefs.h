#pragma once
// A contact timer on traffic cars: another traffic car entering its volume starts a 5-second
// timer (once while one is inside); the timer ends without any effect.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class traficCarPrefs : public Component {
public:
    static void describe(ComponentType<traficCarPrefs>& t);
    static constexpr float kContactSeconds = 5.0f;

    bool isCollided = false;
    // Timers started so far, and whether one is running.
    int timersStarted() const { return timers_; }
    bool timerRunning() const { return running_; }

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;

private:
    Routine contactTimer();
    int timers_ = 0;
    bool running_ = false;
};

}  // namespace bh
