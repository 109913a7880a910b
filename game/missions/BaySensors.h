#pragma once
// The four sensors at the corners of a bay, each set while the trailer is over it. The loading
// bay and the level's target bay both hold them; the trailer is in the bay when all four are set.

namespace bh {

class BaySensors {
public:
    bool t1 = false;
    bool t2 = false;
    bool t3 = false;
    bool t4 = false;

    // Sensor `tNum` (1 to 4) reports; any other number is not one of the bay's sensors.
    void setSensor(int tNum, bool inside);
    bool allSensors() const { return t1 && t2 && t3 && t4; }
};

}  // namespace bh
