#pragma once
// The trailer's side of coupling: offers the attach button while the truck's hitch volume
// touches the trailer, and reacts to the vehicle simulation's coupled and uncoupled
// notifications (bound to onAttach / onDeattach in the trailer template).

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class TrailerVehicle;

class Trailer : public Component {
public:
    static void describe(ComponentType<Trailer>& t);

    static constexpr const char* kHitchTag = "trailerHitch";

    GameObject* trailerAttachGUI = nullptr;  // the on-screen attach button
    bool CanAttach = true;                   // false while coupled
    // The trailer's vehicle: the scene names an object and the loader takes its TrailerVehicle.
    TrailerVehicle* trailer = nullptr;

    void onAttach();
    void onDeattach();

    void onCreate() override;
    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
};

}  // namespace bh
