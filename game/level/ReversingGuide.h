#pragma once
// The guide lines on the ground while the player backs a trailer: two lines from the corners of
// the trailer's end along where they will go at the present steering, and a bar where the end
// stands after `length` metres. Hidden when not in reverse or without a trailer. The lines are a
// mesh in world space on this object's MeshRenderer, so the object stays at the world origin.

#include <memory>
#include <vector>

#include "game/level/TrailerPath.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Mesh;
class MeshRenderer;
class SpawnedTruckSource;

class ReversingGuide : public Component {
public:
    static void describe(ComponentType<ReversingGuide>& t);

    SpawnedTruckSource* playerSpawner = nullptr;
    float length = 12.0f;      // m of backing predicted
    float lineWidth = 0.2f;    // m
    float lift = 0.06f;        // m above the ground, over the bay's own markings

    bool shown() const { return shown_; }
    // The path the lines follow this frame (empty while hidden).
    const std::vector<TrailerPathSample>& path() const { return path_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    void show(bool on);
    void build(const glm::vec3& planePoint, const glm::vec3& planeUp, float halfWidth);

    MeshRenderer* renderer_ = nullptr;
    std::shared_ptr<Mesh> mesh_;
    std::vector<TrailerPathSample> path_;
    bool shown_ = false;
};

}  // namespace bh
