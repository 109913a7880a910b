/*
 * Keeps the player's truck in fuel: the stored litres go into its tank at level start, the gauge
 * follows the tank, and a fill is sold or given free. onStart has to find the FuelTank first,
 * because gauge, quotes and fills all go through the fuel pointer. GasStation and RunOutOfFuel
 * only quote a price, while FillFuel, BuyFuel and FreeFuel all end in fillFor, where tank, balance
 * and stored fuel change together.
 */
#include "game/missions/FuelManager.h"

#include <algorithm>
#include <cmath>

#include "game/missions/SpawnedTruckSource.h"
#include "game/missions/TollGate.h"
#include "game/profile/Money.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/SFXManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void FuelManager::describe(ComponentType<FuelManager>& t) {
    t.field("fuelMeter", &FuelManager::fuelMeter)
        .field("MoneyDeductUI", &FuelManager::MoneyDeductUI)
        .field("price", &FuelManager::price)
        .field("sfx", &FuelManager::sfx)
        .field("playerSpawner", &FuelManager::playerSpawner).required()
        .field("OOFPanel", &FuelManager::OOFPanel).required()
        .field("totalAmountText", &FuelManager::totalAmountText)
        .field("gasSationFuelUI", &FuelManager::gasSationFuelUI)
        .field("fuelTankText", &FuelManager::fuelTankText)
        .field("TotalCostText", &FuelManager::TotalCostText)
        .field("fuelIcon", &FuelManager::fuelIcon)
        .field("fadeTime", &FuelManager::fadeTime)
        .field("holdTime", &FuelManager::holdTime)
        .field("offColor", &FuelManager::offColor)
        .field("onColor", &FuelManager::onColor)
        .op("GasStation", &FuelManager::GasStation)
        .op("FillFuel", &FuelManager::FillFuel)
        .op("BuyFuel", &FuelManager::BuyFuel)
        .op("FreeFuel", &FuelManager::FreeFuel)
        .op("RunOutOfFuel", &FuelManager::RunOutOfFuel);
}

int FuelManager::litresToFill(float amount) {
    // A reading outside the tank (a NaN from a broken profile) never charges more than a full tank.
    const float held = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, kTankLitres);
    // Rounding down leaves the last part of a litre free: with 37.6 litres held, 62.4 are missing,
    // 62 are charged, and fillPrice makes that $2480.
    return static_cast<int>(std::trunc(kTankLitres - held));
}

std::string FuelManager::offerText(float amount) {
    return "Pay $" + std::to_string(fillPrice(amount)) + " to fill the fuel tank or display a video to fill tank";
}

float FuelManager::getFuel() const { return fuel ? fuel->amount() : 0.0f; }

void FuelManager::onStart() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    TruckID = store.getInt(profile::CurrentTruckID);
    if (playerSpawner) {
        ActiveTruck = playerSpawner->GetSpawnedTruck();
        // The spawner drives truck 0 for an unknown index; the stored fuel is that truck's.
        TruckID = playerSpawner->spawnedTruckId();
    }
    if (ActiveTruck) {
        VehicleController = ActiveTruck->getComponentInChildren<bh::VehicleController>();
        fuel = ActiveTruck->getComponentInChildren<FuelTank>();
    }
    // Without a tank getFuel stays at 0, so a connected gauge reads empty and the icon blinks.
    if (!fuel) {
        runtime().log().write("FuelManager at " + gameObject().path() +
                              ": no spawned truck with a FuelTank (is playerSpawner set?)");
        return;
    }
    // A NaN from a broken profile would neither run dry nor fill: it counts as the least a level starts with.
    const float stored = store.getFloat(profile::truckFuel(TruckID));
    // std::max with a NaN as its first argument returns the NaN, so that case is tested apart. A
    // stored 3 litres becomes 5, a stored 60 stays 60.
    fuel->setAmount(std::isnan(stored) ? kMinStartLitres : std::max(stored, kMinStartLitres));
}

void FuelManager::onUpdate() {
    if (!fuelMeter) return;
    const float amount = getFuel();
    fuelMeter->setFillAmount(amount * 0.01f);
    if (amount < kLowFuelLitres) blinkStep();
}

void FuelManager::blinkStep() {
    if (fadeTime <= 0.0f) return;
    // With the default times the clock holds the warning colour up to 0.2, fades until 0.7 and
    // rests in the normal colour until it passes 2.0. Taking off 2.5 then puts it near -0.5, where
    // t clamps to 0, so the warning colour shows for about 0.7 s of each 2.5 s cycle.
    if (_fadeOutTimer > kBlinkHoldEnd) {
        _fadeOutTimer -= kBlinkCycle;
        return;
    }
    const float t = std::clamp((_fadeOutTimer - holdTime) / fadeTime, 0.0f, 1.0f);
    if (fuelIcon) {
        fuelIcon->setColor({onColor.r + (offColor.r - onColor.r) * t, onColor.g + (offColor.g - onColor.g) * t,
                            onColor.b + (offColor.b - onColor.b) * t, onColor.a + (offColor.a - onColor.a) * t});
    }
    _fadeOutTimer += runtime().time().deltaTime();
}

void FuelManager::GasStation() {
    // The quote is what FillFuel will take: the same whole litres at the same price.
    const float amount = getFuel();
    if (gasSationFuelUI) gasSationFuelUI->setActive(true);
    if (fuelTankText) fuelTankText->setText(std::to_string(litresToFill(amount)) + "L");
    if (TotalCostText) TotalCostText->setText("$" + std::to_string(fillPrice(amount)));
}

bool FuelManager::fillFor(int charge, bool paid) {
    // Tested before anything changes, so no money is taken when there is no tank to fill.
    if (!fuel) {
        runtime().log().write("FuelManager at " + gameObject().path() + ": no fuel tank to fill");
        return false;
    }
    fuel->setAmount(kTankLitres);
    KeyValueStore& store = runtime().service<KeyValueStore>();
    // Read at the moment of the charge, and no balance check: the money may go negative.
    if (paid)
        store.setInt(profile::PlayerMoney,
                     profile::addMoney(store.getInt(profile::PlayerMoney), -static_cast<long long>(charge)));
    // Must be the key onStart reads, or the fill would be lost to this truck at the next level
    // start.
    store.setFloat(profile::truckFuel(TruckID), fuel->amount());
    if (sfx) sfx->MoneyPaidSfx();
    // The blink stops at 15 litres and above, so without this the icon could stay stuck in a
    // warning shade after the fill.
    if (fuelIcon) fuelIcon->setColor(offColor);
    return true;
}

void FuelManager::FillFuel() {
    // The price has to be worked out before fillFor, since a full tank would give a charge of 0.
    const int charge = fillPrice(getFuel());
    if (!fillFor(charge, true)) return;
    if (MoneyDeductUI) MoneyDeductUI->setActive(true);
    if (price) price->setText(TollGate::deductText(charge));
}

void FuelManager::BuyFuel() {
    if (!fillFor(fillPrice(getFuel()), true)) return;
    OOFPanel->setActive(false);
}

void FuelManager::FreeFuel() {
    // Nothing is charged, but the full tank is still stored and the paid sound still plays.
    if (!fillFor(0, false)) return;
    OOFPanel->setActive(false);
}

void FuelManager::RunOutOfFuel() {
    OOFPanel->setActive(true);
    if (totalAmountText) totalAmountText->setText(offerText(getFuel()));
}

}  // namespace bh
