#pragma once
// One of the HUD's mirror views: a camera riding on the player's truck at a mirror's place,
// looking back, that draws into the screen rectangle of this HUD element's glass. It follows the
// element: hidden (the mirror button), its camera stops drawing.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Camera;
class PlayerSpawner;
class RectTransform;

class MirrorView : public Component {
public:
    static void describe(ComponentType<MirrorView>& t);

    PlayerSpawner* playerSpawner = nullptr;  // none: the first PlayerSpawner of the scene
    RectTransform* glass = nullptr;          // where the view shows; none: this element
    glm::vec3 offset{-1.5f, 2.7f, 4.6f};     // metres in the truck's space (+x right, +z forward)
    glm::vec3 angles{6.0f, 188.0f, 0.0f};    // Euler degrees in the truck's space
    float fieldOfView = 30.0f;
    float farClip = 250.0f;                  // a mirror needs less road than the windscreen
    float depth = 10.0f;                     // drawn after the main view
    // A small glass seen past the road does not show every pixel or frame: half the glass's width
    // and height, redrawn every third frame (20 times a second at 60 fps), and only the near road
    // and the rig take shadows.
    float resolutionScale = 0.5f;
    int updateInterval = 3;                  // frames
    float shadowDistance = 20.0f;            // metres

    Camera* camera() const;
    // The share of the screen the glass covers: x, y from the lower left, width, height.
    glm::vec4 viewport() const;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    void makeCamera();
    GameObject* cameraObject_ = nullptr;
    std::weak_ptr<const void> cameraLife_;
};

}  // namespace bh
