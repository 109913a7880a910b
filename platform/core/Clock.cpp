/*
 * Counts on the steady clock, so system time changes never shift it; a target already passed
 * returns without sleeping.
 */
#include "platform/core/Clock.h"

#include <thread>

namespace bh {

double RealClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::sleepUntil(double seconds) {
    const double wait = seconds - now();
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace bh
