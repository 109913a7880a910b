#pragma once
// The cab's rear-view mirror: the camera on its object draws into a picture of its own, which the
// mirror's glass shows turned left for right, as a mirror does. The cabin view switches the
// object on and off, so the picture costs nothing while the view is outside.

#include <memory>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;
class Texture;

class CabinMirror : public Component {
public:
    static void describe(ComponentType<CabinMirror>& t);

    MeshRenderer* glass = nullptr;  // its first material shows the picture
    int width = 256;                // pixels
    int height = 80;

    const std::shared_ptr<Texture>& picture() const { return picture_; }

    void onStart() override;

private:
    std::shared_ptr<Texture> picture_;
};

}  // namespace bh
