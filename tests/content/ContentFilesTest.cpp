// The game's content files load with every component type the game registers, and what the
// vehicles and the test track collide with is also what they show.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cameras/CabinMirror.h"

#include "game/GameComponents.h"
#include "game/menu/GarageManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/AnimatedMeshPlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshLibrary.h"
#include "platform/vehicle/VehicleAxle.h"
#include "tests/content/VisualShell.h"

namespace bh {
namespace {

// Only direct children are searched, and the mesh is matched by pointer, not by shape: a renderer
// counts when it holds the very Mesh object passed in. A separate mesh of identical geometry
// yields null.
const MeshRenderer* childRenderer(const GameObject& o, const std::shared_ptr<Mesh>& mesh) {
    for (const Transform* c : o.transform().children())
        if (const auto* r = c->gameObject().getComponent<MeshRenderer>(); r && r->mesh() == mesh) return r;
    return nullptr;
}

// Every solid box has a box of its size drawn where it is, and every wheel a wheel mesh of the
// axle's radius with its hub facing out.
void expectVisualsMatchPhysics(const GameObject& root, const std::shared_ptr<Mesh>& wheelMesh) {
    for (const BoxCollider* box : root.getComponentsInChildren<BoxCollider>()) {
        // Triggers have to be skipped before the check below, because visualShell returns null for
        // them and each one would be reported as unseen.
        if (box->isTrigger()) continue;
        // Collects the bounds of every child drawing for the failure message. They are in the
        // collider object's own space, so they can be compared directly with the box's center and
        // size.
        std::string drawn;
        for (const Transform* c : box->gameObject().transform().children())
            if (const auto* r = c->gameObject().getComponent<MeshRenderer>(); r && r->mesh()) {
                const Bounds d = test::drawnBounds(*c, *r->mesh());
                drawn += " " + c->gameObject().name() + " [" + std::to_string(d.min.x) + " " + std::to_string(d.min.y) + " " +
                         std::to_string(d.min.z) + " .. " + std::to_string(d.max.x) + " " + std::to_string(d.max.y) + " " +
                         std::to_string(d.max.z) + "]";
            }
        EXPECT_NE(test::visualShell(box->gameObject()), nullptr)
            << box->gameObject().path() << " collides as a box it does not show; drawn:" << drawn;
    }
    for (const VehicleAxle* axle : root.getComponentsInChildren<VehicleAxle>()) {
        // The vehicle's left is -x, so the left hub must point to -1 and the right hub to +1.
        for (const auto& [wheel, outward] : {std::pair{axle->leftWheel, -1.0f}, std::pair{axle->rightWheel, 1.0f}}) {
            // A failed ASSERT returns from this helper only. The calling test goes on with its
            // next statement, and the remaining axles of this root stay unchecked.
            ASSERT_NE(wheel, nullptr) << axle->gameObject().path();
            const MeshRenderer* r = childRenderer(*wheel, wheelMesh);
            ASSERT_NE(r, nullptr) << wheel->path() << " has no wheel mesh";
            const Transform& t = r->transform();
            // The wheel mesh is one unit across, so its scale is the diameter: a radius of 0.5
            // needs a scale of 1.0 in y and z. The scale in x, the wheel's width, is left free.
            const float diameter = 2.0f * axle->wheelRadius;
            EXPECT_NEAR(t.localScale().y, diameter, 1e-4f) << wheel->path();
            EXPECT_NEAR(t.localScale().z, diameter, 1e-4f) << wheel->path();
            EXPECT_TRUE(test::nearlyEqual(t.localPosition(), glm::vec3(0.0f))) << wheel->path() << " is off its hub";
            // The mesh's axle is its x with the hub on +x: pointing straight out, it also rolls
            // about the axle when the simulation spins the wheel.
            const glm::vec3 hub = t.localRotation() * glm::vec3(1, 0, 0);
            // A rotated unit vector has length 1, so checking x alone is enough: with x at 0.9999,
            // y and z together can be off by no more than about 0.014. An unrotated mesh gives +1
            // and suits the right side; the left needs a half turn.
            EXPECT_NEAR(hub.x, outward, 1e-4f) << wheel->path() << " does not face out of the vehicle";
        }
    }
}

class ContentFiles : public ::testing::Test {
protected:
    // The library already exists when this body runs, since members are built first. The types
    // only have to be registered before the first template or scene is loaded.
    ContentFiles() { registerGameComponents(registry); }

