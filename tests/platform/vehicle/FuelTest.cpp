#include "platform/vehicle/FuelTank.h"
#include "tests/platform/vehicle/RigFixture.h"

namespace bh::test {
namespace {

using Fuel = RigFixture;

TEST_F(Fuel, RunningDryStopsTheEngineWithExactlyOneNotification) {
    VehicleController& t = truck(0, track.start);
    FuelTank& tank = *t.gameObject().getComponent<FuelTank>();
    int empty = 0, stopped = 0;
    std::vector<bool> onOff;
    tank.onOutOfFuel.add([&] { ++empty; });
    t.onEngineStopped.add([&] { ++stopped; });
    t.onEngineOnOff.add([&](bool on) { onOff.push_back(on); });
    step(0.1f);
    tank.setAmount(0.05f);  // 50 ml: seconds at full load
    t.startEngine();
    t.shiftTo(1);
    t.input().throttle = 1.0f;
    step(20.0f);
    EXPECT_FLOAT_EQ(tank.amount(), 0.0f);
    EXPECT_FALSE(t.engineRunning());
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(stopped, 1);
    // A dry engine does not keep running, and the tank does not say it again.
    t.startEngine();
    step(1.0f);
    EXPECT_FALSE(t.engineRunning());
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(onOff, (std::vector<bool>{true, false, true, false}));
    // Fuelled again, it runs, and running dry a second time is told once more.
    tank.setAmount(0.02f);
    t.startEngine();
    step(20.0f);
    EXPECT_EQ(empty, 2);
}

TEST_F(Fuel, AmountStaysWithinTheTankAndBurnsFasterUnderLoad) {
    VehicleController& t = truck(0, track.start);
    FuelTank& tank = *t.gameObject().getComponent<FuelTank>();
    const std::pair<float, float> set[] = {{-5.0f, 0.0f}, {37.6f, 37.6f}, {150.0f, 100.0f}};
    for (const auto& [in, out] : set) {
        tank.setAmount(in);
        EXPECT_FLOAT_EQ(tank.amount(), out);
    }
    step(0.1f);
    t.startEngine();
    step(60.0f);
    const float idle = 100.0f - tank.amount();
    EXPECT_NEAR(idle, tank.idleBurn / 60.0f, 0.01f);  // a minute at idle
    tank.setAmount(100.0f);
    t.shiftTo(1);
    t.input().throttle = 1.0f;
    step(60.0f);
    EXPECT_GT(100.0f - tank.amount(), 5.0f * idle);
}

}  // namespace
}  // namespace bh::test
