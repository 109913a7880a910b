/*
 * Shows the dashboard's speed as a whole number in a text label, polling it on each update and
 * comparing it with the number last written.
 */
#include "game/level/SpeedReadout.h"

#include <cmath>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DashboardDisplay.h"

namespace bh {

void SpeedReadout::describe(ComponentType<SpeedReadout>& t) {
    t.field("dashboard", &SpeedReadout::dashboard).required().field("label", &SpeedReadout::label);
}

int SpeedReadout::shownKmh(float kmh) { return static_cast<int>(std::lround(std::abs(kmh))); }

void SpeedReadout::onStart() {
    if (!label) label = gameObject().getComponent<Text>();
}

void SpeedReadout::onUpdate() {
    if (!label) return;
    const int kmh = dashboard ? shownKmh(dashboard->speedKmh()) : 0;
    // `shown_` starts at -1, below any speed, so a first reading of 0 still gets written.
    if (kmh == shown_) return;
    shown_ = kmh;
    label->setText(std::to_string(kmh));
}

}  // namespace bh
