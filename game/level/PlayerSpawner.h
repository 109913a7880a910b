#pragma once
// Puts the selected truck into the level when the scene is created: at the spawn point for a
// fresh job, or at the saved checkpoint of an interrupted one, with the level's trailer moved
// behind it by the heading table. It acts at creation so every component finds `SpawnedTruck`
// when it starts. A truck that cannot be built leaves the level unplayable: it goes back to the
// menu in its first frame, and the saved job stays in the profile.

#include <vector>

#include <glm/glm.hpp>

#include "game/missions/SpawnedTruckSource.h"

namespace bh {

template <class C>
class ComponentType;
class DashboardDisplay;
class ObjectTemplate;

class PlayerSpawner : public SpawnedTruckSource {
public:
    static void describe(ComponentType<PlayerSpawner>& t);

    static constexpr int kMenuScene = 1;

    GameObject* spawnPos = nullptr;  // where a fresh job starts (position and rotation)
    glm::vec3 lastPostion{0.0f};     // the resumed checkpoint position, from the profile
    float rotY = 0.0f;               // the resumed heading in degrees, from the profile
    std::vector<const ObjectTemplate*> Trucks;  // by truck index
    int TruckID = 0;
    GameObject* SpawnedTruck = nullptr;
    DashboardDisplay* GUI = nullptr;
    GameObject* Trailer = nullptr;     // the level's trailer
    GameObject* TrailerGUI = nullptr;  // the trailer-coupling prompt
    float TrailerSpawnY = 1.75f;
    bool isOpenWorld = false;
    bool headLightsOn = false;  // the truck starts with its head lights on (a level at dusk or night)

    GameObject* GetSpawnedTruck() const override { return SpawnedTruck; }
    int spawnedTruckId() const override { return TruckID; }

    // Where the trailer goes behind a truck resumed at `checkpoint` facing `heading` degrees.
    // The offsets are along the world axes and were laid out for the levels' save points.
    static glm::vec3 trailerPlacement(const glm::vec3& checkpoint, float heading, float spawnY);

    void onCreate() override;
    void onStart() override;

private:
    // True when the profile holds a checkpoint saved in this very scene, at a place in it; it
    // then sets lastPostion and rotY. A checkpoint that is no place here is cleared.
    bool resumesHere();
    // A resumed checkpoint no longer on the level's road moves to the nearest save point.
    void resumeAtNearestSavePointWhenOffTheRoad();
    static constexpr float kOffRoadMargin = 2.0f;  // m past the carriageway's edge
    const ObjectTemplate* truckTemplate();
};

}  // namespace bh
