#pragma once
// An on/off switch; a click flips it. In a ToggleGroup, switching one on switches the others off.
// Its graphic (a check mark) is enabled while it is on.

#include <memory>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace bh {

template <class C>
class ComponentType;
class ToggleGroup;

class Toggle : public Selectable {
public:
    static void describe(ComponentType<Toggle>& t);

    bool isOn() const { return isOn_; }
    // In a group that does not allow all off, the last one on stays on.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Event<bool>& onValueChanged() { return onValueChanged_; }

    ToggleGroup* group() const;
    void setGroup(ToggleGroup* group);
    Graphic* graphic() const;
    void setGraphic(Graphic* graphic);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

protected:
    void clicked(const PointerEvent&) override { setIsOn(!isOn_); }

private:
    void set(bool on, bool notify);
    void updateGraphic();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    Graphic* graphic_ = nullptr;
    Event<bool> onValueChanged_;
    std::weak_ptr<const void> groupLife_;
    std::weak_ptr<const void> graphicLife_;
};

}  // namespace bh
