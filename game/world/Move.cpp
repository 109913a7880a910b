/*
 * Eases an object through a list of world points. onStart aims at the first point; onUpdate
 * advances the indices when the target is near, then steps towards the target, which may be the
 * one just chosen. With no points both do nothing.
 */
#include "game/world/Move.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/Transform.h"

namespace bh {

void Move::describe(ComponentType<Move>& t) {
    t.field("points", &Move::points)
        .field("orients", &Move::orients)
        .field("accuracy", &Move::accuracy)
        .field("indexp", &Move::indexp)
        .field("indexo", &Move::indexo);
}

void Move::onStart() {
    if (points.empty()) return;
    targetPos = points.front();
    if (!orients.empty()) targetOr = orients.front();
    indexp = indexo = 0;
}

void Move::onUpdate() {
    if (points.empty()) return;
    currentPosiition = transform().position();
    const glm::vec3 to = targetPos - currentPosiition;
    // Squares are compared, so accuracy 0.25 means within 0.5 m, and at 0 no point counts as
    // reached.
    if (glm::dot(to, to) < accuracy) {
        const int n = static_cast<int>(points.size());
        indexp = (indexp + 1) % n;
        targetPos = points[static_cast<std::size_t>(indexp)];
        // Wraps with the number of points, so both indices stay in step; a point without an
        // orientation keeps the last one.
        indexo = (indexo + 1) % n;
        if (indexo < static_cast<int>(orients.size())) targetOr = orients[static_cast<std::size_t>(indexo)];
    }
    transform().setPosition(currentPosiition + (targetPos - currentPosiition) * kShare);
    glm::quat from = transform().rotation();
    glm::quat goal = quatFromEuler(targetOr);
    if (glm::dot(from, goal) < 0.0f) goal = -goal;  // the short way round
    transform().setRotation(glm::normalize(glm::mix(from, goal, kShare)));
}

}  // namespace bh
