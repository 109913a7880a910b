/*
 * Holds the truck and trailer figures in two constant tables and hands out references to their
 * rows, which stay valid while the program runs.
 */
#include "platform/vehicle/VehicleModels.h"

#include <algorithm>
#include <array>

namespace bh {

namespace {

// Power and torque are the garage's figures; the heavier, stronger models run a tandem axle.
const std::array<TruckModel, 8> kTrucks{{
    {0, "nam", 200.0f, 1100.0f, 7000.0f, 2, 3.8f, 45.0f},
    {1, "DFA", 310.0f, 1250.0f, 7400.0f, 2, 3.8f, 55.0f},
    {2, "Pete", 390.0f, 1700.0f, 8600.0f, 3, 4.3f, 65.0f},
    {3, "SANIA R", 400.0f, 2100.0f, 8200.0f, 3, 4.2f, 65.0f},
    {4, "KENWOR", 430.0f, 1650.0f, 8800.0f, 3, 4.4f, 70.0f},
    {5, "Pete 359", 460.0f, 1450.0f, 9000.0f, 3, 4.4f, 75.0f},
    {6, "Nam TGX", 380.0f, 1250.0f, 7800.0f, 2, 3.9f, 60.0f},
    {7, "West Star", 420.0f, 1300.0f, 8500.0f, 3, 4.3f, 70.0f},
}};

// Values follow the member order of TrailerModel, and the leading index repeats the row's
// position, because lookup goes by position and not by that member.
const std::array<TrailerModel, 6> kTrailers{{
    {0, "flatbed", 5800.0f, 2, 12.5f, 7.8f},
    {1, "box van", 6500.0f, 3, 13.6f, 8.5f},
    {2, "reefer", 7200.0f, 3, 13.6f, 8.5f},
    {3, "tanker", 6800.0f, 3, 12.8f, 8.0f},
    {4, "container", 6200.0f, 3, 13.6f, 8.5f},
    {5, "low loader", 8000.0f, 3, 14.0f, 9.0f},
}};

}  // namespace

int truckCount() { return static_cast<int>(kTrucks.size()); }
int trailerCount() { return static_cast<int>(kTrailers.size()); }

// An index outside the table gives the nearest end: -1 returns truck 0 and 99 returns truck 7, so
// a caller cannot tell a bad index from a real one.
const TruckModel& truckModel(int index) {
    return kTrucks[static_cast<std::size_t>(std::clamp(index, 0, truckCount() - 1))];
}

const TrailerModel& trailerModel(int index) {
    return kTrailers[static_cast<std::size_t>(std::clamp(index, 0, trailerCount() - 1))];
}

}  // namespace bh
