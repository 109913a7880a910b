#pragma once
// Clips everything below its object to its rect, for scroll lists: what lies outside is neither
// drawn nor hit. Masks nest (each one cuts the ones below it); the mask's own object (its
// background) is not clipped by it.

#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class RectMask : public Component {
public:
    static void describe(ComponentType<RectMask>& t);

    // The canvas-space rect the enabled masks above `object` leave visible, or nullopt when no
    // mask is in the way. The walk ends at the object's canvas.
    static std::optional<Rect> clipFor(const GameObject& object);
};

}  // namespace bh
