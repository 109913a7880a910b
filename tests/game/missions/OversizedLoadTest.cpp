// The oversize-load kit on a truck: the banner by the level's flag and the truck's grill, and
// flags that wave faster with the truck's speed.
#include <optional>
#include <string>

#include "game/missions/OversizedLoad.h"
#include "game/profile/ProfileKeys.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/AnimatedMeshPlayer.h"
#include "tests/game/missions/CargoHarness.h"

namespace bh::test {
namespace {

// Must match the Banner's position in kitScene(), or the cases where the banner should stay in
// place fail.
const glm::vec3 kBannerAt{0.0f, 1.0f, 2.5f};  // where the template puts it

// A truck with the kit, floating (no gravity) so a test can give it any speed.
std::string kitScene(bool oversized) {
    // The Banner starts inactive, so seeing it means the kit switched it on. The flags start at
    // speed 7, a value the kit's own formula cannot give since it begins at 15, so 7 later means
    // that nobody touched them.
    return std::string(R"({"name": "job", "objects": [
        {"name": "GameManager", "components": [{"type": "GameManager", "fields": {"isOversized": )") +
           (oversized ? "true" : "false") + R"(}}]},
        {"name": "Truck", "tag": "Player", "components": [
            {"type": "RigidBody", "fields": {"mass": 9000}},
            {"type": "BoxCollider", "fields": {"size": [2.5, 3, 6]}},
            {"type": "VehicleController"},
            {"type": "OversizedLoad", "fields": {"truck": "/Truck", "OversizeBanner": "/Truck/Banner",
                "flag": "/Truck/Banner/FlagL", "flag2": "/Truck/Banner/FlagR"}}],
         "children": [{"name": "Banner", "active": false, "transform": {"position": [0, 1, 2.5]}, "children": [
            {"name": "FlagL", "components": [{"type": "MeshRenderer"},
                {"type": "AnimatedMeshPlayer", "fields": {"clip": "flagWave", "speed": 7}}]},
            {"name": "FlagR", "components": [{"type": "MeshRenderer"},
                {"type": "AnimatedMeshPlayer", "fields": {"clip": "flagWave", "speed": 7}}]}]}]}
    ]})";
}

// Loads the job with a given truck and grill and runs the first frame, so a test finds the kit
// already started. The profile is written before the load because the grill is looked up at the
// start.
struct Kit : CargoHarness {
    explicit Kit(bool oversized, std::optional<int> grill = std::nullopt, int truckId = 3) {
        store.setInt(profile::CurrentTruckID, truckId);
        if (grill) store.setInt(profile::truckGrill(truckId), *grill);
        store.setInt(profile::truckGrill(truckId + 1), 2);  // another truck's grill never counts
        EXPECT_EQ(load(kitScene(oversized)), "");
        // Gravity belongs to the scene's physics world, so it can be switched off only after the
        // load. It is done before the first frame so that the truck never begins to fall.
        PhysicsWorld::of(scene()).setGravity(glm::vec3(0.0f));
        frame();
    }
    OversizedLoad& kit() { return get<OversizedLoad>("/Truck"); }
    GameObject& banner() { return object("/Truck/Banner"); }
    float flag() { return get<AnimatedMeshPlayer>("/Truck/Banner/FlagL").getSpeed(); }
    float flag2() { return get<AnimatedMeshPlayer>("/Truck/Banner/FlagR").getSpeed(); }
    // A few frames at a steady `speed` along the truck's heading.
    void cruise(float speed) {
        // The velocity is set again before each frame, so the truck holds its speed throughout.
        for (int i = 0; i < 5; ++i) {
            get<RigidBody>("/Truck").setVelocity({0.0f, 0.0f, speed});
            frame();
        }
    }
};

struct BannerCase {
    const char* what;
    bool oversized;
    std::optional<int> grill;
    bool shown;
    glm::vec3 at;
};

TEST(OversizedLoad, TheBannerShowsOnOversizedJobsAndSitsHigherOverAGrill) {
    // A local position that replaces the template's rather than being added to it.
    const glm::vec3 overGrill{0.0f, 0.2f, 0.3f};
    // Only a grill number above 0 moves the banner; nothing stored, kNone and 0 all leave it in
    // place. On an ordinary job it is neither shown nor moved, whatever the grill.
    const BannerCase cases[] = {
        {"an ordinary job, even with a grill", false, 1, false, kBannerAt},
        {"no grill ever stored", true, std::nullopt, true, kBannerAt},
        {"no grill fitted", true, profile::kNone, true, kBannerAt},
        {"grill number 0", true, 0, true, kBannerAt},
        {"grill number 1", true, 1, true, overGrill},
        {"grill number 3", true, 3, true, overGrill},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Kit h(c.oversized, c.grill);
        EXPECT_EQ(h.banner().activeSelf(), c.shown);
        EXPECT_EQ(h.kit().isFlag, c.shown);
        EXPECT_EQ(h.banner().transform().localPosition(), c.at);
        // The level's controller is found on ordinary jobs too; its flag alone decides about the
        // banner.
        EXPECT_NE(h.kit().manager, nullptr);
    }
    // The truck being driven is the one of "CurrentTruckID".
    Kit truck0(true, 1, 0);
    // Id 0 is a truck like any other and does not mean that none is chosen.
    EXPECT_EQ(truck0.banner().transform().localPosition(), overGrill);
}

TEST(OversizedLoad, TheFlagsWaveAtFifteenPlusThreePerWholeMetrePerSecond) {
    // The speed is cut down to whole metres per second first: 2.5 counts as 2 and gives 15 + 2 * 3
    // = 21, while 0.9 counts as 0 and stays at 15.
    const std::pair<float, float> cases[] = {{0.0f, 15.0f}, {0.9f, 15.0f}, {1.0f, 18.0f}, {2.5f, 21.0f}, {10.0f, 45.0f}};
    Kit h(true, 0);
    for (const auto& [speed, fps] : cases) {
        SCOPED_TRACE(speed);
        h.cruise(speed);
        // Makes sure the body really has the speed, so a wrong flag rate below can be put down to
        // the kit.
        EXPECT_NEAR(h.get<RigidBody>("/Truck").velocity().z, speed, 1e-4f);
        EXPECT_EQ(h.flag(), fps);
        EXPECT_EQ(h.flag2(), fps);
        EXPECT_EQ(OversizedLoad::flagSpeed(speed), fps);
    }
}

TEST(OversizedLoad, OnAnOrdinaryJobTheFlagsKeepTheirOwnSpeed) {
    Kit h(false, 1);
    // At this speed the flags of an oversized job would wave at 45.
    h.cruise(10.0f);
    EXPECT_EQ(h.flag(), 7.0f);
    EXPECT_EQ(h.flag2(), 7.0f);
}

TEST(OversizedLoad, WithoutALevelControllerNothingHappens) {
    CargoHarness h;
    std::string scene = kitScene(true);
    // 13 is the length of the name with its quotes. The first match is the object's name, not the
    // component's type, so the controller still exists in the scene but under a name the kit does
    // not look for.
    scene.replace(scene.find("\"GameManager\""), 13, "\"Controller\"");  // not found by its name
    ASSERT_EQ(h.load(scene), "");
    h.frame();
    EXPECT_EQ(h.get<OversizedLoad>("/Truck").manager, nullptr);
    EXPECT_FALSE(h.object("/Truck/Banner").activeSelf());
}

}  // namespace
}  // namespace bh::test
