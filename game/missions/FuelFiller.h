#pragma once
// A gas-station pump area: the truck driving in opens the station's panel once per visit, and
// driving out closes it. The truck has several colliders; the visit lasts while any of them is
// in the area, so a cab poking out past the pump does not close the panel under the player.

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class FuelManager;

class FuelFiller : public Component {
public:
    static void describe(ComponentType<FuelFiller>& t);

    static constexpr const char* kPlayerTag = "Player";

    FuelManager* fuel = nullptr;
    bool isFuelFilling = false;       // the truck is in the pump area
    GameObject* fuelPanel = nullptr;  // hidden when the truck leaves (the station's panel)

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;

private:
    struct Inside {
        GameObject* collider = nullptr;
        std::weak_ptr<const void> life;
    };
    // Forgets colliders that went away without leaving (a destroyed truck).
    void forgetGone();

    std::vector<Inside> inside_;  // the truck's colliders in the area now
};

}  // namespace bh
