#pragma once
// A toll booth lane: the player's truck pays 500 once per pass. The lane is open for charging
// again as soon as any of the truck's colliders leaves it, so backing out and driving through
// again pays again.

#include <string>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class SFXManager;
class Text;

class TollGate : public Component {
public:
    static void describe(ComponentType<TollGate>& t);

    static constexpr int kToll = 500;
    static constexpr const char* kPlayerTag = "Player";

    bool isTollDeducted = false;
    SFXManager* sfx = nullptr;
    GameObject* MoneyDeductUI = nullptr;  // the floating "- $N" badge; it animates and hides itself
    Text* price = nullptr;                // the badge's label

    // Takes the toll from the balance (which may go negative) and shows it.
    void TollMoney();

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;

    // The badge text for a charge: "- $500".
    static std::string deductText(int amount);
};

}  // namespace bh
