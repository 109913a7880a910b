#pragma once
// The lamps of a traffic light by a junction's stop line: red, yellow and green lit by the phase
// the traffic gives the road coming in there. It finds its light when the traffic has started:
// the lane that stops at a line near the post and runs the way the post faces.

#include "platform/core/Component.h"
#include "platform/traffic/TrafficLight.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;

class TrafficLightLamps : public Component {
public:
    static void describe(ComponentType<TrafficLightLamps>& t);
    static constexpr float kReach = 12.0f;  // m from the post to the middle of its stop line

    MeshRenderer* red = nullptr;
    MeshRenderer* yellow = nullptr;
    MeshRenderer* green = nullptr;

    // The junction and approach it shows, once found (−1 while none).
    int junction() const { return junction_; }
    int approach() const { return approach_; }

    void onUpdate() override;

private:
    void bind();
    void show(TrafficLight::Colour c);
    bool looked_ = false;
    int junction_ = -1, approach_ = -1;
    int shown_ = -1;
};

}  // namespace bh
