#pragma once
// Chooses the HUD's trailer icon when the level is created: the empty-trailer icon for a job
// that still has to load its cargo, the loaded one for a job whose trailer starts loaded. The
// loading bay switches them later. Given the trailer, the loaded icon shows only while that
// trailer is coupled and carries its cargo: an uncoupled trailer leaves the truck empty.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;
class TrailerVehicle;

class CargoIcons : public Component {
public:
    static void describe(ComponentType<CargoIcons>& t);

    GameObject* empty = nullptr;
    GameObject* loaded = nullptr;
    bool startsLoaded = false;  // a level value: the trailer carries its cargo from the start
    TrailerVehicle* trailer = nullptr;  // optional: the trailer whose coupling the icons follow
    GameObject* cargo = nullptr;        // with a trailer: its cargo, shown while it is loaded

    void onCreate() override;
    void onLateUpdate() override;

private:
    void show(bool isLoaded);
};

}  // namespace bh
