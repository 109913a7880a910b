/*
 * Turns named parameters into pose weights and the weights into local rotations. onCreate() fixes
 * the number of poses and records the rest rotation of each distinct target. From then on play()
 * moves the weights toward targetWeight() and rebuilds every target's rotation from rest, so turns
 * do not pile up from frame to frame.
 */
#include "platform/render/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

void AnimationController::setBool(std::string_view name, bool value) {
    if (auto it = bools_.find(name); it != bools_.end()) it->second = value;
    else bools_.emplace(std::string(name), value);
}

void AnimationController::setFloat(std::string_view name, float value) {
    if (auto it = floats_.find(name); it != floats_.end()) it->second = value;
    else floats_.emplace(std::string(name), value);
}

bool AnimationController::getBool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float AnimationController::getFloat(std::string_view name) const {
    const auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

float AnimationController::targetWeight(std::size_t i) const {
    if (i >= parameters.size()) return 0.0f;
    if (i < conditions.size() && !conditions[i].empty() && !getBool(conditions[i])) return 0.0f;
    const std::string& p = parameters[i];
    // A float parameter wins over a bool of the same name, even when it is 0.
    if (hasFloat(p)) return std::clamp(getFloat(p), 0.0f, 1.0f);
    return getBool(p) ? 1.0f : 0.0f;
}

void AnimationController::onCreate() {
    const std::size_t n = std::min({parameters.size(), targets.size(), rotations.size()});
    if (n != parameters.size() || n != targets.size() || n != rotations.size())
        runtime().log().write(gameObject().path() + ": AnimationController: parameters, targets and rotations differ in length; " +
                              std::to_string(n) + " poses are played");
    // play() indexes the public lists up to this size, so they must not get shorter later.
    weights_.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* t = targets[i];
        // A null target keeps its weight slot so the indices still match the lists. A target
        // shared by several poses is recorded once.
        if (!t || std::find(posed_.begin(), posed_.end(), t) != posed_.end()) continue;
        posed_.push_back(t);
        rest_.push_back(t->transform().localRotation());
    }
}

void AnimationController::play(float dt) {
    for (std::size_t i = 0; i < weights_.size(); ++i) {
        const float goal = targetWeight(i);
        if (blendTime <= 0.0f) {
            weights_[i] = goal;
        } else {
            // The rate is constant: blendTime 0.5 and dt 0.1 move the weight by 0.2 a frame. min
            // and max stop it at the goal.
            const float stepBy = dt / blendTime;
            weights_[i] = weights_[i] < goal ? std::min(goal, weights_[i] + stepBy) : std::max(goal, weights_[i] - stepBy);
        }
    }
    for (std::size_t k = 0; k < posed_.size(); ++k) {
        glm::quat pose = rest_[k];
        for (std::size_t i = 0; i < weights_.size(); ++i) {
            if (targets[i] != posed_[k] || weights_[i] <= 0.0f) continue;
            // Multiplying on the right applies each turn in the axes left by the earlier ones, so
            // list order matters. A 30 degree turn at weight 0.5 adds 15 degrees.
            pose = pose * glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), quatFromEuler(rotations[i]), weights_[i]);
        }
        // Written even when all weights are 0, which brings the object back to rest.
        posed_[k]->transform().setLocalRotation(pose);
    }
}

void AnimationController::onLateUpdate() { play(runtime().time().deltaTime()); }

}  // namespace bh
