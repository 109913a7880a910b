/*
 * Keeps a flag for contact with objects tagged "AI" and starts a timer when the flag goes up.
 */
#include "game/world/traficCarPrefs.h"

#include "platform/content/ComponentRegistry.h"

namespace bh {

void traficCarPrefs::describe(ComponentType<traficCarPrefs>& t) { t.field("isCollided", &traficCarPrefs::isCollided); }

void traficCarPrefs::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "AI" || isCollided) return;
    // Raised before the timer starts, so further cars entering are ignored until an exit lowers
    // it. Enter, exit, enter gives two timers.
    isCollided = true;
    startRoutine(contactTimer());
}

void traficCarPrefs::onTriggerExit(const Contact& contact) {
    // Leaving clears the flag; a running timer goes on.
    if (contact.otherTag == "AI") isCollided = false;
}

Routine traficCarPrefs::contactTimer() {
    ++timers_;
    running_ = true;
    co_await wait(kContactSeconds);
    running_ = false;
}

}  // namespace bh
