/*
 * Gives the fuel tests a complete level as scene text and a fixture that loads it and reaches into
 * it. A test writes the profile first, then calls start(), then changes the tank or calls the fuel
 * manager and reads the HUD back. The tank and the truck are looked up through the fuel manager,
 * so both exist only after start() has spawned the truck.
 */
#pragma once
// A level with fuel: the real truck templates spawned at a spawn point, the fuel HUD (gauge,
// icon, gas-station panel, out-of-fuel offer, deduction badge), the sound cues on the null
// backend and one pump area 60 m ahead. Manual clock, memory profile.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/missions/FuelManager.h"
#include "game/settings/CueSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FuelTank.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {

// The same centre as the Pump object in the scene text below; the two have to change together.
inline const glm::vec3 kPumpAt{0.0f, 1.0f, 60.0f};

// The ground box is 2 m high with its centre at y -1, so its top lies at y 0. The panels and the
// badge start inactive, so one that is shown was opened by the code under test. One test cuts the
// fuelMeter field out of this text by its exact spelling and spacing.
inline constexpr const char* kFuelLevel = R"({"name": "fuel", "objects": [
    {"name": "Ground", "transform": {"position": [0, -1, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [500, 2, 500]}}]},
    {"name": "SpawnPoint", "transform": {"position": [0, 0.5, 0]}},
    {"name": "Spawner", "components": [{"type": "PlayerSpawner", "fields": {"spawnPos": "/SpawnPoint",
        "Trucks": ["trucks/Truck0", "trucks/Truck1", "trucks/Truck2", "trucks/Truck3",
                   "trucks/Truck4", "trucks/Truck5", "trucks/Truck6", "trucks/Truck7"]}}]},
    {"name": "SFXManager", "components": [{"type": "AudioSource"}, {"type": "SFXManager"}]},
    {"name": "HUD", "children": [
        {"name": "FuelGauge", "components": [{"type": "Image"}]},
        {"name": "FuelIcon", "components": [{"type": "Image"}]},
        {"name": "MoneyDeduct", "active": false, "children": [{"name": "Price", "components": [{"type": "Text"}]}]},
        {"name": "GasStation", "active": false, "children": [
            {"name": "FuelTankText", "components": [{"type": "Text"}]},
            {"name": "TotalCostText", "components": [{"type": "Text"}]}]},
        {"name": "OutOfFuel", "active": false, "children": [{"name": "OfferText", "components": [{"type": "Text"}]}]}]},
    {"name": "FuelManager", "components": [{"type": "FuelManager", "fields": {
        "fuelMeter": "/HUD/FuelGauge", "MoneyDeductUI": "/HUD/MoneyDeduct", "price": "/HUD/MoneyDeduct/Price",
        "sfx": "/SFXManager", "playerSpawner": "/Spawner", "OOFPanel": "/HUD/OutOfFuel",
        "totalAmountText": "/HUD/OutOfFuel/OfferText", "gasSationFuelUI": "/HUD/GasStation",
        "fuelTankText": "/HUD/GasStation/FuelTankText", "TotalCostText": "/HUD/GasStation/TotalCostText",
        "fuelIcon": "/HUD/FuelIcon"}}]},
    {"name": "Pump", "transform": {"position": [0, 1, 60]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [14, 6, 14], "isTrigger": true}},
        {"type": "FuelFiller", "fields": {"fuel": "/FuelManager", "fuelPanel": "/HUD/GasStation"}}]}
]})";

struct FuelLevel : GameRuntime {
    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};

    FuelLevel() {
        runtime.addSystem(audio);
        // Speech is off and the money-paid cue is the one clip added here, which is what
        // moneySounds() counts.
        CueOptions quiet;
        quiet.allowSpeech = false;
        audio.clips().add(CueSynth(quiet).make(Cue::MoneyPaid));
    }
    // The runtime belongs to the base and outlives the audio member, so the system has to be taken
    // out before audio is destroyed.
    ~FuelLevel() { runtime.removeSystem(audio); }

    // Builds the level and runs its first frame, so every component has started.
    void start(const std::string& text = kFuelLevel) {
        // A failed ASSERT leaves only start(), not the calling test, which then goes on without
        // the level.
        ASSERT_EQ(loadScene("fuel.json", text, 2), "");
        frame();
    }

    FuelManager& fuel() { return get<FuelManager>("/FuelManager"); }
    FuelTank& tank() {
        if (!fuel().fuel) throw std::runtime_error("the fuel manager found no tank");
        return *fuel().fuel;
    }
    GameObject& truck() {
        if (!fuel().ActiveTruck) throw std::runtime_error("no truck was spawned");
        return *fuel().ActiveTruck;
    }
    std::string text(const char* path) { return get<Text>(path).text(); }
    // Looks at the object's own switch, not at whether its parents are active.
    bool shown(const char* path) { return object(path).activeSelf(); }
    int moneySounds() const { return backend.countPlays("moneyPaid"); }
};

}  // namespace bh::test
