// The trailer's side of coupling with the real trailer templates: the attach button while the
// truck's hitch volume touches the trailer, and what coupling and uncoupling do to the trailer.
#include <string>

#include "game/menu/GarageManager.h"
#include "game/missions/Trailer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/AntiLockBrakes.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLights.h"
#include "tests/game/missions/CargoHarness.h"

namespace bh::test {
namespace {

// The level's trailer with its attach button set by override, on a ground.
constexpr const char* kYard = R"({"name": "yard", "objects": [
    {"name": "Ground", "transform": {"position": [0, -1, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [400, 2, 400]}}]},
    {"name": "HUD", "children": [{"name": "TrailerAttach", "active": false}]},
    {"template": "trailers/Trailer0", "name": "Trailer", "overrides": [
        {"path": "", "component": "Trailer", "fields": {"trailerAttachGUI": "/HUD/TrailerAttach"}}]}
]})";

struct Yard : CargoHarness {
    Yard() {
        EXPECT_EQ(load(kYard), "");
        runFor(2.0);  // the trailer settles on its legs
    }
    Trailer& trailer() { return get<Trailer>("/Trailer"); }
    bool button() { return object("/HUD/TrailerAttach").activeSelf(); }
    glm::vec3 kingpin() { return get<TrailerVehicle>("/Trailer").kingpinWorld(); }
};

TEST(Trailer, TheAttachButtonShowsForTheHitchAndHidesWhenAnythingLeaves) {
    Yard h;
    const glm::vec3 pin = h.kingpin();
    const glm::vec3 ahead = pin + glm::vec3(0, 0, 8);
    // Low enough to pass under the deck: a solid mover would shove the trailer away.
    const glm::vec3 low{0.0f, -0.6f, 0.0f};
    GameObject& cab = h.mover("Cab", "Player", ahead + low + glm::vec3(3, 0, 0), {1.0f, 0.5f, 1.0f});
    GameObject& hitch = h.mover("Hitch", Trailer::kHitchTag, ahead, {1.2f, 0.6f, 1.2f}, true);

    h.drive(cab, pin + low + glm::vec3(1.0f, 0, 0.5f));  // the truck's body, not its hitch
    EXPECT_FALSE(h.button());
    h.drive(hitch, pin);
    EXPECT_TRUE(h.button());
    h.drive(cab, ahead + low + glm::vec3(3, 0, 0));  // something else leaves: the button goes
    EXPECT_FALSE(h.button());

    h.drive(hitch, ahead);
    h.drive(hitch, pin);
    EXPECT_TRUE(h.button());
    h.drive(hitch, ahead);
    EXPECT_FALSE(h.button());

    h.trailer().CanAttach = false;  // coupled to another truck
    h.drive(hitch, pin);
    EXPECT_FALSE(h.button());
}

struct Rig : Yard {
    Rig() {
        // Truck0 with its coupling point just ahead of the kingpin, as a driver backs in.
        std::string error;
        const ObjectTemplate* t = content.findTemplate("trucks/Truck0", error);
        EXPECT_EQ(error, "");
        const glm::vec3 pin = kingpin();
        truck = &scene().instantiate(*t, {pin.x, 0.0f, pin.z + 0.2f}, glm::quat(1, 0, 0, 0));
        runFor(1.0);
    }
    TrailerHitch& hitch() { return *truck->getComponent<TrailerHitch>(); }
    AntiLockBrakes& abs() { return *object("/Trailer").getComponent<AntiLockBrakes>(); }
    GameObject* truck = nullptr;
};

TEST(Trailer, CouplingHidesTheButtonAndBrakesTheTrailerWithAntiLockUncouplingOffersItAgain) {
    Rig h;
    EXPECT_TRUE(h.button());  // the truck's hitch volume is at the kingpin
    EXPECT_FALSE(h.abs().enabled());
    ASSERT_TRUE(h.hitch().couple());
    EXPECT_FALSE(h.button());
    EXPECT_FALSE(h.trailer().CanAttach);
    EXPECT_TRUE(h.abs().enabled());
    EXPECT_EQ(h.abs().vehicle(), &h.get<TrailerVehicle>("/Trailer"));
    EXPECT_TRUE(h.abs().active());

    h.runFor(0.5);
    h.hitch().uncouple();
    EXPECT_TRUE(h.trailer().CanAttach);
    EXPECT_TRUE(h.object("/Trailer").activeSelf());
    h.runFor(0.5);
    ASSERT_TRUE(h.hitch().couple());  // and again
    EXPECT_FALSE(h.trailer().CanAttach);
}

TEST(Trailer, ATrailerSwitchedOffWhileCoupledStaysOffAndUncoupled) {
    Rig h;
    ASSERT_TRUE(h.hitch().couple());
    h.object("/Trailer").setActive(false);
    h.runFor(0.1);
    EXPECT_FALSE(h.object("/Trailer").activeSelf());
    EXPECT_FALSE(h.hitch().coupled());
    EXPECT_TRUE(h.trailer().CanAttach);

    h.object("/Trailer").setActive(true);
    ASSERT_TRUE(h.hitch().couple());
    h.scene().destroy(h.object("/Trailer"));
    h.runFor(0.1);
    EXPECT_FALSE(h.hitch().coupled());
    EXPECT_EQ(h.scene().findIncludingInactive("/Trailer"), nullptr);
}

