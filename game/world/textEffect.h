#pragma once
// A text or button that gives a short pop each time it is shown.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class textEffect : public Component {
public:
    static void describe(ComponentType<textEffect>& t);

    bool sizePunch = false;

    void onEnable() override;
};

}  // namespace bh
