#pragma once
// Chooses the HUD's trailer icon when the level is created: the empty-trailer icon for a job
// that still has to load its cargo, the loaded one for a job whose trailer starts loaded. The
// loading bay switches them later.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class CargoIcons : public Component {
public:
    static void describe(ComponentType<CargoIcons>& t);

    GameObject* empty = nullptr;
    GameObject* loaded = nullptr;
    bool startsLoaded = false;  // a level value: the trailer carries its cargo from the start

    void onCreate() override;
};

}  // namespace bh
