#pragma once
// A button that reports being pressed and being let go, for controls that act while held (the
// horn). Several fingers count as one press; hiding or disabling it lets go.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace bh {

template <class C>
class ComponentType;

class PressRelay : public Selectable {
public:
    static void describe(ComponentType<PressRelay>& t);

    Event<> onPressed;
    Event<> onReleased;

    bool held() const { return held_; }

    void onDisable() override;

protected:
    void pressStarted(const PointerEvent& e) override;
    void pressEnded(const PointerEvent& e) override;

private:
    bool held_ = false;
};

}  // namespace bh
