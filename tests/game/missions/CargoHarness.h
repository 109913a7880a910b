#pragma once
// Scenes of the trailer side of a job on a manual clock: every game component, the real truck
// and trailer templates, a memory profile, tweens, the null sound backend with the destination
// voice, and kinematic movers that drive through trigger volumes.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/settings/CueSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {

struct CargoHarness : GameRuntime {
    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};

    CargoHarness() {
        runtime.addSystem(audio);
        CueOptions quiet;
        quiet.allowSpeech = false;
        audio.clips().add(CueSynth(quiet).make(Cue::Destination));
        runtime.createScene("cargo");
    }
    ~CargoHarness() { runtime.removeSystem(audio); }


    // Builds the scene file and makes it current; "" or the loader's message.
    std::string load(const std::string& text) {
        return loadScene("cargo.json", text, 2);
    }
    double gameTime() const { return runtime.time().time(); }
    void pause(bool paused) { runtime.time().setTimeScale(paused ? 0.0f : 1.0f); }


    // Something that drives: a kinematic body with one solid box, moved by setting its position.
    GameObject& mover(const std::string& name, const std::string& tag, const glm::vec3& position,
                      const glm::vec3& size, bool trigger = false) {
        GameObject& o = scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<RigidBody>().setKinematic(true);
        o.addComponent<BoxCollider>(size).setTrigger(trigger);
        return o;
    }
    // Moves `o` in a straight line to `to` at `speed` m/s, one step per 0.02 s frame, calling
    // `each` after every frame.
    template <class F>
    void drive(GameObject& o, const glm::vec3& to, float speed, F each) {
        const glm::vec3 from = o.transform().position();
        const float length = glm::length(to - from);
        const int n = std::max(1, static_cast<int>(std::ceil(length / (speed * 0.02f))));
        for (int i = 1; i <= n; ++i) {
            o.transform().setPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            frame();
            each();
        }
    }
    void drive(GameObject& o, const glm::vec3& to, float speed = 5.0f) {
        drive(o, to, speed, [] {});
    }
};

}  // namespace bh::test
