#pragma once
// A small animation controller: named bool and float parameters, set and read back by name,
// and a list of poses it plays from them every frame. Each pose turns one object (an arm, a
// lever) away from the local rotation it had when the controller was created, by a given Euler
// turn scaled by the pose's weight. The weight is its parameter: a float clamped to 0..1, or a
// bool as 0 or 1; a pose with a condition counts only while that bool parameter is true. Poses
// on the same object add up in list order.
//
//   "parameters": ["steerLeft", "steerRight"], "conditions": ["left", "right"],
//   "targets": ["./Driver/ArmL", "./Driver/ArmL"], "rotations": [[0, 0, 30], [0, 0, -30]]
//
// Clips add timed motion: a trigger of a clip's name starts it, and while it plays the float
// parameter of that name rises 0 -> 1 -> 0 over the clip's length (poses weigh by it as by any
// parameter); a looping clip plays on until the controller is reset. Events call operations at
// a time of a clip, on every pass:
//
//   "clips": ["runWiper"], "clipLengths": [1.2], "clipLoops": [true],
//   "eventClips": ["runWiper"], "eventTimes": [0.6],
//   "events": [[{"target": "..", "call": "ClearRainDrops", "arg": 1}]]

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bh {

template <class C>
class ComponentType;

class AnimationController : public Component {
public:
    static void describe(ComponentType<AnimationController>& t);

    // The poses, as parallel lists; `conditions` may be shorter (no condition) or hold "".
    std::vector<std::string> parameters;
    std::vector<std::string> conditions;
    std::vector<GameObject*> targets;
    std::vector<glm::vec3> rotations;  // Euler degrees at full weight
    float blendTime = 0.0f;  // seconds a pose takes from weight 0 to 1; 0 follows at once
    // Clips, as parallel lists; `clipLoops` may be shorter (plays once).
    std::vector<std::string> clips;
    std::vector<float> clipLengths;  // s
    std::vector<bool> clipLoops;
    // Events, as parallel lists: the clip, the time into it (s) and the calls.
    std::vector<std::string> eventClips;
    std::vector<float> eventTimes;
    std::vector<Event<>> events;

    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    // False or 0 for a parameter never set.
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool hasBool(std::string_view name) const { return bools_.find(name) != bools_.end(); }
    bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

    // A trigger stays set until a clip of its name starts from it (or it is reset); a trigger of
    // a clip already playing waits for that pass to end.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;
    // Back to how the controller was created: no parameters, triggers or clips, every pose at
    // weight 0 and its object at rest, at once.
    void resetToDefault();
    bool isPlaying(std::string_view clip) const;
    float clipTime(std::string_view clip) const;  // s into the current pass; 0 when not playing

    // What pose `i` weighs by the parameters now (before any blending), and as last played.
    float targetWeight(std::size_t i) const;
    float weight(std::size_t i) const { return i < weights_.size() ? weights_[i] : 0.0f; }
    int poseCount() const { return static_cast<int>(weights_.size()); }

    // Plays one frame of `dt` seconds (the late-update hook does this every frame).
    void play(float dt);

    void onCreate() override;
    void onLateUpdate() override;

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::vector<float> weights_;
    struct ClipState {
        bool playing = false;
        float time = 0.0f;
    };
    int clipIndex(std::string_view name) const;
    void advanceClips(float dt);
    void fireEvents(std::size_t clip, float from, float to);
    void applyPoses();

    std::map<std::string, bool, std::less<>> triggers_;
    std::vector<ClipState> clipStates_;
    std::vector<GameObject*> posed_;     // each target once, in first-seen order
    std::vector<glm::quat> rest_;        // their local rotations at creation
};

}  // namespace bh
