#pragma once
// The windscreen drops of a truck's cabin view: every frame while shown they slide down the
// glass by the truck's speed (the drop material's "_yPos"), a standing truck's at 0.35.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;
class VehicleController;

class RainDrops : public Component {
public:
    static void describe(ComponentType<RainDrops>& t);

    static constexpr const char* kOffset = "_yPos";

    MeshRenderer* frontWindow = nullptr;
    MeshRenderer* frontWindow2 = nullptr;
    VehicleController* vController = nullptr;
    float speed = 0.0f;  // the last offset written

    void onUpdate() override;

private:
    void write(MeshRenderer* window) const;
};

}  // namespace bh
