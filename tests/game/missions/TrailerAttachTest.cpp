// Something that rides along with the spawned truck while the trailer is coupled.
#include <cmath>
#include <string>

#include "game/level/PlayerSpawner.h"
#include "game/missions/TrailerAttach.h"
#include "tests/game/missions/CargoHarness.h"

namespace bh::test {
namespace {

// The load starts off to the side and turned, so a parent change that reset or reinterpreted its
// pose would show up in the position and rotation checks.
constexpr const char* kLevel = R"({"name": "level", "objects": [
    {"name": "Ground", "transform": {"position": [0, -1, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [200, 2, 200]}}]},
    {"name": "SpawnPoint", "transform": {"position": [0, 0.5, 0]}},
    {"name": "Spawner", "components": [{"type": "PlayerSpawner", "fields": {"spawnPos": "/SpawnPoint",
        "Trucks": ["trucks/Truck0"]}}]},
    {"name": "Load", "transform": {"position": [3, 2, -6], "rotation": [0, 30, 0]},
     "components": [{"type": "TrailerAttach", "fields": {"playerSpawner": "/Spawner"}}]}
]})";

TEST(TrailerAttach, AttachedItRidesWithTheTruckAndDetachedItStaysWhereItIs) {
    CargoHarness h;
    ASSERT_EQ(h.load(kLevel), "");
    // The truck is spawned at run time, so PlayerTruck can be checked only after a frame has run.
    h.frame();
    auto& ride = h.get<TrailerAttach>("/Load");
    ASSERT_NE(ride.PlayerTruck, nullptr);
    EXPECT_EQ(ride.PlayerTruck, h.get<PlayerSpawner>("/Spawner").GetSpawnedTruck());
    Transform& load = ride.transform();
    // Copies, not references: the load moves later and is compared with these starting values.
    const glm::vec3 at = load.position();
    const glm::quat turned = load.rotation();

    ride.Attach();
    EXPECT_EQ(load.parent(), &ride.PlayerTruck->transform());
    EXPECT_NEAR(glm::distance(load.position(), at), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. Above 0.9999
    // means the turn differs by less than about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(load.rotation(), turned)), 0.9999f);

    // The truck is moved (a tow, say): the load goes with it.
    Transform& cab = ride.PlayerTruck->transform();
    const glm::vec3 shift{10.0f, 0.0f, 5.0f};
    cab.setPosition(cab.position() + shift);
    EXPECT_NEAR(glm::distance(load.position(), at + shift), 0.0f, 1e-3f);

    const glm::vec3 before = load.position();
    ride.DeAttach();
    EXPECT_EQ(load.parent(), nullptr);
    EXPECT_NEAR(glm::distance(load.position(), before), 0.0f, 1e-4f);
    // Moving the truck back would drag a load that was still attached by the same shift; a
    // detached one keeps its place.
    cab.setPosition(cab.position() - shift);
    EXPECT_NEAR(glm::distance(load.position(), before), 0.0f, 1e-4f);
}

TEST(TrailerAttach, WithoutASpawnerThereIsNothingToRideWith) {
    CargoHarness h;
    std::string level = kLevel;
    // 27 is the length of the searched text, quotes included. It must change together with that
    // text, or the edited level is no longer valid JSON.
    level.replace(level.find(R"("playerSpawner": "/Spawner")"), 27, R"("playerSpawner": null)");
    ASSERT_EQ(h.load(level), "");
    h.frame();
    auto& ride = h.get<TrailerAttach>("/Load");
    EXPECT_EQ(ride.PlayerTruck, nullptr);
    // With no truck, Attach leaves the parent as it was and reports the reason as the last log
    // line.
    ride.Attach();
    EXPECT_EQ(ride.transform().parent(), nullptr);
    EXPECT_EQ(h.runtime.log().lines().back(), "TrailerAttach on /Load: no truck to ride with");
}

}  // namespace
}  // namespace bh::test
