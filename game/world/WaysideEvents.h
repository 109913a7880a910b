#pragma once
// A trackside trigger: each time the player's truck enters it, a one-in-three draw may send the
// waiting train on its way.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class WaysideEvents : public Component {
public:
    static void describe(ComponentType<WaysideEvents>& t);

    bool isTrain = false;
    GameObject* Train = nullptr;  // inactive until a draw sends it

    void onTriggerEnter(const Contact& contact) override;
};

}  // namespace bh
