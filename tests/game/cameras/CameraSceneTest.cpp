/*
 * Loads a scene written as JSON in the test and checks that the camera components come out with
 * their fields set and their targets resolved. The component types are registered first, the scene
 * text goes through the content library's load job, and the finished scene is then searched by
 * path. The physical truck is not needed: a bare object named Truck serves as the target.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/cameras/CameraCol.h"
#include "game/cameras/CameraComponents.h"
#include "game/cameras/CameraMove.h"
#include "game/cameras/cabinCamera.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderComponents.h"
#include "platform/vehicle/VehicleRegistration.h"
#include "tests/support/SceneSteps.h"

namespace bh::test {
namespace {

TEST(CameraScene, ASceneWiresEveryCameraByName) {
    using nlohmann::json;
    // Scene text names its components by type, so the registry has to be filled before the load
    // starts.
    ComponentRegistry registry;
    registerRenderComponents(registry);
    registerPhysicsComponents(registry);
    registerVehicleComponents(registry);
    registerCameraComponents(registry);
    ContentLibrary content{registry, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
    ManualClock clock;
    Runtime runtime{clock};

    // References are written as paths, such as "/Truck", and vectors as plain arrays. The values
    // are chosen to be recognizable when read back, such as mode 3 and sensitivity 0.3.
    const json scene = {
        {"name", "cameras"},
        {"objects",
         json::array({
             {{"name", "Truck"}},
             {{"name", "Chase"},
              {"components", json::array({{{"type", "Camera"}},
                                          {{"type", "CameraCol"},
                                           {"fields",
                                            {{"target", "/Truck"},
                                             {"targetOffset", {0, 2, 0}},
                                             {"distance", 12},
                                             {"collisionMask", 1}}}}})}},
             {{"name", "Garage"},
              {"components", json::array({{{"type", "Camera"}},
                                          {{"type", "CameraMove"}, {"fields", {{"target", "/Truck"}, {"curCustomizeMode", 3}}}},
                                          {{"type", "CameraMain"}, {"fields", {{"target", "/Truck"}, {"pinchSpeed", 0.5}}}},
                                          {{"type", "CameraTargetOrientationScript"},
                                           {"fields", {{"target", "/Truck"}, {"_smoothness", 0.3}}}}})}},
             {{"name", "Cabin"},
              {"components", json::array({{{"type", "cabinCamera"},
                                           {"fields", {{"rotationSensitivity", {0.3, 0.3}}, {"HandAnim", "/Truck"}}}}})}},
         })}};
    auto job = content.startLoadFromText("cameras.json", scene.dump(), runtime, 1);
    // finishLoadInto() runs the job to its end and returns the error text, empty on success.
    // CameraMain and CameraTargetOrientationScript are covered by this line, as their fields are
    // not read back.
    ASSERT_EQ(finishLoadInto(runtime, *job), "");
    Scene& s = *runtime.scene();
    const CameraCol* chase = s.find("/Chase")->getComponent<CameraCol>();
    // Stops the test before the pointer is used below.
    ASSERT_NE(chase, nullptr);
    // Compares addresses: the path must have become the very object in this scene.
    EXPECT_EQ(chase->target, s.find("/Truck"));
    EXPECT_EQ(chase->collisionMask, 1);
    EXPECT_EQ(s.find("/Garage")->getComponent<CameraMove>()->curCustomizeMode, 3);
    // An exact comparison works, because 0.3 read as a double and narrowed to float gives 0.3f.
    EXPECT_EQ(s.find("/Cabin")->getComponent<cabinCamera>()->rotationSensitivity, glm::vec2(0.3f, 0.3f));
}

}  // namespace
}  // namespace bh::test
