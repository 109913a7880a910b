/*
 * Turns named parameters and timed clips into local rotations of target objects. Each frame the
 * clips advance first and write their progress as float parameters, then the pose weights move
 * towards their goals, and last the rotations are rebuilt from those captured at creation.
 * onCreate fixes the pose and clip counts that later loops use to index the public lists, so
 * `targets`, `rotations`, `clips` and `clipLengths` must not shrink afterwards.
 */
#include "platform/render/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

// The map compares string views directly, so a string is built only the first time a name is set.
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

void AnimationController::setTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = true;
    else triggers_.emplace(std::string(name), true);
}

void AnimationController::resetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
}

bool AnimationController::getTrigger(std::string_view name) const {
    const auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

// With duplicate names the first one answers, and -1 means no such clip.
int AnimationController::clipIndex(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] == name) return static_cast<int>(i);
    return -1;
}

bool AnimationController::isPlaying(std::string_view clip) const {
    const int i = clipIndex(clip);
    // A clip without a length has a valid index but no state, so the index is checked against
    // clipStates_ too.
    return i >= 0 && static_cast<std::size_t>(i) < clipStates_.size() && clipStates_[static_cast<std::size_t>(i)].playing;
}

float AnimationController::clipTime(std::string_view clip) const {
    const int i = clipIndex(clip);
    if (!isPlaying(clip)) return 0.0f;
    return clipStates_[static_cast<std::size_t>(i)].time;
}

// The maps are emptied, not zeroed, so hasBool and hasFloat are false again. Weights must be zero
// before applyPoses, which then puts back the rest rotations without any blending.
void AnimationController::resetToDefault() {
    bools_.clear();
    floats_.clear();
    triggers_.clear();
    for (ClipState& c : clipStates_) c = ClipState{};
    std::fill(weights_.begin(), weights_.end(), 0.0f);
    applyPoses();
}

// An event later than 0 that falls exactly on `to` belongs to this span, not to the next one
// starting there. Entries beyond the shortest of the three event lists are ignored.
void AnimationController::fireEvents(std::size_t clip, float from, float to) {
    // Each event once per pass: those in (from, to], and one at 0 when a pass begins.
    const std::size_t n = std::min({eventClips.size(), eventTimes.size(), events.size()});
    for (std::size_t e = 0; e < n; ++e) {
        if (eventClips[e] != clips[clip]) continue;
        const float at = eventTimes[e];
        if ((at > from && at <= to) || (from == 0.0f && at == 0.0f)) events[e].invoke();
    }
}

void AnimationController::advanceClips(float dt) {
    for (std::size_t c = 0; c < clipStates_.size(); ++c) {
        ClipState& s = clipStates_[c];
        // The floor keeps the division below defined for a zero length, and makes each finished
        // pass of a looping clip take some time off `to`.
        const float length = std::max(clipLengths[c], 1e-4f);
        const bool loops = c < clipLoops.size() && clipLoops[c];
        // A trigger set during a pass is left waiting. When that pass ends further down, this test
        // has already run, so the clip starts again on the next frame.
        if (!s.playing && getTrigger(clips[c])) {
            resetTrigger(clips[c]);
            s.playing = true;
            s.time = 0.0f;
            fireEvents(c, 0.0f, 0.0f);
        }
        if (!s.playing) continue;
        float from = s.time;
        float to = s.time + dt;
        // A long frame may cross the end of several passes: every pass fires its events.
        while (s.playing && to >= length) {
            fireEvents(c, from, length);
            if (!loops) {
                s.playing = false;
                s.time = 0.0f;
                break;
            }
            // A looping clip carries the surplus over: at 1.1 s of 1.2 s, a 0.2 s frame gives 1.3,
            // and the new pass stands at 0.1 s. A clip that plays once drops it.
            to -= length;
            from = 0.0f;
            fireEvents(c, 0.0f, 0.0f);
        }
        if (s.playing) {
            fireEvents(c, from, to);
            s.time = to;
        }
        // The value is a triangle over the pass: for a 1.2 s clip, 0.3 s gives 0.5, 0.6 s gives 1
        // and 0.9 s gives 0.5 again. It is written for idle clips too, as 0, so a value set by
        // hand under a clip's name lasts only until the next frame.
        const float u = s.playing ? s.time / length : 0.0f;
        setFloat(clips[c], u < 0.5f ? 2.0f * u : 2.0f - 2.0f * u);
    }
}

