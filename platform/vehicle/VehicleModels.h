#pragma once
// The game's eight trucks and six trailers as data: what the garage sells them as, and what the
// simulation needs to build them.

#include <string>

namespace bh {

struct TruckModel {
    int index = 0;
    std::string name;
    float powerHp = 200.0f;
    float torqueNm = 1100.0f;
    float massKg = 7000.0f;
    int axles = 2;             // 3: a tandem drive axle behind the front one
    float wheelbase = 3.8f;    // m, front axle to the rear axle (or the tandem's middle)
    float fuelBurn = 55.0f;    // litres per hour at full load
};

struct TrailerModel {
    int index = 0;
    std::string name;
    float emptyMassKg = 6500.0f;
    int axles = 3;
    float length = 13.6f;         // m
    float kingpinToAxles = 8.5f;  // m, kingpin to the middle of the axle group
};

int truckCount();
int trailerCount();
// Index clamped to the table.
const TruckModel& truckModel(int index);
const TrailerModel& trailerModel(int index);

}  // namespace bh
