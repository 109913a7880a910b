/*
 * Stores each report in the flag of its numbered sensor; allSensors reads the flags together.
 */
#include "game/missions/BaySensors.h"

namespace bh {

void BaySensors::setSensor(int tNum, bool inside) {
    switch (tNum) {
        case 1: t1 = inside; break;
        case 2: t2 = inside; break;
        case 3: t3 = inside; break;
        case 4: t4 = inside; break;
        default: break;
    }
}

}  // namespace bh
