#pragma once
// Keeps at most one of its toggles on; unless allowSwitchOff, also at least one once started.
// Toggles join while they are enabled.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Toggle;

class ToggleGroup : public Component {
public:
    static void describe(ComponentType<ToggleGroup>& t);

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool anyTogglesOn() const;
    Toggle* firstActiveToggle() const;
    // Switches every toggle off, even when the group does not allow it otherwise.
    void setAllTogglesOff();

    // Called by the toggles.
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    void toggleSwitchedOn(Toggle& toggle, bool notify);
    // Whether a toggle other than `except` is on.
    bool anyOtherOn(const Toggle& except) const;

    void onStart() override;
    void onDestroy() override { toggles_.clear(); }

private:
    bool allowSwitchOff_ = false;
    bool switchingAllOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace bh
