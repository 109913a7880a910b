/*
 * Gives the physics tests a scene to build in and a way to move it on by an exact number of steps.
 * A test creates objects with box(), calls steps() and then reads transforms or bodies; a
 * ContactLog added to an object records the contacts that happen meanwhile.
 */
#pragma once
// A runtime with a manual clock and one scene, stepped in whole physics steps.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace bh::test {

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : runtime(clock), scene(runtime.createScene("physics")), world(PhysicsWorld::of(scene)) {}

    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            // One step's worth of time per frame makes each frame run one fixed step, so n counts
            // physics steps.
            clock.advance(0.02);
            runtime.frame();
        }
    }

    GameObject& box(const std::string& name, const glm::vec3& position, const glm::vec3& size, float mass = 0.0f,
                    bool trigger = false) {
        GameObject& o = scene.createObject(name);
        o.transform().setPosition(position);
        auto& c = o.addComponent<BoxCollider>(size);
        c.setTrigger(trigger);
        // A mass of zero leaves the box without a RigidBody, which makes it static geometry.
        if (mass > 0.0f) o.addComponent<RigidBody>().setMass(mass);
        return o;
    }

    // Members are built in this order and each needs the one before it: the runtime takes the
    // clock, the scene comes from the runtime and the world from the scene.
    ManualClock clock;
    Runtime runtime;
    Scene& scene;
    PhysicsWorld& world;
};

// Writes down every physics hook its object hears.
class ContactLog : public Component {
public:
    struct Entry {
        std::string what;
        GameObject* other;
        // This is a copy, so it can be read after the other object is gone; the pointer above can
        // then only be compared.
        std::string otherTag;
        glm::vec3 impulse;
        std::int64_t step;
    };
    void onTriggerEnter(const Contact& c) override { add("enter", c); }
    void onTriggerStay(const Contact& c) override { add("stay", c); }
    void onTriggerExit(const Contact& c) override { add("exit", c); }
    void onCollisionEnter(const Contact& c) override { add("collision", c); }
    int count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }
    // Returns null if there is no such entry. The pointer leads into the vector, so a later
    // contact can invalidate it.
    const Entry* first(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
    std::vector<Entry> entries;

private:
    void add(const std::string& what, const Contact& c) {
        entries.push_back({what, c.other, c.otherTag, c.impulse, runtime().time().fixedTicks()});
    }
};

}  // namespace bh::test
