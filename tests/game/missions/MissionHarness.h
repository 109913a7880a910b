#pragma once
// A road-feature scene on a manual clock: tweens, the null sound backend with the money-paid
// cue, a memory profile and a physics world; scene files are read by the real loader.

#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/missions/MissionComponents.h"
#include "game/settings/CueSynth.h"
#include "game/settings/SettingsComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Euler.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/SceneSteps.h"

namespace bh::test {

struct MissionHarness {
    ComponentRegistry registry;
    ContentLibrary content{registry, std::filesystem::temp_directory_path()};
    MemoryStore store;
    ManualClock clock;
    Runtime runtime{clock};
    Tweens tweens{runtime.time()};
    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};

    MissionHarness() {
        registerUiComponents(registry);
        registerAudioComponents(registry);
        registerPhysicsComponents(registry);
        registerSettingsComponents(registry);
        registerMissionComponents(registry);
        runtime.addSystem(tweens);
        runtime.addSystem(audio);
        runtime.services().provide(tweens);
        runtime.services().provide<KeyValueStore>(store);
        CueOptions quiet;
        quiet.allowSpeech = false;
        audio.clips().add(CueSynth(quiet).make(Cue::MoneyPaid));
        runtime.createScene("road");
    }
    ~MissionHarness() {
        runtime.removeSystem(audio);
        runtime.removeSystem(tweens);
    }

    Scene& scene() { return *runtime.scene(); }

    // Builds the scene file and makes it current; "" or the loader's message.
    std::string load(const std::string& text) {
        auto job = content.startLoadFromText("road.json", text, runtime);
        return finishLoadInto(runtime, *job);
    }

    void frame(double dt = 0.02) { stepFrame(clock, runtime, dt); }
    // Frames of `dt` until the real time since start reaches `seconds`.
    void runUntilRealtime(double seconds, double dt = 0.02) {
        while (runtime.time().realtimeSinceStartup() < seconds - 1e-9) frame(dt);
    }
    double now() const { return runtime.time().realtimeSinceStartup(); }

    GameObject& object(const char* path) {
        GameObject* o = scene().findIncludingInactive(path);
        if (!o) throw std::runtime_error(std::string("no object at ") + path);
        return *o;
    }
    template <class T>
    T& get(const char* path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error(std::string("no such component at ") + path);
        return *c;
    }

    // A trigger volume holding the feature's component.
    template <class C>
    C& feature(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        GameObject& o = scene().createObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>(size).setTrigger(true);
        return o.addComponent<C>();
    }
    // Something that drives: a kinematic body with one solid box, moved by setting its position.
    GameObject& mover(const std::string& name, const std::string& tag, const glm::vec3& position,
                      const glm::vec3& size) {
        GameObject& o = scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<RigidBody>().setKinematic(true);
        o.addComponent<BoxCollider>(size);
        return o;
    }
    // Moves `o` in a straight line to `to` at `speed` m/s, one step per 0.02 s frame.
    void drive(GameObject& o, const glm::vec3& to, float speed) {
        const glm::vec3 from = o.transform().position();
        const float length = glm::length(to - from);
        const int n = static_cast<int>(std::ceil(length / (speed * 0.02f)));
        for (int i = 1; i <= n; ++i) {
            o.transform().setPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            frame();
        }
    }
};

// Notes the real time at which its object's trigger volume was first entered and last left.
class ArrivalClock : public Component {
public:
    std::optional<double> arrived;
    std::optional<double> left;
    void onTriggerEnter(const Contact&) override {
        if (!arrived) arrived = runtime().time().realtimeSinceStartup();
    }
    void onTriggerExit(const Contact&) override { left = runtime().time().realtimeSinceStartup(); }
};

// The turn of an object about its local z axis, in degrees within (-180, 180].
inline float localZ(const GameObject& o) {
    const float z = eulerFromQuat(o.transform().localRotation()).z;
    return z > 180.0f ? z - 360.0f : z;
}

}  // namespace bh::test