// A float parameter takes precedence over a bool of the same name. The condition is looked up
// among the bools only, so a float or trigger of that name does not satisfy it.
float AnimationController::targetWeight(std::size_t i) const {
    if (i >= parameters.size()) return 0.0f;
    if (i < conditions.size() && !conditions[i].empty() && !getBool(conditions[i])) return 0.0f;
    const std::string& p = parameters[i];
    if (hasFloat(p)) return std::clamp(getFloat(p), 0.0f, 1.0f);
    return getBool(p) ? 1.0f : 0.0f;
}

void AnimationController::onCreate() {
    // `conditions` is left out of the count because a missing entry simply means no condition.
    const std::size_t n = std::min({parameters.size(), targets.size(), rotations.size()});
    if (n != parameters.size() || n != targets.size() || n != rotations.size())
        runtime().log().write(gameObject().path() + ": AnimationController: parameters, targets and rotations differ in length; " +
                              std::to_string(n) + " poses are played");
    weights_.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* t = targets[i];
        // A pose with a null target keeps its weight and index but turns nothing. A target shared
        // by several poses is captured once, so posed_ and rest_ stay parallel and each object is
        // written once per frame.
        if (!t || std::find(posed_.begin(), posed_.end(), t) != posed_.end()) continue;
        posed_.push_back(t);
        rest_.push_back(t->transform().localRotation());
    }
    const std::size_t c = std::min(clips.size(), clipLengths.size());
    if (c != clips.size() || c != clipLengths.size())
        runtime().log().write(gameObject().path() + ": AnimationController: clips and clipLengths differ in length; " +
                              std::to_string(c) + " clips are played");
    clipStates_.assign(c, ClipState{});
}

// Clips go first because targetWeight reads the float parameters they write, so a pose sees this
// frame's clip value.
void AnimationController::play(float dt) {
    advanceClips(dt);
    for (std::size_t i = 0; i < weights_.size(); ++i) {
        const float goal = targetWeight(i);
        if (blendTime <= 0.0f) {
            weights_[i] = goal;
        } else {
            // The weight moves linearly and stops at the goal without overshooting. With blendTime
            // 0.5 and dt 0.1 each frame moves it by 0.2, so going from 0 to 1 takes five frames.
            const float stepBy = dt / blendTime;
            weights_[i] = weights_[i] < goal ? std::min(goal, weights_[i] + stepBy) : std::max(goal, weights_[i] - stepBy);
        }
    }
    applyPoses();
}

// Starting from the rest rotation each time keeps turns from piling up between frames. It also
// overwrites any local rotation set elsewhere on a posed object.
void AnimationController::applyPoses() {
    for (std::size_t k = 0; k < posed_.size(); ++k) {
        glm::quat pose = rest_[k];
        for (std::size_t i = 0; i < weights_.size(); ++i) {
            if (targets[i] != posed_[k] || weights_[i] <= 0.0f) continue;
            // Slerp from the identity scales the turn: 30 degrees about one axis at weight 0.5
            // turns by 15. Each turn is multiplied on the right, so it acts in the frame left by
            // earlier poses, and list order matters when the axes differ.
            pose = pose * glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), quatFromEuler(rotations[i]), weights_[i]);
        }
        posed_[k]->transform().setLocalRotation(pose);
    }
}

void AnimationController::onLateUpdate() { play(runtime().time().deltaTime()); }

}  // namespace bh
