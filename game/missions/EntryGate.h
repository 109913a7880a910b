#pragma once
// A sliding gate: its leaf slides open while anything is in front of it and closes behind it.
// Every call starts a fresh movement from wherever the leaf stands and lets running ones go on;
// of overlapping movements, the one that ends last leaves the leaf where it stops.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class EntryGate : public Component {
public:
    static void describe(ComponentType<EntryGate>& t);

    static constexpr float kOpenX = 36.0f;    // local x of the leaf
    static constexpr float kClosedX = 8.5f;
    static constexpr float kSlideSeconds = 8.0f;

    GameObject* gate = nullptr;  // the sliding leaf; it moves along its local x axis

    void OpenGate();
    void CloseGate();

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;

private:
    void slideTo(float localX);
};

}  // namespace bh
