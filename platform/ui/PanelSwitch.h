#pragma once
// Lets a button show or hide an interface object: the operations act on the object this
// component sits on (a panel's close button binds the panel's Hide).

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class PanelSwitch : public Component {
public:
    static void describe(ComponentType<PanelSwitch>& t);

    void Show();
    void Hide();
    void Toggle();
    void SetShown(bool shown);
};

}  // namespace bh
