/*
 * Looks up the analytics service when the menu starts and treats it as optional: without it one
 * log line is written and app stays as it was.
 */
#include "game/menu/BeaconManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/services/Analytics.h"

namespace bh {

namespace {
constexpr const char* kPlayerHome = "Player Home";
}

void BeaconManager::describe(ComponentType<BeaconManager>& t) { t.field("app", &BeaconManager::app); }

void BeaconManager::onStart() {
    Analytics* analytics = runtime().services().find<Analytics>();
    if (!analytics) {
        runtime().log().write("BeaconManager: no analytics service, so \"Player Home\" is not logged");
        return;
    }
    // Dropped unanswered if the menu is gone by then.
    analytics->checkDependencies(
        [this, analytics](AnalyticsStatus status) {
            // Runs when the check is answered, so app can still be empty after onStart returns; a
            // failed check only logs.
            if (status == AnalyticsStatus::Available) app = analytics->defaultApp();
            else runtime().log().write("Could not resolve all Beacon dependencies: " + std::string(name(status)));
        },
        lifetime());
    analytics->logEvent(kPlayerHome);
}

}  // namespace bh
