// Bodies are drawn between their last two physics steps, so a truck moving at a steady speed
// moves on screen by the same amount every frame although 60 frames share 50 steps. So are the
// wheels the physics step poses: their spin and suspension travel advance smoothly too.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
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
#include "platform/vehicle/VehicleAxle.h"
#include "platform/vehicle/WheeledVehicle.h"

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

// A vehicle rolling forward while its body rises: the wheel spins at a steady rate and its
// suspension extends at the rate the body rises, so its hub stays on the ground. Nothing pulls:
// no gravity, and a body so heavy that its soft springs barely push it.
struct RisingVehicle : ::testing::Test {
    static constexpr float kRise = 0.5f;    // m/s
    static constexpr float kRadius = 0.5f;  // m
    ManualClock clock;
    Runtime runtime{clock};
    NullRenderBackend backend;
    RenderSystem render{runtime, backend};
    PhysicsPoseSource poses;
    Scene& scene = runtime.createScene("roll");
    std::shared_ptr<Mesh> wheelMesh = makeBox(glm::vec3(0.5f));
    GameObject& car = scene.createObject("car");
    VehicleAxle* axle = nullptr;

    RisingVehicle() {
        runtime.addSystem(render);
        render.setPoseSource(&poses);
        PhysicsWorld::of(scene).setGravity({0, 0, 0});
        GameObject& eye = scene.createObject("camera");
        eye.transform().setPosition({0, 2, -30});
        eye.addComponent<Camera>();
        GameObject& ground = scene.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(glm::vec3(20, 1, 400));

        // The mount 0.6 m over the ground: 0.4 m of the 0.5 m travel used.
        car.transform().setPosition({0, 1, 0});
        car.addComponent<BoxCollider>(glm::vec3(2, 1, 4));
        GameObject& a = scene.createObject("axle", &car);
        a.transform().setLocalPosition({0, -0.4f, 0});
        axle = &a.addComponent<VehicleAxle>();
        axle->wheelRadius = kRadius;
        axle->restLength = 0.5f;
        axle->stiffness = 1000.0f;
        axle->damping = 0.0f;
        axle->rollingResistance = 0.0f;
        axle->leftWheel = &scene.createObject("wheelL", &a);
        axle->rightWheel = &scene.createObject("wheelR", &a);
        axle->leftWheel->addComponent<MeshRenderer>().setMesh(wheelMesh);
        auto& body = car.addComponent<RigidBody>();
        body.setMass(100000.0f);
        car.addComponent<WheeledVehicle>();
        frame();
        body.setVelocity({0, kRise, kSpeed});
        for (int i = 0; i < 6; ++i) frame();
    }
    void frame() {
        clock.advance(kFrame);
        runtime.frame();
    }
    const DrawItem& drawnWheel() const {
        for (const DrawItem& item : render.lastFrame().cameras.at(0).opaque)
            if (item.mesh == wheelMesh.get()) return item;
        throw std::runtime_error("the wheel was not drawn");
    }
    // Degrees the drawn wheel is turned about its axle (+x here).
    float drawnSpin() const {
        const glm::mat4& m = drawnWheel().model;
        return glm::degrees(std::atan2(m[1][2], m[1][1]));
    }
};

TEST_F(RisingVehicle, DrawsItsWheelsSpinAndTravelAdvancingSmoothlyWhileTheGameReadsTheStepPose) {
    const float spinPerFrame = glm::degrees(kSpeed / kRadius) * static_cast<float>(kFrame);
    float spin = drawnSpin();
    float travel = axle->wheels()[0].suspensionLength();
    int framesWithoutAStep = 0;
    for (int i = 0; i < 40; ++i) {
        frame();
        // Turned by the same angle every frame: no frame repeats the spin, none turns it twice.
        const float now = drawnSpin();
        EXPECT_NEAR(std::remainder(now - spin, 360.0f), spinPerFrame, 0.05f) << "frame " << i;
        spin = now;
        // The suspension extends as the body rises, so the drawn hub keeps its height over the
        // ground though the drawn body rises smoothly between steps.
        EXPECT_NEAR(drawnWheel().model[3].y, kRadius + kRise * 0.02f, 1e-3f) << "frame " << i;
        // The game reads the step's travel: 1 cm a step, and 1 frame in 6 takes none.
        const float stepped = axle->wheels()[0].suspensionLength() - travel;
        travel = axle->wheels()[0].suspensionLength();
        if (std::abs(stepped) < 1e-6f) ++framesWithoutAStep;
        else EXPECT_NEAR(stepped, kRise * 0.02f, 1e-4f) << "frame " << i;
    }
    EXPECT_GT(framesWithoutAStep, 4);
    EXPECT_LT(travel, 0.5f);  // still in contact: the travel was not used up
}

}  // namespace
}  // namespace bh::app
