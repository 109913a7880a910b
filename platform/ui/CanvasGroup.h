#pragma once
// Fades, locks or hides from the pointer a whole branch of an interface at once. Groups on an
// object and above it combine: alphas multiply, and any group that is not interactable or does
// not block raycasts turns that off for everything below it. A group that ignores parent
// groups ends the walk up.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class CanvasGroup : public Component {
public:
    static void describe(ComponentType<CanvasGroup>& t);

    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on `object` and above it add up to.
    static State effective(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace bh
