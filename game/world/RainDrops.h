#pragma once
// The windscreen drops of a truck's cabin view: every frame while shown they slide down the
// glass by the truck's speed (the drop material's "_yPos"), a standing truck's at 0.35.

#include <memory>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;
class Texture;
class VehicleController;

class RainDrops : public Component {
public:
    static void describe(ComponentType<RainDrops>& t);

    static constexpr const char* kOffset = "_yPos";

    MeshRenderer* frontWindow = nullptr;
    MeshRenderer* frontWindow2 = nullptr;
    VehicleController* vController = nullptr;
    float speed = 0.0f;  // the last offset written

    // Drops on a clear, tiling image: alpha where they are, red and green their slope, blue
    // their rank (the drop material shows those ranked below -_Distortion / 5).
    static std::shared_ptr<Texture> makeDropTexture(int size = 128);

    void onStart() override;
    void onUpdate() override;

private:
    void write(MeshRenderer* window) const;
};

}  // namespace bh
