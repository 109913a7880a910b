#pragma once
// The loading bay of a pickup job. When the trailer has touched all four sensors for 3 s of
// game time, the loading sequence fades the screen out, puts the cargo on (the trailer becomes
// 13500 kg) and leads the route on to the destination; from then on the bay does nothing. A job
// resumed at a save point that was reached with the cargo on starts with it on, without the
// sequence.

#include "game/missions/BaySensors.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;
class TrailerVehicle;

// The bay's sensors are a base, not a member: t1..t4 stay fields of the component, as scene
// files name them.
class PickupMission : public Component, public BaySensors {
public:
    static void describe(ComponentType<PickupMission>& t);

    static constexpr float kCountdown = 3.0f;       // s of game time in full contact
    static constexpr float kFadeSeconds = 1.5f;     // each fade, real time
    static constexpr float kFadeOutHold = 2.5f;     // s of real time from the fade's start to the load
    static constexpr float kLoadedHold = 3.0f;      // s of real time from the load to the fade back
    static constexpr float kFadeInHold = 3.0f;      // s of real time from the fade back to hiding it
    static constexpr float kLoadedMass = 13500.0f;  // kg
    static constexpr Color kEmptyColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kContactColor{0.0f, 1.0f, 0.0f, 1.0f};

    GameObject* wayPointCurr = nullptr;    // route marker to the bay; hidden once loaded
    GameObject* wayPoint = nullptr;        // route marker to the destination; shown once loaded
    GameObject* FadeScreen = nullptr;      // full-screen black image, inactive but during loading
    GameObject* TrailerUI = nullptr;       // HUD: trailer empty
    GameObject* FinalTrailerUI = nullptr;  // HUD: cargo on
    GameObject* Cargo = nullptr;           // the load on the trailer
    MeshRenderer* ParkingRenderer = nullptr;  // floor marker: white, green in full contact
    bool isParked = false;                    // loaded: the bay is done
    bool isCargoLoaded = false;               // all four sensors at the latest frame
    TrailerVehicle* trailerController = nullptr;

    // Starts the loading sequence when the bay is still empty and the trailer in full contact.
    void CargoPickup();
    // A countdown to loading is running.
    bool countingDown() const { return countdown_.running(); }

    void onStart() override;
    void onUpdate() override;

private:
    Routine countdown();
    Routine loading();
    // Route markers, cargo, HUD and the trailer's mass as a loaded trailer has them.
    void putCargoOn();
    void setMarker(const Color& c);
    void fadeTo(float alpha);

    RoutineHandle countdown_;
    bool wasInContact_ = false;
};

}  // namespace bh
