#pragma once
// The destination's parking area: offers the skip-parking panel while the trailer is inside.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class Parking : public Component {
public:
    static void describe(ComponentType<Parking>& t);

    static constexpr const char* kTrailerTag = "Trailer";

    GameObject* skipPanel = nullptr;

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
};

}  // namespace bh
