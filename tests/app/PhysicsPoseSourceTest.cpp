// Bodies are drawn between their last two physics steps, so a truck moving at a steady speed
// moves on screen by the same amount every frame although 60 frames share 50 steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/PhysicsPoseSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"

namespace bh::app {
namespace {

constexpr float kSpeed = 6.0f;  // m/s along x
constexpr double kFrame = 1.0 / 60.0;

struct MovingTruck : ::testing::Test {
    ManualClock clock;
    Runtime runtime{clock};
    NullRenderBackend backend;
    RenderSystem render{runtime, backend};
    PhysicsPoseSource poses;
    Scene& scene = runtime.createScene("drive");
    std::shared_ptr<Mesh> wheelMesh = makeBox(glm::vec3(0.5f));
    GameObject& truck = scene.createObject("truck");
    GameObject& wheel = scene.createObject("wheel");
    RigidBody* body = nullptr;

    MovingTruck() {
        runtime.addSystem(render);
        render.setPoseSource(&poses);
        PhysicsWorld::of(scene).setGravity({0, 0, 0});
        GameObject& eye = scene.createObject("camera");
        eye.transform().setPosition({0, 2, -30});
        eye.addComponent<Camera>();
        truck.addComponent<BoxCollider>(glm::vec3(2, 2, 6));
        body = &truck.addComponent<RigidBody>();
        body->setMass(1000.0f);
        body->setNeverSleep(true);
        // What hangs under the body is drawn with it.
        wheel.transform().setParent(&truck.transform());
        wheel.transform().setLocalPosition({1, -1, 2});
        wheel.addComponent<MeshRenderer>().setMesh(wheelMesh);
        frame();
        body->setVelocity({kSpeed, 0, 0});
        for (int i = 0; i < 6; ++i) frame();
    }
    void frame() {
        clock.advance(kFrame);
        runtime.frame();
    }
    // Where the last frame drew the wheel.
    glm::vec3 drawnWheel() const {
        for (const DrawItem& item : render.lastFrame().cameras.at(0).opaque)
            if (item.mesh == wheelMesh.get()) return glm::vec3(item.model[3]);
        ADD_FAILURE() << "the wheel was not drawn";
        return glm::vec3(0.0f);
    }
};

TEST_F(MovingTruck, AdvancesOnScreenByTheSameAmountEveryFrameWhileTheGameReadsTheStepPose) {
    glm::vec3 drawn = drawnWheel();
    float x = truck.transform().position().x;
    int framesWithoutAStep = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        const glm::vec3 now = drawnWheel();
        // No frame repeats a pose, none jumps double.
        EXPECT_NEAR(now.x - drawn.x, kSpeed * kFrame, 1e-3) << "frame " << i;
        EXPECT_NEAR(now.y, -1.0f, 1e-4);
        drawn = now;
        // The transform stays on the physics steps: 0.12 m a step, and 20 frames in 120 take none.
        const float stepped = truck.transform().position().x - x;
        x = truck.transform().position().x;
        if (std::abs(stepped) < 1e-5f) ++framesWithoutAStep;
        else EXPECT_NEAR(stepped, kSpeed * 0.02f, 1e-3) << "frame " << i;
    }
    EXPECT_EQ(framesWithoutAStep, 20);
    // Drawn at most one step behind the step pose.
    EXPECT_LT(truck.transform().position().x + 1.0f - drawn.x, kSpeed * 0.02f + 1e-3f);
}

TEST_F(MovingTruck, AMoveByCodeIsDrawnAtOnceNotSweptThrough) {
    const glm::vec3 away = truck.transform().position() + glm::vec3(0, 0, 40);
    truck.transform().setPosition(away);
    render.renderNow();  // before the next step: drawn where the code put it
    EXPECT_NEAR(drawnWheel().z, away.z + 2.0f, 1e-3);
    EXPECT_NEAR(drawnWheel().x, away.x + 1.0f, 1e-3);
    // The step that takes the jump is not blended across it either.
    for (int i = 0; i < 2; ++i) {
        frame();
        EXPECT_NEAR(drawnWheel().z, away.z + 2.0f, 1e-3);
    }
}

TEST_F(MovingTruck, WithoutAPoseSourceFramesBetweenStepsRepeatThePose) {
    render.setPoseSource(nullptr);
    glm::vec3 drawn = drawnWheel();
    int repeats = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        if (std::abs(drawnWheel().x - drawn.x) < 1e-5f) ++repeats;
        drawn = drawnWheel();
    }
    EXPECT_EQ(repeats, 10);
}

}  // namespace
}  // namespace bh::app
