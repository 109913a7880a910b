// The truck and trailer templates and the test track scene in content/, loaded as the game loads
// them with the game's own parts, drive as the fixtures' rigs made of their simulation parts alone,
// and the scene's track is the fixtures' track.
#include <memory>

#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderComponents.h"
#include "platform/vehicle/VehicleRegistration.h"
#include "tests/platform/vehicle/RigFixture.h"

namespace bh::test {
namespace {

class Templates : public RigFixture {
public:
    // The library is constructed with the registry while that is still empty. Filling it here is
    // early enough, because no template is looked up before the constructor has finished.
    Templates() {
        registerPhysicsComponents(registry);
        registerVehicleComponents(registry);
        registerRenderComponents(registry);  // the templates also carry what they look like
        registerGameComponents(registry);    // and the game's own parts (coupling prompt, flags)
    }
    GameObject& make(const std::string& name, const glm::vec3& at, const glm::quat& rotation) {
        std::string error;
        const ObjectTemplate* t = library.findTemplate(name, error);
        EXPECT_EQ(error, "");
        // The function returns a reference and so cannot hand back null. The exception ends the
        // test as a failure, where the expectation above would merely record one.
        if (!t) throw std::runtime_error(error);
        return scene.instantiate(*t, at, rotation);
    }
    // Declared before the library, which is constructed with it; swapping the two would pass on an
    // object that does not exist yet.
    ComponentRegistry registry;
    ContentLibrary library{registry, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
};

// Brings the rig into the same state for both sides of a comparison: engine on, first gear, one
// second to settle. Returns 60 if the speed is never reached, and releases the throttle at the
// end.
float zeroToFifty(RigFixture& f, VehicleController& t) {
    t.startEngine();
    t.shiftTo(1);
    f.step(1.0f);
    t.input().throttle = 1.0f;
    const float s = f.step(60.0f, [&] { return t.speed() < 50.0f / 3.6f; });
    t.input().throttle = 0.0f;
    return s;
}

TEST_F(Templates, EveryTruckTemplateWithATrailerDrivesWithTheGamesPartsAsWithoutThem) {
    for (int i = 0; i < truckCount(); ++i) {
        SCOPED_TRACE(truckFigures(i).name);
        // Lanes lie 60 m apart and the comparison rig stands 30 m to the side of the first, so no
        // two rigs share a place.
        const glm::vec3 lane = track.start + glm::vec3(60.0f * static_cast<float>(i), 0, 0);
        GameObject& truckObject = make("trucks/Truck" + std::to_string(i), lane, glm::quat(1, 0, 0, 0));
        auto* fromFile = truckObject.getComponent<VehicleController>();
        ASSERT_NE(fromFile, nullptr);
        EXPECT_EQ(fromFile->wheelCount(), truckFigures(i).axles * 2);
        TrailerHitch& hitch = hitchOf(*fromFile);
        // The trailer's origin goes 1.25 m below the coupling point, the height at which its
        // kingpin sits, so the two meet and couple() can succeed at once.
        GameObject& trailerObject = make("trailers/Trailer1",
                                         truckObject.transform().transformPoint(hitch.couplingPoint) - glm::vec3(0, 1.25f, 0),
                                         glm::quat(1, 0, 0, 0));
        // The comparison rig is built with the same 13500 kg; with unequal loads the times could
        // not be compared.
        trailerObject.getComponent<RigidBody>()->setMass(13500.0f);
        ASSERT_TRUE(hitch.couple());

        VehicleController& simulationOnly = truck(i, lane + glm::vec3(30.0f, 0, 0));
        RigBuilder::buildCoupledTrailer(scene, simulationOnly.gameObject(), 1, 13500.0f);

        fromFile->startEngine();
        const float a = zeroToFifty(*this, *fromFile);
        // The first rig is removed before the second is timed, trailer first and then truck.
        scene.destroy(trailerObject);
        scene.destroy(truckObject);
        const float b = zeroToFifty(*this, simulationOnly);
        // The times may differ by 5 percent: if the simulation-only rig takes 16 seconds, the one
        // from the content files must be within 0.8 seconds of that.
        EXPECT_NEAR(a, b, 0.05f * b);
        EXPECT_LT(a, 25.0f);
        scene.destroy(trailerOf(simulationOnly)->gameObject());
        scene.destroy(simulationOnly.gameObject());
        step(0.02f);
    }
}

TEST_F(Templates, EveryTrailerTemplateStandsOnItsLegsAndCouples) {
    for (int i = 0; i < trailerCount(); ++i) {
        SCOPED_TRACE(trailerFigures(i).name);
        const glm::vec3 lane = track.start + glm::vec3(40.0f * static_cast<float>(i), 0, 0);
        VehicleController& t = truck(0, lane);
        TrailerHitch& hitch = hitchOf(t);
        // Starts the trailer half a metre behind the coupling point, so it first stands free on
        // its own legs and coupling then has to bridge the gap.
        GameObject& o = make("trailers/Trailer" + std::to_string(i),
                             t.transform().transformPoint(hitch.couplingPoint) + glm::vec3(0, -1.25f, -0.5f),
                             glm::quat(1, 0, 0, 0));
        auto* trailer = o.getComponent<TrailerVehicle>();
        ASSERT_NE(trailer, nullptr);
        EXPECT_EQ(trailer->index, i);
        step(3.0f);
        EXPECT_EQ(trailer->wheelsInContact(), trailerFigures(i).axles * 2);
        EXPECT_NEAR(trailer->kingpinWorld().y, 1.25f, 0.1f);  // the legs hold its nose up
        ASSERT_TRUE(hitch.couple());
        EXPECT_EQ(hitch.trailer(), trailer);
        // Coupling must switch the legs off, since the truck now carries the nose.
        EXPECT_FALSE(trailer->landingGear->enabled());
        scene.destroy(o);
        scene.destroy(t.gameObject());
        step(0.02f);
    }
}

// Serves one scene file of the content root as build index 0.
class OneScene final : public SceneSource {
public:
    // Keeps only a reference to the library, which therefore has to outlive this object.
    OneScene(ContentLibrary& library, std::string file) : library_(library), file_(std::move(file)) {}
    int sceneCount() const override { return 1; }
    // The requested index is ignored, because there is just one scene and it is always built as
    // index 0.
    std::unique_ptr<SceneBuildJob> startBuild(int, Runtime& runtime) override {
        return library_.startLoadFromText(library_.displayName(file_), library_.readText(file_), runtime, 0);
    }

private:
    ContentLibrary& library_;
    std::string file_;
};

TEST_F(Templates, TheTestTrackSceneHasTheFlatTheSlopeTheWallAndTheBay) {
    OneScene source(library, "scenes/TestTrack.json");
    // The runtime is given a pointer to a local object, which is why the test clears it again at
    // the end.
    runtime.setSceneSource(&source);
    ASSERT_EQ(runtime.loadSceneNow(0), "");
    // This is the scene loaded from the file, separate from the one the fixture built in its
    // constructor.
    Scene& loaded = *runtime.scene();
    step(3.0f);
    auto* truck = loaded.find("PlayerTruck")->getComponent<VehicleController>();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->wheelsInContact(), truck->wheelCount());
    ASSERT_NE(loaded.find("Wall"), nullptr);
    EXPECT_EQ(loaded.find("Wall")->tag(), "Wall");
    const auto sensors = loaded.findAllWithTag("BaySensor");
    ASSERT_EQ(sensors.size(), 4u);
    for (GameObject* s : sensors) EXPECT_TRUE(s->getComponent<Collider>()->isTrigger());
    // The slope's surface rises 8 degrees from its foot, as the fixtures' track's does.
    PhysicsWorld& world = PhysicsWorld::of(loaded);
    // The points come from the fixture's track but the rays run in the loaded scene, so a hit at
    // the right height shows that the two slopes agree. Distance is measured along the surface: 20
    // m gives a height of about 2.78 m and 100 m about 13.92 m.
    for (float along : {20.0f, 100.0f}) {
        const glm::vec3 p = track.slopePoint(along);
        RaycastHit hit;
        // Starts 5 m above the expected surface and reaches 5 m below it, so a slope that is
        // somewhat off is still hit and shows up as a wrong height.
        ASSERT_TRUE(world.raycast(p + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f, hit));
        EXPECT_NEAR(hit.point.y, along * std::sin(glm::radians(8.0f)), 0.02f);
        EXPECT_EQ(hit.object->name(), "Slope");
    }
    runtime.setSceneSource(nullptr);
}

}  // namespace
}  // namespace bh::test
