// The rims a truck wears ride on its wheels: they roll and steer with them on the road, stand on
// the tyres' outer faces, and sit on the posed wheels of the menu's turntable models too.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menu/GarageManager.h"
#include "game/menu/TruckPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleAxle.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/level/LevelHarness.h"
#include "tests/game/menu/MenuHarness.h"

namespace bh::test {
namespace {

constexpr float kWheelMeshHalfWidth = 0.15f;  // the "wheel" mesh is 0.3 wide along its axle
// Tolerance for a rim's distance from the hub line, 2 mm.
constexpr float kPlace = 2e-3f;               // m

// The position in the list is the style number, so callers can index it or count along it.
std::vector<std::vector<GameObject*>*> rimStyles(TruckPrefs& p) {
    return {&p.Rim0, &p.Rim1, &p.Rim2, &p.Rim3, &p.Rim4, &p.Rim5, &p.Rim6, &p.Rim7};
}

// One wheel slot as the garage counts them: axles front to back, the left wheel before the right.
struct Slot {
    // Borrowed from the truck, so a Slot must not outlive it.
    VehicleAxle* axle;
    int side;  // 0 left, 1 right
    GameObject& wheel() const { return side ? *axle->rightWheel : *axle->leftWheel; }
    // The ray wheels are stored left then right, which lets the side serve as the index.
    const RayWheel& ray() const { return axle->wheels()[static_cast<std::size_t>(side)]; }
};

// Sorts the axles by their local z, largest first, so the result does not hang on the order of the
// children in the scene. Three axles give slots 0 and 1 in front, 2 and 3 in the middle, 4 and 5
// at the back. The tests use the same index into wheelSet and the rim lists.
std::vector<Slot> slotsOf(GameObject& truck) {
    std::vector<VehicleAxle*> axles = truck.getComponentsInChildren<VehicleAxle>();
    std::sort(axles.begin(), axles.end(), [](VehicleAxle* a, VehicleAxle* b) {
        return a->transform().localPosition().z > b->transform().localPosition().z;
    });
    std::vector<Slot> slots;
    for (VehicleAxle* a : axles) {
        slots.push_back({a, 0});
        slots.push_back({a, 1});
    }
    return slots;
}

// The rim stands on its wheel's hub line, just outside the tyre's outer sidewall.
void expectOnOuterFace(const GameObject& rim, const Slot& slot, const std::string& where) {
    const Transform& w = slot.wheel().transform();
    // The wheel's own axle direction, turned to point away from the truck on either side. Rolling
    // is a turn about this axis and leaves it alone, so the check holds at rest and on the move.
    const glm::vec3 out = w.right() * (slot.side ? 1.0f : -1.0f);
    const glm::vec3 d = rim.transform().position() - w.position();
    // Splits the offset into the part along the axle, measured here, and the rest, which must be
    // nearly zero for a rim centred on the hub.
    const float along = glm::dot(d, out);
    const Transform* tyre = w.find("Tyre");
    ASSERT_NE(tyre, nullptr) << where;
    // The mesh's half width times the tyre's scale in the world. At a scale of 1 the sidewall is
    // at 0.15 m, and a rim passes between 0.15 and 0.25 m.
    const float sidewall = tyre->lossyScale().x * kWheelMeshHalfWidth;
    EXPECT_GT(along, sidewall) << where << ": inside the tyre";
    EXPECT_LT(along, sidewall + 0.1f) << where << ": off the tyre";
    EXPECT_LT(glm::length(d - out * along), kPlace) << where << ": off the hub";
}

// A quaternion and its negative are the same turn, hence the absolute value. The dot product is
// the cosine of half the angle between them, so 0.99999 allows about half a degree.
bool sameTurn(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

struct DrivenTruck : LevelHarness {
    explicit DrivenTruck(int n) {
        store.setInt(profile::CurrentTruckID, n);
        store.setInt(profile::truckRim(n), n);  // each template shows a style of its own
    }
    TruckPrefs& prefs() { return *truck().getComponent<TruckPrefs>(); }
    VehicleController& vehicle() { return *truck().getComponent<VehicleController>(); }
};

TEST(TruckRims, EveryTemplatesRimsRollAndSteerWithTheirWheelsOnTheOuterFaceOfTheTyres) {
    for (int n = 0; n < GarageManager::kTruckCount; ++n) {
        SCOPED_TRACE("Truck" + std::to_string(n));
        DrivenTruck h(n);
        ASSERT_EQ(h.load(), "");
        GameObject& truck = h.truck();
        TruckPrefs& p = h.prefs();
        const std::vector<Slot> slots = slotsOf(truck);
        ASSERT_EQ(slots.size(), p.is4axel ? 6u : 4u);
        // Truck n was given style n, so the loop over the trucks also goes through the styles. The
        // index holds only while there are no more trucks than rim lists.
        std::vector<GameObject*>& shown = *rimStyles(p)[static_cast<std::size_t>(n)];
        ASSERT_EQ(shown.size(), slots.size());

        // As built, before any wheel is posed: each rim's turn in the truck's frame.
        std::vector<glm::quat> built;
        for (GameObject* rim : shown)
            built.push_back(glm::inverse(truck.transform().rotation()) * rim->transform().rotation());

        // The turns in built have to be taken before this loop, since the first frames pose the
        // wheels.
        for (int i = 0; i < 50; ++i) h.frame();  // settle on the springs
        for (std::size_t s = 0; s < slots.size(); ++s) {
            EXPECT_TRUE(shown[s]->activeInHierarchy()) << shown[s]->path();
            EXPECT_EQ(&p.wheelSet[s]->transform(), slots[s].wheel().transform().find("Tyre"))
                << "rim and tyre of slot " << s << " are on one wheel";
            expectOnOuterFace(*shown[s], slots[s], "at rest, slot " + std::to_string(s));
        }

        VehicleController& v = h.vehicle();
        v.engine().start();
        v.shiftTo(1);
        const glm::vec3 start = truck.transform().position();
        VehicleInput in;
        in.throttle = 0.5f;
        in.steer = 0.6f;
        // Ends as soon as the truck is 4 m from its start in a straight line, or gives up after
        // 500 frames. The assertion below tells the two apart.
        for (int i = 0; i < 500 && glm::length(truck.transform().position() - start) < 4.0f; ++i) {
            v.setInput(in);
            h.frame();
        }
        ASSERT_GE(glm::length(truck.transform().position() - start), 4.0f) << "the truck never got going";
        ASSERT_GT(v.steeringAngle(), 5.0f);

        for (std::size_t s = 0; s < slots.size(); ++s) {
            const std::string where = "slot " + std::to_string(s);
            const Slot& slot = slots[s];
            const WheelPose& pose = slot.ray().pose();
            // Without a real turn of the wheel, a rim that stood still would pass the comparison
            // below.
            EXPECT_GT(std::abs(pose.spinDegrees), 10.0f) << where << " has rolled";
            // Works both ways: a steered axle must show an angle, and the others must show none.
            EXPECT_EQ(pose.steerDegrees != 0.0f, slot.axle->steered) << where;
            const glm::quat wheel = slot.wheel().transform().rotation();
            // Settles first that the wheel object follows the simulated pose, so the rim is then
            // compared with a wheel known to be right.
            ASSERT_TRUE(sameTurn(wheel, truck.transform().rotation() * pose.localRotation())) << where;
            // built is the rim's turn in the truck's frame while the wheel was still unturned, so
            // it is also the rim's turn relative to its wheel. Applying it after the wheel's
            // present rotation gives where a rim fixed to that wheel must point.
            EXPECT_TRUE(sameTurn(shown[s]->transform().rotation(), wheel * built[s]))
                << where << ": the rim turns as its wheel does";
            expectOnOuterFace(*shown[s], slot, "driven, " + where);
        }
        for (const std::string& line : h.runtime.log().lines())
            EXPECT_EQ(line.find("TruckPrefs:"), std::string::npos) << line;
    }
}

TEST(TruckRims, ChangingTheStyleOnARollingTruckShowsThatStyleOnEveryWheelAndNothingElse) {
    for (int n : {0, 2}) {  // two axles; three axles
        SCOPED_TRACE("Truck" + std::to_string(n));
        DrivenTruck h(n);
        ASSERT_EQ(h.load(), "");
        VehicleController& v = h.vehicle();
        v.engine().start();
        v.shiftTo(1);
        VehicleInput in;
        in.throttle = 0.5f;
        for (int i = 0; i < 100; ++i) {
            v.setInput(in);
            h.frame();
        }
        TruckPrefs& p = h.prefs();
        const std::vector<Slot> slots = slotsOf(h.truck());
        // The styles change without a reset in between, so each call must hide the one before as
        // well as show its own. Style 9 lies past the last index, 7, so no list matches it.
        for (int style : {3, 7, 0, 9}) {  // 9: no such style, every rim hidden
            p.SetTruckRims(style);
            h.frame();
            int s = 0;
            for (std::vector<GameObject*>* rims : rimStyles(p)) {
                for (std::size_t i = 0; i < rims->size(); ++i) {
                    GameObject& rim = *(*rims)[i];
                    // s is the style number of the list being walked and i the wheel slot within
                    // it.
                    EXPECT_EQ(rim.activeInHierarchy(), s == style) << "style " << style << ": " << rim.path();
                    // A change of style may switch rims on and off but must not move them to
                    // another parent, or they would stop turning with their wheels.
                    EXPECT_EQ(rim.transform().parent(), &slots[i].wheel().transform()) << rim.path();
                }
                ++s;
            }
        }
    }
}

// A file that cannot be opened yields an empty string, not an error.
std::string menuSceneText() {
    std::ifstream in(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "scenes" / "Menu.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TruckRims, TheMenuTurntableModelWearsItsRimsOnItsPosedWheels) {
    MenuHarness h;
    h.load(menuSceneText());
    // Gives the vehicle time to pose its wheels before their places are read.
    h.frames(0.5);
    GameObject& truck = h.object("/Trucks/Turntable/Truck0");
    ASSERT_TRUE(truck.activeInHierarchy());
    TruckPrefs& p = *truck.getComponent<TruckPrefs>();
    const std::vector<Slot> slots = slotsOf(truck);
    // Nothing is stored for the rims, so style 0 is the one on show. The size is asserted first
    // because the loop indexes the list by slot.
    ASSERT_EQ(p.Rim0.size(), slots.size());
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const std::string where = "slot " + std::to_string(s);
        const Transform& wheel = slots[s].wheel().transform();
        // Posed by the vehicle at the end of its axle, not left at the axle's middle.
        EXPECT_NEAR(std::abs(wheel.localPosition().x), slots[s].axle->halfTrack, 1e-4f) << where;
        EXPECT_TRUE(p.Rim0[s]->activeInHierarchy()) << where;
        expectOnOuterFace(*p.Rim0[s], slots[s], where);
    }
    h.runtime.createScene("teardown");  // the menu goes while its services are there
}

}  // namespace
}  // namespace bh::test
