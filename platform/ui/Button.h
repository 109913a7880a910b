#pragma once
// A button: a click (a finger lifted over it, the one that pressed it) runs onClick.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace bh {

template <class C>
class ComponentType;

class Button : public Selectable {
public:
    static void describe(ComponentType<Button>& t);

    Event<>& onClick() { return onClick_; }
    // Clicks as a finger would: nothing happens while the button is inactive or not
    // interactable.
    void click();
    // A pad's or the keys' submit on the focused button.
    void submit() override { click(); }

protected:
    void clicked(const PointerEvent&) override { click(); }

private:
    Event<> onClick_;
};

}  // namespace bh
