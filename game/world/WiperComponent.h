#pragma once
// A truck's windscreen wipers, on the wiper rig among the truck's children: the wiper button
// toggles them, the dashboard's wiper light follows, and switching them off lets the rain drops
// come back over 2.8 s.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bh {

template <class C>
class ComponentType;
class AnimationController;
class DashboardLight;
class MeshRenderer;

class WiperComponent : public Component {
public:
    static void describe(ComponentType<WiperComponent>& t);

    static constexpr const char* kLightName = "Wiper";
    static constexpr const char* kRunParameter = "runWiper";
    static constexpr const char* kDistortion = "_Distortion";

    bool isRunning = false;
    DashboardLight* light = nullptr;      // found at start on the object named "Wiper"
    AnimationController* anim = nullptr;  // the blades, on this object
    MeshRenderer* frontWindow = nullptr;  // the windscreen drops

    void Wiper();
    void RunWiper();
    void StopWiper();
    // Hooks for the blade animation: set the drops' distortion while the windscreen shows.
    void ClearRainDrops(float t);
    void showRainDrops(float t);
    // Another hook of the animation: the swish of one stroke of the blades, as a one-shot on this
    // object's sound source, so that the end of one stroke's sound overlaps the next.
    void sweepSound();
    std::string sweepClip = "wiper";

    void onStart() override;

private:
    Routine dropsReturn();
    void setDistortion(float t);
    bool windowShown() const;
};

}  // namespace bh
