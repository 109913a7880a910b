// The destination side of a job with real trigger volumes: the voice when the trailer arrives,
// the skip-parking offer while it is in the parking area, and a mission panel once per visit.
#include <string>

#include "game/missions/Parking.h"
#include "game/missions/SpecialMissions.h"
#include "game/missions/gpsManager.h"
#include "tests/game/missions/CargoHarness.h"

namespace bh::test {
namespace {

// Counts how often its object was switched on.
class Opened : public Component {
public:
    int count = 0;
    void onEnable() override { ++count; }
};

// Three areas along the road, a truck of two solid boxes (cab ahead, body behind) and a trailer.
constexpr const char* kRoad = R"({"name": "road", "objects": [
    {"name": "SFX", "components": [{"type": "AudioSource"}]},
    {"name": "HUD", "children": [{"name": "SkipParking", "active": false}, {"name": "MissionPanel", "active": false}]},
    {"name": "Destination", "transform": {"position": [0, 1, 50]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [20, 6, 20], "isTrigger": true}},
        {"type": "gpsManager", "fields": {"Sfx": "/SFX"}}]},
    {"name": "ParkingArea", "transform": {"position": [0, 1, 100]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [10, 4, 16], "isTrigger": true}},
        {"type": "Parking", "fields": {"skipPanel": "/HUD/SkipParking"}}]},
    {"name": "Mission", "transform": {"position": [0, 1, 150]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [6, 4, 4], "isTrigger": true}},
        {"type": "SpecialMissions", "fields": {"MissionPanel": "/HUD/MissionPanel"}}]},
    {"name": "Truck", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "RigidBody", "fields": {"isKinematic": true}}],
     "children": [
        {"name": "Cab", "tag": "Player", "transform": {"position": [0, 0, 2]},
         "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 3]}}]},
        {"name": "Body", "tag": "Player", "transform": {"position": [0, 0, -2]},
         "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 3]}}]}]},
    {"name": "Trailer", "tag": "Trailer", "transform": {"position": [0, 1, -12]},
     "components": [{"type": "RigidBody", "fields": {"isKinematic": true}},
                    {"type": "BoxCollider", "fields": {"size": [2.5, 2, 12]}}]}
]})";

struct Road : CargoHarness {
    Road() {
        EXPECT_EQ(load(kRoad), "");
        frame();
    }
    GameObject& truck() { return object("/Truck"); }
    GameObject& trailer() { return object("/Trailer"); }
    // The rig moves as one: the trailer 12 m behind the truck.
    void rigTo(float z) {
        const float from = truck().transform().position().z;
        const int n = std::max(1, static_cast<int>(std::abs(z - from) / 0.1f));
        for (int i = 1; i <= n; ++i) {
            const float at = from + (z - from) * static_cast<float>(i) / static_cast<float>(n);
            truck().transform().setPosition({0, 1, at});
            trailer().transform().setPosition({0, 1, at - 12});
            frame();
        }
    }
    bool shown(const char* path) { return object(path).activeSelf(); }
};

TEST(gpsManager, TheVoicePlaysOnceWhenTheTrailerFirstReachesTheDestination) {
    Road h;
    auto& gps = h.get<gpsManager>("/Destination");
    h.drive(h.truck(), {0, 1, 45});  // the truck alone: no voice
    EXPECT_EQ(h.backend.countPlays("destination"), 0);
    EXPECT_FALSE(gps.isDesReached);

    h.drive(h.trailer(), {0, 1, 44});  // its front half in
    EXPECT_EQ(h.backend.countPlays("destination"), 1);
    EXPECT_TRUE(gps.isDesReached);

    h.drive(h.trailer(), {0, 1, 0});   // out
    h.drive(h.trailer(), {0, 1, 50});  // and in again
    EXPECT_EQ(h.backend.countPlays("destination"), 1);
}

TEST(Parking, TheSkipOfferShowsForTheTrailerAndAnyLeavingClosesIt) {
    Road h;
    h.rigTo(95);  // the truck is in the area, the trailer not yet
    EXPECT_FALSE(h.shown("/HUD/SkipParking"));
    h.rigTo(104);  // the trailer's front is in
    EXPECT_TRUE(h.shown("/HUD/SkipParking"));
    h.rigTo(116);  // the truck's cab leaves at the far end
    EXPECT_FALSE(h.shown("/HUD/SkipParking"));

    h.rigTo(70);   // all out, then the trailer alone back in
    h.drive(h.trailer(), {0, 1, 100});
    EXPECT_TRUE(h.shown("/HUD/SkipParking"));
    h.drive(h.trailer(), {0, 1, 70});
    EXPECT_FALSE(h.shown("/HUD/SkipParking"));
}

TEST(SpecialMissions, ThePanelOpensOncePerVisitWhateverComesIn) {
    Road h;
    auto& opened = h.object("/HUD/MissionPanel").addComponent<Opened>();
    auto& mission = h.get<SpecialMissions>("/Mission");
    h.drive(h.trailer(), {0, 1, -40});  // out of the way
    // The cab and then the body enter: one opening.
    h.drive(h.truck(), {0, 1, 149});
    EXPECT_TRUE(h.shown("/HUD/MissionPanel"));
    EXPECT_FALSE(mission.isShow);
    EXPECT_EQ(opened.count, 1);
    // The cab leaves while the body is inside: closed, ready for the next visit.
    h.drive(h.truck(), {0, 1, 152});
    EXPECT_FALSE(h.shown("/HUD/MissionPanel"));
    EXPECT_TRUE(mission.isShow);
    h.drive(h.truck(), {0, 1, 170});
    EXPECT_EQ(opened.count, 1);

    // Anything counts: the next visit is the trailer's.
    h.drive(h.trailer(), {0, 1, 150});
    EXPECT_TRUE(h.shown("/HUD/MissionPanel"));
    EXPECT_EQ(opened.count, 2);
}

}  // namespace
}  // namespace bh::test
