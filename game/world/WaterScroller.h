#pragma once
// Water whose ripples drift: the renderer's own material's texture offset follows the real time
// since the start, so it keeps flowing while a level is paused.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;

class WaterScroller : public Component {
public:
    static void describe(ComponentType<WaterScroller>& t);

    float scrollSpeedX = 1.0f;  // texture units/s
    float scrollSpeedY = 1.0f;
    MeshRenderer* mesh = nullptr;  // its own renderer when the scene names none

    void onStart() override;
    void onUpdate() override;
};

}  // namespace bh
