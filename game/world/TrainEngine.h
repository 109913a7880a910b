#pragma once
// A train that runs at constant speed along the world's +z axis, whatever its own heading, and
// blows its horn once, 8 s of real time after it starts.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;

class TrainEngine : public Component {
public:
    static void describe(ComponentType<TrainEngine>& t);
    static constexpr float kHornAfter = 8.0f;  // s of real time

    float speed = 0.0f;  // m/s along world +z
    AudioSource* horn = nullptr;

    void onStart() override;
    void onUpdate() override;

private:
    Routine hornRoutine();
};

}  // namespace bh
