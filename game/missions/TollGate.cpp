/*
 * Charges the player's truck for passing a toll lane. Entering sets isTollDeducted and calls
 * TollMoney, which takes the toll from the stored balance, plays the sound and shows the badge;
 * leaving clears the flag for the next pass.
 */
#include "game/missions/TollGate.h"

#include "game/profile/Money.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/SFXManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace bh {

void TollGate::describe(ComponentType<TollGate>& t) {
    t.field("isTollDeducted", &TollGate::isTollDeducted)
        .field("sfx", &TollGate::sfx).required()
        .field("MoneyDeductUI", &TollGate::MoneyDeductUI).required()
        .field("price", &TollGate::price).required()
        .op("TollMoney", &TollGate::TollMoney);
}

std::string TollGate::deductText(int amount) { return "- $" + std::to_string(amount); }

// Neither reads nor sets isTollDeducted, so each direct call through the TollMoney operation
// charges again.
void TollGate::TollMoney() {
    // Read at the moment of the charge: something else may have changed the balance since.
    KeyValueStore& store = runtime().service<KeyValueStore>();
    store.setInt(profile::PlayerMoney, profile::addMoney(store.getInt(profile::PlayerMoney), -kToll));
    if (sfx) sfx->MoneyPaidSfx();
    if (MoneyDeductUI) MoneyDeductUI->setActive(true);
    if (price) price->setText(deductText(kToll));
}

void TollGate::onTriggerEnter(const Contact& contact) {
    // A truck brings in several colliders, and the flag lets only the first of them pay.
    if (contact.otherTag != kPlayerTag || isTollDeducted) return;
    isTollDeducted = true;
    TollMoney();
    runtime().log().write("toll enter");
}

void TollGate::onTriggerExit(const Contact& contact) {
    if (contact.otherTag != kPlayerTag) return;
    isTollDeducted = false;
    runtime().log().write("toll exit");
}

}  // namespace bh
