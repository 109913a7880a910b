#pragma once
// The chooser between the game worlds and free roam: a chosen card opens its mode's panel and
// the chooser closes itself.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class ModeSelector : public Component {
public:
    static void describe(ComponentType<ModeSelector>& t);

    GameObject* world1 = nullptr;
    GameObject* world2 = nullptr;
    GameObject* world3 = nullptr;
    GameObject* freeRoam = nullptr;

    // 0 world 1, 1 world 2, 2 free roam, 3 world 3 (the cards' order on screen).
    void LoadMode(int ind);
};

}  // namespace bh
