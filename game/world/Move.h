#pragma once
// A waypoint mover: each frame the object closes a fixed share of the way to its current point
// and turns the same share toward that point's orientation; within reach it takes the next point,
// looping through the list.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class Move : public Component {
public:
    static void describe(ComponentType<Move>& t);
    static constexpr float kShare = 0.01f;  // of the remaining way, each frame

    std::vector<glm::vec3> points;   // world positions
    std::vector<glm::vec3> orients;  // Euler angles in degrees, one per point
    float accuracy = 0.0f;           // compared with the squared distance to the target (m²)
    glm::vec3 currentPosiition{0.0f};
    glm::vec3 targetPos{0.0f};
    glm::vec3 targetOr{0.0f};
    int indexp = 0;
    int indexo = 0;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace bh