TEST(Trailer, ACoupledTrailersLampsShowTheTrucksLightsAndGoDarkUncoupled) {
    Rig h;
    VehicleLights& truck = *h.truck->getComponent<VehicleLights>();
    VehicleLights& trailer = *h.object("/Trailer").getComponent<VehicleLights>();
    auto lit = [](const std::vector<GameObject*>& lamps) {
        EXPECT_FALSE(lamps.empty());
        bool all = !lamps.empty();
        for (GameObject* lamp : lamps) all = all && lamp->activeSelf() && lamp->getComponent<MeshRenderer>()->mesh();
        return all;
    };
    auto dark = [](const std::vector<GameObject*>& lamps) {
        for (GameObject* lamp : lamps)
            if (lamp->activeSelf()) return false;
        return true;
    };
    truck.ToggleHeadLights();
    truck.ToggleHazard();
    h.truck->getComponent<VehicleController>()->input().brake = 1.0f;
    h.runFor(0.1);
    EXPECT_TRUE(dark(trailer.tailLamps)) << "standing alone, the trailer's lamps are dark";
    EXPECT_TRUE(dark(trailer.brakeLamps));

    ASSERT_TRUE(h.hitch().couple());
    // The trailer reads the truck's lights as it updates, so it may show them a frame late.
    bool before = truck.leftLampLit();
    int blinks = 0;
    for (int frame = 0; frame < 60; ++frame) {
        h.runFor(0.02);
        EXPECT_TRUE(lit(trailer.tailLamps));
        EXPECT_TRUE(lit(trailer.brakeLamps));
        const bool left = !dark(trailer.leftLamps), now = truck.leftLampLit();
        EXPECT_TRUE(left == now || left == before);
        EXPECT_EQ(left, !dark(trailer.rightLamps));  // the hazard lights: both sides together
        blinks += left;
        before = now;
    }
    EXPECT_GT(blinks, 10);
    EXPECT_LT(blinks, 50);

    h.hitch().uncouple();
    h.runFor(0.1);
    EXPECT_TRUE(dark(trailer.tailLamps));
    EXPECT_TRUE(dark(trailer.brakeLamps));
    EXPECT_TRUE(dark(trailer.leftLamps));
    EXPECT_TRUE(dark(trailer.rightLamps));
}

TEST(TrailerTemplates, EveryTrailerCarriesItsCouplingPromptItsCargoAndItsTags) {
    for (int i = 0; i < GarageManager::kTrailerCount; ++i) {
        SCOPED_TRACE("Trailer" + std::to_string(i));
        CargoHarness h;
        std::string error;
        const ObjectTemplate* t = h.content.findTemplate("trailers/Trailer" + std::to_string(i), error);
        ASSERT_NE(t, nullptr) << error;
        GameObject& o = h.scene().instantiate(*t, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
        auto* vehicle = o.getComponent<TrailerVehicle>();
        auto* prompt = o.getComponent<Trailer>();
        ASSERT_NE(vehicle, nullptr);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->trailer, vehicle);
        EXPECT_EQ(prompt->trailerAttachGUI, nullptr);  // the level sets it
        EXPECT_TRUE(prompt->CanAttach);

        // A trigger volume around the kingpin; only the solid body counts as "Trailer".
        GameObject* volume = h.scene().findIncludingInactive("/Trailer" + std::to_string(i) + "/CouplingVolume");
        ASSERT_NE(volume, nullptr);
        auto* box = volume->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        const glm::vec3 offset = glm::abs(volume->transform().inverseTransformPoint(vehicle->kingpinWorld()) - box->center());
        EXPECT_TRUE(glm::all(glm::lessThan(offset, box->size() * 0.5f)));
        EXPECT_NE(volume->tag(), "Trailer");
        for (const Collider* c : o.getComponentsInChildren<Collider>())
            if (!c->isTrigger()) {
                EXPECT_EQ(c->gameObject().tag(), "Trailer") << c->gameObject().path();
            }

        GameObject* cargo = h.scene().findIncludingInactive("/Trailer" + std::to_string(i) + "/Cargo");
        ASSERT_NE(cargo, nullptr);
        EXPECT_FALSE(cargo->activeSelf());
        EXPECT_FALSE(cargo->getComponentsInChildren<MeshRenderer>().empty());
        EXPECT_TRUE(cargo->getComponentsInChildren<Collider>().empty());  // a look, not a body

        // The coupling notifications reach the prompt.
        vehicle->onCoupled.invoke();
        EXPECT_FALSE(prompt->CanAttach);
        vehicle->onUncoupled.invoke();
        EXPECT_TRUE(prompt->CanAttach);
    }
}

}  // namespace
}  // namespace bh::test