    // Places a new instance at the origin, unrotated, so world heights read from it are heights
    // above its own base. It throws when there is no template, as there is no object to return a
    // reference to; gtest reports that as a failure. Instances are not removed, so those made in
    // one test share the scene.
    GameObject& make(const std::string& name) {
        std::string error;
        const ObjectTemplate* t = library.findTemplate(name, error);
        EXPECT_EQ(error, "");
        if (!t) throw std::runtime_error(name + ": " + error);
        return scene.instantiate(*t, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }

    // The wheel every renderer naming "wheel" shares.
    std::shared_ptr<Mesh> wheelMesh() { return registry.extension<MeshLibrary>().mesh("wheel"); }

    // The names are paths below content/templates without the extension, the form findTemplate
    // takes and the directory walk produces. Numbering starts at 0.
    static std::vector<std::string> vehicleTemplates() {
        std::vector<std::string> names;
        // Every truck and trailer the garage sells.
        for (int i = 0; i < GarageManager::kTruckCount; ++i) names.push_back("trucks/Truck" + std::to_string(i));
        for (int i = 0; i < GarageManager::kTrailerCount; ++i) names.push_back("trailers/Trailer" + std::to_string(i));
        return names;
    }

    // Members are built in this order and destroyed in reverse: the library needs the registry and
    // root, the runtime needs the clock, and the scene comes from the runtime. Reordering them
    // would hand out references to members not yet built.
    ComponentRegistry registry;
    const std::filesystem::path root = std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content";
    ContentLibrary library{registry, root};
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("content");
};

TEST_F(ContentFiles, EveryTemplateLoadsAndEveryTruckAndTrailerModelHasOne) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "templates")) {
        if (entry.path().extension() != ".json") continue;
        // For example, templates/trucks/Truck0.json becomes "trucks/Truck0". generic_string keeps
        // the slashes forward on every platform, so the names match those of vehicleTemplates.
        const std::string name = entry.path().lexically_relative(root / "templates").replace_extension().generic_string();
        std::string error;
        EXPECT_NE(library.findTemplate(name, error), nullptr) << name;
        EXPECT_EQ(error, "");
        // A template that fails to load is still recorded, so the check below reports only files
        // that do not exist.
        found.insert(name);
    }
    for (const std::string& name : vehicleTemplates()) EXPECT_TRUE(found.contains(name)) << name << " is missing";
}

bool isMirrorGlass(const GameObject& vehicle, const MeshRenderer& r) {
    for (const CabinMirror* m : vehicle.getComponentsInChildren<CabinMirror>())
        if (m->glass == &r) return true;
    return false;
}

// Each renderer falls into one of three cases: windscreen drops, mirror glass or body. The first
// two must be sorted out first, because they would fail the shadow and Lit checks that apply to
// the body.
TEST_F(ContentFiles, EveryVehicleShowsItsBodyAndWheelsAndCastsShadows) {
    for (const std::string& name : vehicleTemplates()) {
        SCOPED_TRACE(name);
        const GameObject& vehicle = make(name);
        expectVisualsMatchPhysics(vehicle, wheelMesh());
        const auto renderers = vehicle.getComponentsInChildren<MeshRenderer>();
        EXPECT_FALSE(renderers.empty());
        for (const MeshRenderer* r : renderers) {
            // The windscreen drops are the cabin view's overlay on the glass, not part of the body:
            // they ride on the cabin camera, draw drops only and throw no shadow.
            if (!r->sharedMaterials().empty() && r->sharedMaterials()[0] &&
                r->sharedMaterials()[0]->shader() == ShaderKind::WindscreenDrop) {
                EXPECT_EQ(r->gameObject().transform().parent()->gameObject().name(), "CabinCamera") << r->gameObject().path();
                EXPECT_FALSE(r->castShadows()) << r->gameObject().path();
                // The branch was chosen by the first material alone, so the others are checked
                // here.
                for (const auto& m : r->sharedMaterials()) EXPECT_EQ(m->shader(), ShaderKind::WindscreenDrop);
                continue;
            }
            // The rear mirror's glass shows the picture its camera draws, as it is: unlit, unshadowed.
            if (isMirrorGlass(vehicle, *r)) {
                EXPECT_FALSE(r->castShadows()) << r->gameObject().path();
                EXPECT_EQ(r->sharedMaterials().at(0)->shader(), ShaderKind::Unlit) << r->gameObject().path();
                continue;
            }
            EXPECT_TRUE(r->castShadows() && r->receiveShadows()) << r->gameObject().path();
            if (!r->gameObject().getComponent<AnimatedMeshPlayer>()) {  // a player brings its frames when it plays
                EXPECT_NE(r->mesh(), nullptr) << r->gameObject().path() << " draws nothing";
            }
            // An empty material list would pass the loop below without a single check.
            ASSERT_FALSE(r->sharedMaterials().empty()) << r->gameObject().path();
            for (const auto& m : r->sharedMaterials()) {
                ASSERT_NE(m, nullptr) << r->gameObject().path();
                EXPECT_EQ(m->shader(), ShaderKind::Lit) << r->gameObject().path();
            }
        }
    }
}

