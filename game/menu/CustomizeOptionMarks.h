#pragma once
// The marks on one customization page's option buttons, so a player sees what the current truck
// already has: a tick on every option bought for it and a bar under the one it wears. They follow
// the profile every frame, so a purchase, a free unlock or a choice shows at once; a preview
// changes neither. Each option object carries the two marks as children named "Owned" and
// "Chosen"; the "none fitted" button of the grill and hood pages has only the bar.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class CustomizeOptionMarks : public Component {
public:
    static void describe(ComponentType<CustomizeOptionMarks>& t);

    std::string part;                  // the key word: "Color", "Wheel", "Rim", "Grill" or "Hood"
    std::vector<GameObject*> options;  // by option number
    GameObject* none = nullptr;        // the "none fitted" option (option −1), if the page has one

    void onUpdate() override;

private:
    static void mark(GameObject* option, const char* name, bool on);
};

}  // namespace bh
