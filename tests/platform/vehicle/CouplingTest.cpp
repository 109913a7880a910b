#include "platform/physics/Collider.h"
#include "tests/platform/vehicle/RigFixture.h"
#include "tests/support/CodeRigBuilder.h"

namespace bh::test {
namespace {

// On the rigs these bounds were measured on, built in code (see CodeRigBuilder.h).
class Coupling : public RigFixture {
protected:
    GameObject& makeTruck(int, const glm::vec3& position, float yaw) override {
        return CodeRigBuilder::buildTruck0(scene, position, yaw);
    }
    GameObject& makeTrailer(int index, const glm::vec3& position, float yaw) override {
        return CodeRigBuilder::buildTrailer(scene, index, position, yaw);
    }
    TrailerVehicle& makeCoupledTrailer(GameObject& truck, int index, float massKg) override {
        return CodeRigBuilder::buildCoupledTrailer(scene, truck, index, massKg);
    }
};

// Trailers standing on their legs with their kingpins at given distances behind the truck's
// coupling point (attach distance 1.5 m).
struct CoupleCase {
    const char* what;
    std::vector<float> kingpinGaps;  // metres to the side of the coupling point, one trailer each
    int expected;                    // index into kingpinGaps, or -1 for none
};

TEST_F(Coupling, OnlyWithinTheAttachDistanceAndTheNearestTrailer) {
    const CoupleCase cases[] = {
        {"one in reach", {1.0f}, 0},
        {"the nearer of two in reach", {1.4f, -0.6f}, 1},
        {"just out of reach", {1.6f}, -1},
        {"far away", {-8.0f}, -1},
    };
    float lane = 0.0f;
    for (const CoupleCase& c : cases) {
        SCOPED_TRACE(c.what);
        lane += 60.0f;
        VehicleController& t = truck(0, track.start + glm::vec3(lane, 0, 0));
        TrailerHitch& hitch = hitchOf(t);
        std::vector<TrailerVehicle*> trailers;
        for (std::size_t i = 0; i < c.kingpinGaps.size(); ++i) {
            const glm::vec3 at = t.transform().transformPoint(hitch.couplingPoint) + glm::vec3(c.kingpinGaps[i], -1.25f, 0);
            trailers.push_back(&trailerOnLegs(static_cast<int>(i), at));
        }
        step(2.0f);  // everything standing on its springs and legs
        int hitchCoupled = 0, index = -99;
        hitch.onCoupled.add([&] { ++hitchCoupled; });
        hitch.onCoupledTrailer.add([&](int i) { index = i; });
        std::vector<glm::vec3> before;
        for (TrailerVehicle* tr : trailers) before.push_back(tr->kingpinWorld());
        const auto gap = [&](const TrailerVehicle& tr) {
            const glm::vec3 d = tr.kingpinWorld() - hitch.couplingPointWorld();
            return glm::length(glm::vec2(d.x, d.z));
        };

        std::vector<float> gaps;
        for (TrailerVehicle* tr : trailers) gaps.push_back(gap(*tr));
        const bool coupled = hitch.couple();
        step(0.02f);
        EXPECT_EQ(coupled, c.expected >= 0);
        EXPECT_EQ(hitchCoupled, c.expected >= 0 ? 1 : 0);
        for (std::size_t i = 0; i < trailers.size(); ++i) {
            const bool chosen = static_cast<int>(i) == c.expected;
            EXPECT_EQ(trailers[i]->coupled(), chosen);
            // Coupled from where it stood: no jump of the kingpin onto the fifth wheel.
            EXPECT_LT(glm::distance(trailers[i]->kingpinWorld(), before[i]), 0.01f);
        }
        step(1.0f);  // the truck takes the trailer's nose load, and the gap stays what it was
        if (c.expected >= 0) {
            const auto k = static_cast<std::size_t>(c.expected);
            EXPECT_NEAR(gap(*trailers[k]), gaps[k], 0.05f);
        }
        if (c.expected >= 0) {
            EXPECT_EQ(index, trailers[static_cast<std::size_t>(c.expected)]->index);
            EXPECT_FALSE(trailers[static_cast<std::size_t>(c.expected)]->landingGear->enabled());
        }
        for (TrailerVehicle* tr : trailers) scene.destroy(tr->gameObject());
        scene.destroy(t.gameObject());
        step(0.02f);
    }
}

TEST_F(Coupling, CoupledTheTrailerFollowsAndBrakesWithTheTruckAndUncouplesOnRequest) {
    VehicleController& t = rig(0);
    TrailerVehicle& trailer = *trailerOf(t);
    TrailerHitch& hitch = hitchOf(t);
    int trailerCoupled = 0, trailerUncoupled = 0, hitchUncoupled = 0;
    trailer.onUncoupled.add([&] { ++trailerUncoupled; });
    hitch.onUncoupled.add([&] { ++hitchUncoupled; });
    trailer.onCoupled.add([&] { ++trailerCoupled; });

    t.input().throttle = 0.6f;
    step(8.0f);
    EXPECT_GT(trailer.forwardSpeed(), 3.0f);
    EXPECT_NEAR(trailer.forwardSpeed(), t.forwardSpeed(), 0.2f);
    t.input().throttle = 0.0f;
    t.input().brake = 0.7f;
    step(0.1f);
    EXPECT_FLOAT_EQ(trailer.brakeInput(), 0.7f);
    step(6.0f);
    EXPECT_LT(t.speed(), 0.05f);

    hitch.uncouple();
    EXPECT_FALSE(hitch.coupled());
    EXPECT_EQ(trailerUncoupled, 1);
    EXPECT_EQ(hitchUncoupled, 1);
    EXPECT_TRUE(trailer.landingGear->enabled());
    // The truck drives off; the trailer stays on its legs and parking brake.
    t.input() = VehicleInput{};
    t.input().throttle = 0.5f;
    const glm::vec3 parked = trailer.transform().position();
    step(6.0f);
    EXPECT_GT(glm::distance(t.transform().position(), parked), 15.0f);
    EXPECT_LT(glm::distance(trailer.transform().position(), parked), 0.2f);
    EXPECT_EQ(trailerCoupled, 0);
}

TEST_F(Coupling, ATrailerTakenAwayWhileCoupledIsLetGoOf) {
    VehicleController& t = rig(0);
    TrailerHitch& hitch = hitchOf(t);
    int uncoupled = 0;
    hitch.onUncoupled.add([&] { ++uncoupled; });
    scene.destroy(trailerOf(t)->gameObject());
    step(1.0f);
    EXPECT_FALSE(hitch.coupled());
    EXPECT_EQ(hitch.joint(), nullptr);
    EXPECT_EQ(uncoupled, 1);
    EXPECT_EQ(t.partner(), nullptr);
    t.input().throttle = 1.0f;
    step(3.0f);  // and drives on alone
    EXPECT_GT(t.speed(), 2.0f);
}

}  // namespace
}  // namespace bh::test
