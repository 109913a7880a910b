/*
 * Checks the gate's 8 s slide along local x between 8.5 (closed) and 36 (open). One test drives a
 * real car through the area and samples both slides halfway and at the end; the other calls
 * OpenGate and CloseGate directly to make slides overlap. Both start from a hand-built gate and
 * run on real time, and the final position belongs to the slide that ends last.
 */
#include <string>
#include <vector>

#include "game/missions/EntryGate.h"
#include "platform/tween/Ease.h"
#include "tests/game/missions/MissionHarness.h"

namespace bh::test {
namespace {

// The gate's area with its leaf, which stands off the ground and off the axis so a slide that
// touched anything but local x would show.
EntryGate& makeGate(MissionHarness& h, float leafX) {
    // The leaf is a child of the gate object, so the x values in these tests are local to the
    // gate.
    auto& gate = h.feature<EntryGate>("EntryGate", {0, 0, 0}, {6, 3, 6});
    GameObject& leaf = h.scene().createObject("Leaf", &gate.gameObject());
    leaf.transform().setLocalPosition({leafX, 1.5f, -2.0f});
    gate.gate = &leaf;
    return gate;
}

// The wider tolerance is for samples taken mid-slide. y and z are compared tightly each time,
// since a slide must leave them at the values makeGate set.
void expectLeafAt(const GameObject& leaf, float x, float tolerance = 1e-3f) {
    EXPECT_NEAR(leaf.transform().localPosition().x, x, tolerance);
    EXPECT_FLOAT_EQ(leaf.transform().localPosition().y, 1.5f);
    EXPECT_FLOAT_EQ(leaf.transform().localPosition().z, -2.0f);
}

TEST(EntryGate, AnythingInFrontSlidesItOpenOver8SecondsAndLeavingClosesIt) {
    MissionHarness h;
    EntryGate& gate = makeGate(h, 8.5f);
    GameObject& car = h.mover("Car", "AI", {0, 0.5f, -20}, {2, 1, 4});
    auto& clock = gate.gameObject().addComponent<ArrivalClock>();
    h.frame();
    h.drive(car, {0, 0.5f, 0}, 20.0f);
    ASSERT_TRUE(clock.arrived);
    // Halfway through the slide the default out-quad curve has covered three quarters.
    h.runUntilRealtime(*clock.arrived + 4.0);
    // 8.5 + 27.5 * 0.75 = 29.125. The leaf moves about 3.4 units per second here, so 0.3 allows
    // for less than a tenth of a second of frame lag after the arrival.
    expectLeafAt(*gate.gate, 8.5f + 27.5f * evaluate(kDefaultEase, 0.5f), 0.3f);
    h.runUntilRealtime(*clock.arrived + 8.1);
    expectLeafAt(*gate.gate, EntryGate::kOpenX);

    // The car leaves only after the opening has finished, so the closing starts from 36 and is at
    // 36 - 20.625 = 15.375 halfway.
    h.drive(car, {0, 0.5f, 20}, 20.0f);
    ASSERT_TRUE(clock.left);
    h.runUntilRealtime(*clock.left + 4.0);
    expectLeafAt(*gate.gate, 36.0f - 27.5f * evaluate(kDefaultEase, 0.5f), 0.3f);
    h.runUntilRealtime(*clock.left + 8.1);
    expectLeafAt(*gate.gate, EntryGate::kClosedX);
}

enum class Call { Open, Close };

struct GateCall {
    double at;  // seconds after the first call
    Call call;
};

// `leafX` is where the leaf stands before the first call, `endX` where it must rest once all
// slides are over.
struct OverlapCase {
    const char* what;
    float leafX;
    std::vector<GateCall> calls;
    float endX;
};

TEST(EntryGate, OfOverlappingMovementsTheOneThatEndsLastSetsThePosition) {
    // Each slide takes 8 s from its own call: closing at 2 s ends at 10, after the opening's 8,
    // and wins. Calls in one frame end together, so the later call decides; those cases start at
    // 20, which is neither end position, so a leaf that never moved would fail.
    const OverlapCase cases[] = {
        {"opening alone", 8.5f, {{0.0, Call::Open}}, 36.0f},
        {"closing 2 s into the opening", 8.5f, {{0.0, Call::Open}, {2.0, Call::Close}}, 8.5f},
        {"opening 3 s into the closing", 36.0f, {{0.0, Call::Close}, {3.0, Call::Open}}, 36.0f},
        {"a second opening while it opens", 8.5f, {{0.0, Call::Open}, {5.0, Call::Open}}, 36.0f},
        {"open then close in one frame: the one started last", 20.0f, {{0.0, Call::Open}, {0.0, Call::Close}}, 8.5f},
        {"close then open in one frame: the one started last", 20.0f, {{0.0, Call::Close}, {0.0, Call::Open}}, 36.0f},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        MissionHarness h;
        EntryGate& gate = makeGate(h, c.leafX);
        h.frame(0.25);
        const double start = h.now();
        for (const GateCall& call : c.calls) {
            // For a second call at the same time the clock is already there, so both calls fall in
            // one frame.
            h.runUntilRealtime(start + call.at, 0.25);
            if (call.call == Call::Open) gate.OpenGate();
            else gate.CloseGate();
        }
        // The latest slide starts at 5 s and ends at 13 s, so by 20 s nothing is moving.
        h.runUntilRealtime(start + 20.0, 0.25);
        expectLeafAt(*gate.gate, c.endX);
    }
}

}  // namespace
}  // namespace bh::test
