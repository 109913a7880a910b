/*
 * Creates a render target once, at start, and hands it to both the camera that fills it and the
 * glass that shows it; without a camera on the object the glass is left as it was.
 */
#include "game/cameras/CabinMirror.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace bh {

void CabinMirror::describe(ComponentType<CabinMirror>& t) {
    t.field("glass", &CabinMirror::glass).required().field("width", &CabinMirror::width).field("height", &CabinMirror::height);
}

void CabinMirror::onStart() {
    Camera* camera = gameObject().getComponent<Camera>();
    if (!camera) return;
    picture_ = Texture::renderTarget(std::max(width, 1), std::max(height, 1));
    camera->setTargetTexture(picture_);
    // The glass's own copy, so that a material shared with other renderers keeps its look.
    if (auto m = glass->instanceMaterial(0)) {
        m->setMainTexture(picture_);
        // Together with the offset this samples u at 1 - u: 0.25 on the glass reads 0.75 of the
        // picture.
        m->setMainTextureScale({-1.0f, 1.0f});
        m->setMainTextureOffset({1.0f, 0.0f});
    }
}

}  // namespace bh
