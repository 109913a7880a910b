#pragma once
// The line the computer player drives: the level's road centreline moved sideways into the
// driving lane, and near a stop beside the lane (a loading bay, a pump, a toll lane, the target
// bay) bent over to it. Past either end of the road it runs on straight, so a rig can pull its
// trailer fully into a bay that sits at the very end of the road.

#include <vector>

#include <glm/glm.hpp>

namespace bh {

class LevelRoute;

class LanePath {
public:
    // Metres over which the line bends from the lane to a stop's offset, and how far it stays
    // there after the stop.
    static constexpr float kBlendIn = 45.0f;
    static constexpr float kHoldBefore = 30.0f;
    static constexpr float kHoldAfter = 8.0f;

    LanePath() = default;
    explicit LanePath(const LevelRoute& route);

    bool valid() const { return route_ != nullptr && length_ > 0.0f; }
    float length() const { return length_; }
    // Metres right of the centreline that the lane runs at.
    float laneOffset() const { return laneOffset_; }

    // A stop at route distance `at`, `offset` metres right of the centreline.
    void addStop(float at, float offset);
    // The route distance and sideways offset of a world position.
    struct Place {
        float distance = 0.0f;
        float offset = 0.0f;
    };
    Place place(const glm::vec3& world) const;
    // Like place, but only looks within [from, to] of the road.
    Place place(const glm::vec3& world, float from, float to) const;

    // The centreline and its direction, extended straight past both ends.
    glm::vec3 centre(float distance) const;
    glm::vec3 direction(float distance) const;
    // Horizontal unit vector to the right of the direction of travel.
    glm::vec3 right(float distance) const;
    // The sideways offset the line runs at here.
    float offsetAt(float distance) const;
    // The point of the driven line at `distance`.
    glm::vec3 point(float distance) const;
    // 1/m, unsigned: how sharply the road bends around `distance`.
    float curvature(float distance) const;

private:
    struct Stop {
        float at = 0.0f;
        float offset = 0.0f;
    };
    const LevelRoute* route_ = nullptr;
    float length_ = 0.0f;
    float laneOffset_ = 0.0f;
    std::vector<Stop> stops_;
};

}  // namespace bh
