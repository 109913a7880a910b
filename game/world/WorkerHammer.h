#pragma once
// A worker hammering at a yard, on real time: hammers (sound and animation) 7 s, rests 3 s,
// hammers 10 s, rests 4 s, and again: a 24 s cycle from the moment it starts.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;
class AnimationController;

class WorkerHammer : public Component {
public:
    static void describe(ComponentType<WorkerHammer>& t);

    AudioSource* sfx = nullptr;
    AnimationController* anim = nullptr;  // the animator on its own object, taken at start

    void onStart() override;

private:
    Routine hammering();
    void setHammering(bool on);
};

}  // namespace bh
