#pragma once
// A named light of the dashboard (hazard, wiper, blinkers…): on or off. Its name is its object's
// name, so a component finds the wiper light on the object named "Wiper".

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bh {

template <class C>
class ComponentType;

class DashboardLight final : public Component {
public:
    Event<bool> onChanged;

    bool isOn() const { return on_; }
    void setOn(bool on);
    void Toggle() { setOn(!on_); }
    const std::string& lightName() const;

    static void describe(ComponentType<DashboardLight>& type);

private:
    bool on_ = false;
};

}  // namespace bh
