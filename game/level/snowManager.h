#pragma once
// A snow-zone boundary: when the player's truck drives into its volume the truck's snow effect
// becomes what `isSnow` says, so a volume with `isSnow` clear ends a snow region.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class PlayerSpawner;

class snowManager : public Component {
public:
    static void describe(ComponentType<snowManager>& t);

    PlayerSpawner* playerSpawner = nullptr;
    GameObject* ActiveTruck = nullptr;  // the spawner's truck, taken at start
    bool isSnow = false;

    void onStart() override;
    void onTriggerEnter(const Contact& contact) override;

private:
    void showSnow(bool shown) const;
};

}  // namespace bh
