#pragma once
// The truck's horn: sounds while the horn button, or on a desktop the horn key, is held. The key
// only reaches the truck the player drives (its DriverInput on), not a truck on show in the menu.

#include "platform/core/Component.h"
#include "platform/input/DrivingKeyMap.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;

class Horn : public Component {
public:
    static void describe(ComponentType<Horn>& t);

    AudioSource* horn = nullptr;  // empty: the source on this object, taken at creation

    void playHorn();
    void stopHorn();

    void onCreate() override;
    void onUpdate() override;

private:
    DrivingKeyMap keys_;
    bool keyHeld_ = false;  // the key sounds it: letting go stops it, the button's own press is left alone
};

}  // namespace bh
