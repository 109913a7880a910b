#pragma once
// Shows its children only while the renderer's quality level is at least `minQuality`: small
// details (grass tufts) that the cheapest preset leaves out. Follows the level when it changes.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class DetailGroup : public Component {
public:
    static void describe(ComponentType<DetailGroup>& t);

    int minQuality = 1;

    void onStart() override;
    void onUpdate() override;

private:
    void show(bool on);
    int shown_ = -1;  // -1 before the first look, then 0 or 1
};

}  // namespace bh