// The props built of several parts stand solid on the ground where they are drawn: a truck that
// backs into the crane's legs, the lighthouse, a turbine's tower or the pipes stops there.
TEST_F(ContentFiles, TheMultiPartPropsAreSolidWhereTheyStandAsTheyAreDrawn) {
    struct Prop {
        const char* name;
        // The exact number of non-trigger boxes the prop must have, counted over its whole
        // hierarchy.
        int solids;
    };
    for (const Prop& p : {Prop{"world/HarbourCrane", 4}, Prop{"world/Lighthouse", 6}, Prop{"world/WindTurbine", 1},
                          Prop{"world/PipeStack", 1}}) {
        SCOPED_TRACE(p.name);
        const GameObject& prop = make(p.name);
        expectVisualsMatchPhysics(prop, wheelMesh());
        int solids = 0;
        // Starts far above any box, so a prop without solid boxes also fails the ground check.
        float lowest = 1e9f;
        for (const BoxCollider* box : prop.getComponentsInChildren<BoxCollider>()) {
            if (box->isTrigger()) continue;
            ++solids;
            const Transform& t = box->transform();
            // The underside of the box in world space: with the object at y 3, center 0, size 6
            // and scale 1 it is 3 - 3 = 0. The sum holds for boxes whose own y points up.
            lowest = std::min(lowest, t.position().y + (box->center().y - 0.5f * box->size().y) * t.lossyScale().y);
        }
        EXPECT_EQ(solids, p.solids);
        EXPECT_NEAR(lowest, 0.0f, 0.01f) << "it stands on the ground";
    }
}

TEST_F(ContentFiles, EveryTruckWearsItsOwnCabPaint) {
    std::vector<Color> paints;
    for (int i = 0; i < GarageManager::kTruckCount; ++i) {
        const std::string name = "trucks/Truck" + std::to_string(i);
        const Transform* cab = make(name).transform().find("Cab");
        ASSERT_NE(cab, nullptr) << name;
        const MeshRenderer* shell = test::visualShell(cab->gameObject());
        ASSERT_NE(shell, nullptr) << name;
        const Color paint = shell->material()->color();
        // Each paint is compared with all earlier ones, so every pair is covered once. The channel
        // differences are added up: (0.8, 0.1, 0.1) against (0.7, 0.1, 0.1) gives 0.1 and is too
        // close.
        for (const Color& other : paints)
            EXPECT_GT(std::abs(paint.r - other.r) + std::abs(paint.g - other.g) + std::abs(paint.b - other.b), 0.2f)
                << name << " looks like an earlier truck";
        paints.push_back(paint);
    }
}

TEST_F(ContentFiles, TheTestTrackLoadsLitWithItsCameraOnThePlayersTruck) {
    ASSERT_EQ(library.open(), "");
    // The runtime loads by build index through this source, so it has to be set before
    // loadSceneNow.
    runtime.setSceneSource(&library);
    const int index = library.buildIndexOf("scenes/TestTrack.json");
    ASSERT_GE(index, 0);
    ASSERT_EQ(runtime.loadSceneNow(index), "");
    const Scene& track = *runtime.scene();

    for (const GameObject* o : track.roots()) expectVisualsMatchPhysics(*o, wheelMesh());
    for (const GameObject* sensor : track.findAllWithTag("BaySensor"))
        EXPECT_EQ(sensor->getComponentInChildren<MeshRenderer>(), nullptr) << sensor->path() << " is meant to be unseen";

    int suns = 0, environments = 0;
    for (const GameObject* o : track.roots()) {
        const auto* light = o->getComponent<Light>();
        // The condition adds 1 or 0. A directional light with its shadows off is not counted, so
        // it cannot stand in for the sun.
        suns += light && light->type() == LightType::Directional && light->shadows();
        environments += o->getComponent<Environment>() != nullptr;
    }
    EXPECT_EQ(suns, 1);
    EXPECT_EQ(environments, 1);

    const Camera* camera = Camera::main(track);
    ASSERT_NE(camera, nullptr);
    const GameObject* cab = track.find("/PlayerTruck/Cab");
    ASSERT_NE(cab, nullptr);
    const glm::ivec2 screen(1280, 720);
    const glm::vec3 p = camera->worldToScreenPoint(cab->transform().position(), screen);
    // A point behind the camera can still project to x and y inside the picture, so depth is
    // checked separately.
    EXPECT_GT(p.z, 0.0f);
    EXPECT_TRUE(p.x > 0.0f && p.x < static_cast<float>(screen.x) && p.y > 0.0f && p.y < static_cast<float>(screen.y))
        << "the cab is at " << p.x << ", " << p.y << ", off the picture";
}

}  // namespace
}  // namespace bh
