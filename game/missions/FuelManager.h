#pragma once
// The level's fuel: puts the truck's stored litres into its tank when the level starts, drives
// the HUD gauge and the low-fuel blink, sells fuel at gas stations and offers a paid or free fill
// when the tank runs dry. Every tank counts as 100 litres, so litres are also percent.

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class FuelTank;
class Image;
class SpawnedTruckSource;
class SFXManager;
class Text;
class VehicleController;

class FuelManager : public Component {
public:
    static void describe(ComponentType<FuelManager>& t);

    static constexpr float kTankLitres = 100.0f;
    static constexpr float kMinStartLitres = 5.0f;  // a level never starts with a dry tank
    static constexpr float kLowFuelLitres = 15.0f;  // below this the icon blinks
    static constexpr int kPricePerLitre = 40;
    static constexpr float kBlinkHoldEnd = 2.0f;    // the blink clock's wrap point, s
    static constexpr float kBlinkCycle = 2.5f;      // what the clock loses at the wrap, s

    Image* fuelMeter = nullptr;            // the HUD gauge; without it neither gauge nor blink runs
    FuelTank* fuel = nullptr;              // the spawned truck's fuel module, found at start
    GameObject* MoneyDeductUI = nullptr;   // the floating "- $N" badge; it animates and hides itself
    Text* price = nullptr;                 // the badge's label
    SFXManager* sfx = nullptr;
    bh::VehicleController* VehicleController = nullptr;  // the spawned truck's vehicle, found at start
    int TruckID = 0;
    GameObject* ActiveTruck = nullptr;
    SpawnedTruckSource* playerSpawner = nullptr;
    GameObject* OOFPanel = nullptr;        // the out-of-fuel offer
    Text* totalAmountText = nullptr;       // the offer's text
    GameObject* gasSationFuelUI = nullptr; // the gas-station panel
    Text* fuelTankText = nullptr;          // litres to fill, on the gas-station panel
    Text* TotalCostText = nullptr;         // the price, on the gas-station panel
    Image* fuelIcon = nullptr;             // the low-fuel warning icon
    float fadeTime = 0.5f;                 // s from warning colour back to normal
    float holdTime = 0.2f;                 // s the warning colour is held first
    Color offColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color onColor{1.0f, 0.0f, 0.0f, 1.0f};
    float _fadeOutTimer = 0.0f;            // the blink clock

    // The litres in the tank now (0 without a tank).
    float getFuel() const;

    // Opens the gas-station panel with what a fill costs right now.
    void GasStation();
    // Fills the tank for money and shows the charge on the badge.
    void FillFuel();
    // Fills the tank for money from the out-of-fuel offer and closes it.
    void BuyFuel();
    // Fills the tank for nothing (a rewarded ad was watched) and closes the out-of-fuel offer.
    void FreeFuel();
    // Opens the out-of-fuel offer.
    void RunOutOfFuel();

    // Whole litres a fill adds to `amount`, and what they cost: the quote and the charge agree.
    static int litresToFill(float amount);
    static int fillPrice(float amount) { return litresToFill(amount) * kPricePerLitre; }
    static std::string offerText(float amount);

    void onStart() override;
    void onUpdate() override;

private:
    // Fills to the top, taking `charge` dollars when `paid`; false (and nothing done) without a tank.
    bool fillFor(int charge, bool paid);
    void blinkStep();
};

}  // namespace bh
