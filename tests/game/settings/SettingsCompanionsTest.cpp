/*
 * Checks three small components of the menu scene: the mode chooser, the slider for the camera's
 * sharpen filter, and the switch for the camera's image effect. The chooser acts at once on a
 * call, while the slider works on a filter that it looks up during a frame, so those tests run a
 * frame before moving it. The image effect follows the stored choice only when its camera is
 * enabled, which is why that test turns the camera off and on.
 */
#include <optional>
#include <string>

#include "game/profile/ProfileKeys.h"
#include "game/settings/CameraImageEffect.h"
#include "game/settings/ModeSelector.h"
#include "game/settings/SliderScript.h"
#include "platform/render/PostProcessing.h"
#include "platform/core/Component.h"
#include "platform/render/Sharpen.h"
#include "platform/ui/Slider.h"
#include "tests/game/settings/SettingsHarness.h"

namespace bh::test {
namespace {

TEST(ModeSelector, AChosenCardOpensItsModeAndTheChooserCloses) {
    struct Mode {
        int ind;
        const char* opens;  // null: nothing opens
    };
    // The indices do not follow the panel names: 2 is FreeRoam and 3 is World3. An index outside 0
    // to 3 opens no panel, but the chooser closes all the same.
    const Mode modes[] = {{0, "World1"}, {1, "World2"}, {2, "FreeRoam"}, {3, "World3"}, {4, nullptr}, {-1, nullptr}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.ind);
        SettingsHarness h;
        h.load();
        h.get<ModeSelector>("/Canvas/ModeChooser").LoadMode(m.ind);
        // m.opens is tested before it is turned into a string, which a null pointer does not
        // allow; for null, all four panels must be closed.
        for (const char* panel : {"World1", "World2", "World3", "FreeRoam"})
            EXPECT_EQ(h.object(std::string("/Canvas/") + panel).activeSelf(), m.opens && std::string(m.opens) == panel) << panel;
        EXPECT_FALSE(h.object("/Canvas/ModeChooser").activeSelf());
    }
}

TEST(SliderScript, TheSliderSetsTheMainCamerasSharpenStrength) {
    SettingsHarness h;
    h.load();
    // The slider finds the main camera's filter during a frame, so without this one it would have
    // nothing to set.
    h.frame();
    h.get<Slider>("/Canvas/SharpenSlider").setValue(0.8f);
    EXPECT_FLOAT_EQ(h.get<Sharpen>("/MainCamera").strength(), 0.8f);
}

TEST(SliderScript, WithoutAMainCameraFilterTheSliderDoesNothing) {
    SettingsHarness h;
    h.load();
    Slider& slider = h.get<Slider>("/Canvas/SharpenSlider");
    // The camera is found by its tag, so removing the tag before the first frame hides it although
    // its filter still exists.
    h.object("/MainCamera").setTag("Untagged");
    h.frame();
    slider.setValue(0.8f);
    // 0.3 is the strength from before the slider moved.
    EXPECT_FLOAT_EQ(h.get<Sharpen>("/MainCamera").strength(), 0.3f);
    EXPECT_EQ(h.get<SliderScript>("/Canvas/SharpenSlider")._sharpen, nullptr);

}

// Destroys an object late in a frame, after every frame hook has looked at it.
struct LateDestroyer : Component {
    GameObject* target = nullptr;
    void onLateUpdate() override {
        if (target) scene().destroy(*target);
        // Cleared so that the object is destroyed once; a later frame would otherwise use a
        // reference to something already gone.
        target = nullptr;
    }
};

TEST(SliderScript, ACameraGoneSinceTheLastFrameIsNotTouched) {
    SettingsHarness h;
    h.load();
    // Sits on the canvas and not on the camera, so it outlives the object it destroys.
    h.object("/Canvas").addComponent<LateDestroyer>().target = &h.object("/MainCamera");
    h.frame();  // the slider keeps the camera's filter, then the camera is swept
    h.get<Slider>("/Canvas/SharpenSlider").setValue(0.2f);  // input comes before the next refresh
    h.frame();
    EXPECT_EQ(h.get<SliderScript>("/Canvas/SharpenSlider")._sharpen, nullptr);
}

TEST(CameraImageEffect, TheStoredChoiceSwitchesTheEffectEachTimeItIsEnabled) {
    struct Case {
        std::optional<int> isEffectEnable;
        bool on;
    };
    // An absent key and a stored 0 both leave the effect on, and 1 and 2 both turn it off, so it
    // is not only 1 that counts as off.
    const Case cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isEffectEnable ? std::to_string(*c.isEffectEnable) : "absent");
        SettingsHarness h;
        if (c.isEffectEnable) h.store.setInt(profile::isEffectEnable, *c.isEffectEnable);
        h.load();
        PostProcessing& effect = h.get<PostProcessing>("/MainCamera");
        EXPECT_EQ(h.get<CameraImageEffect>("/MainCamera").postEffect, &effect);
        EXPECT_EQ(effect.enabled(), c.on);

        // The effect switch only stores; the camera follows when it is next enabled.
        h.store.setInt(profile::isEffectEnable, c.on ? 1 : 0);
        EXPECT_EQ(effect.enabled(), c.on);
        GameObject& camera = h.object("/MainCamera");
        // Going inactive and active again is what makes the component read the key, which now
        // holds the opposite choice.
        camera.setActive(false);
        camera.setActive(true);
        EXPECT_EQ(effect.enabled(), !c.on);
    }
}

TEST(CameraImageEffect, ACameraWithoutTheEffectIsLeftAlone) {
    SettingsHarness h;
    // Asks for the effect to be off, so the component would have to act on it if it had one.
    h.store.setInt(profile::isEffectEnable, 1);
    h.load(R"({"name": "menu", "objects": [{"name": "Cam", "components": [{"type": "CameraImageEffect"}]}]})");
    EXPECT_EQ(h.get<CameraImageEffect>("/Cam").postEffect, nullptr);
}

}  // namespace
}  // namespace bh::test
