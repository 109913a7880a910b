#pragma once
// What the kit on the player's truck asks of the level it drives in. The level controller
// implements it; a truck component finds it on the object named "GameManager".

namespace bh {

class LevelJobInfo {
public:
    // True when this job hauls an oversized load (the truck shows its flags and banner).
    virtual bool oversizedLoad() const = 0;

protected:
    ~LevelJobInfo() = default;
};

}  // namespace bh
