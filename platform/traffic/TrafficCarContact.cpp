/*
 * Passes a car's collisions, with its slot number, to TrafficService, which judges them.
 */
#include "platform/traffic/TrafficCarContact.h"

#include "platform/traffic/TrafficService.h"

namespace bh {

void TrafficCarContact::onCollisionEnter(const Contact& contact) { traffic_.carHit(slot_, contact); }

}  // namespace bh
