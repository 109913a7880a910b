#pragma once
// The last checkpoint of the running level: writes the resume data to the profile when a save
// point fires, shows the saving notice, and runs the tow service that puts the truck back on the
// last checkpoint, for $500 (Recover) or after a rewarded ad (RecoverFree).

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bh {

template <class C>
class ComponentType;
class PlayerSpawner;

class checkPointManager : public Component {
public:
    static void describe(ComponentType<checkPointManager>& t);

    static constexpr int kTowPrice = 500;
    static constexpr float kTrafficClearRadius = 100.0f;
    static constexpr float kNoticeSeconds = 3.0f;  // real time, so it also ends while paused

    glm::vec3 lastCheckPoint{0.0f};
    glm::vec4 lastRotation{0.0f, 0.0f, 0.0f, 1.0f};  // quaternion x, y, z, w
    glm::vec3 startCheckPoint{0.0f};
    PlayerSpawner* playerSpawner = nullptr;
    GameObject* Player = nullptr;
    std::vector<GameObject*> Trailers;  // by trailer index
    GameObject* Trailer = nullptr;      // the one coupled now
    bool isTrailer = false;
    GameObject* towServicePanel = nullptr;
    int TruckID = 0;
    GameObject* savingDialog = nullptr;

    // Called by a save point with its own pose.
    void SetCheckPoint(const glm::vec3& position, const glm::quat& rotation);
    // The paid tow: takes the price whatever the balance, then tows.
    void Recover();
    // The free tow; the level's rewarded-ad dispatch calls it.
    void RecoverFree();
    void TrailerConnect() { isTrailer = true; }
    void TrailerDisconnect() { isTrailer = false; }
    void AttachTrailer(int id);

    glm::quat lastRotationQuat() const;

    void onStart() override;

private:
    Routine savingNotice();
    void clearTrafficAround(const glm::vec3& point, float radius);
    RoutineHandle notice_;
};

}  // namespace bh
