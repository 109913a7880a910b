// The desktop keys that the HUD's buttons also serve: horn, lights and pause, on the real level
// systems and a spawned truck, with the keys going through the input system as the game feeds them.
#include <gtest/gtest.h>

#include "game/level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/VehicleLights.h"
#include "tests/game/level/HudHarness.h"

namespace bh::test {
namespace {

struct KeyedHud : HudHarness {
    InputSystem inputSystem{runtime, false};

    KeyedHud() {
        runtime.addSystem(inputSystem);
        startHud();
    }
    ~KeyedHud() { runtime.removeSystem(inputSystem); }

    void key(Key k, bool down) {
        inputSystem.input().inject(KeyChange{k, down});
        frame();
    }
    void tap(Key k) {
        key(k, true);
        key(k, false);
    }
    GameManager& gm() { return at<GameManager>("/LevelSystems/GameManager"); }
    bool paused() { return object(hud("PauseMenu").c_str()).activeSelf() && runtime.time().timeScale() == 0.0f; }
    AudioSource& horn() { return *truck().transform().find("Horn")->gameObject().getComponent<AudioSource>(); }
};

TEST(DesktopKeys, TheHornSoundsWhileItsKeyIsHeldAndOnlyOnTheTruckThePlayerDrives) {
    KeyedHud h;
    h.key(Key::H, true);
    h.frame();
    EXPECT_TRUE(h.horn().isPlaying());
    h.key(Key::H, false);
    EXPECT_FALSE(h.horn().isPlaying());

    // A truck whose driver input is off (a model on show) stays quiet.
    h.truck().getComponent<DriverInput>()->setEnabled(false);
    h.key(Key::H, true);
    EXPECT_FALSE(h.horn().isPlaying());
    h.key(Key::H, false);
}

TEST(DesktopKeys, TheLightsKeyTogglesTheHeadLightsOncePerPress) {
    KeyedHud h;
    auto& lights = *h.truck().getComponent<VehicleLights>();
    const bool before = lights.headLights();
    h.key(Key::L, true);
    for (int i = 0; i < 4; ++i) h.frame();  // held: no further toggles
    EXPECT_EQ(lights.headLights(), !before);
    h.key(Key::L, false);
    h.tap(Key::L);
    EXPECT_EQ(lights.headLights(), before);
}

TEST(DesktopKeys, ThePauseKeysPauseAndResumeButNotOverTheResult) {
    for (Key k : {Key::Escape, Key::P}) {
        KeyedHud h;
        h.tap(k);
        EXPECT_TRUE(h.paused()) << keyName(k);
        h.tap(k);
        EXPECT_FALSE(h.paused()) << keyName(k);
        EXPECT_EQ(h.runtime.time().timeScale(), 1.0f);

        h.gm().isParked = true;
        h.tap(k);
        EXPECT_FALSE(h.paused()) << "the result is showing";
    }
}

}  // namespace
}  // namespace bh::test
