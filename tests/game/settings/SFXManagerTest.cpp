/*
 * Calls the level's sound cues and reads the plays recorded by the audio backend to check clip,
 * volume and overlap. In the loaded scenes SFXManager normally shares its object with an
 * AudioSource, and a cue sounds through that source as a one-shot, on top of what is already
 * playing. The scene can replace the clip names through the component's fields, and can reach the
 * cues by operation name through the type registry.
 */
#include <string>
#include <vector>

#include "game/profile/ProfileKeys.h"
#include "game/settings/SFXManager.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/settings/SoundHarness.h"

namespace bh::test {
namespace {

// The level's cue object as a level scene holds it.
constexpr const char* kLevel = R"({"name": "level", "objects": [
    {"name": "SFXManager", "components": [{"type": "AudioSource"}, {"type": "SFXManager"}]}
]})";

struct CueCase {
    const char* what;
    // A member function pointer, called on the manager of a newly loaded scene for each row and
    // mute value.
    void (SFXManager::*call)();
    const char* clip;
    float volume;
};

TEST(SFXManager, EachCuePlaysItsClipOnceAtItsVolumeWhetherOrNotTheMenuIsMuted) {
    const CueCase cases[] = {
        {"money paid", &SFXManager::MoneyPaidSfx, "moneyPaid", 1.0f},
        {"trailer coupled", &SFXManager::TrailerAttach, "trailerCouple", 1.0f},
        {"reward paid", &SFXManager::Rewardsfx, "reward", 1.0f},
        {"gear shifted", &SFXManager::GearBox, "gearShift", 0.5f},
    };
    for (const CueCase& c : cases) {
        for (int mute : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (mute ? ", menu muted" : ""));
            SoundHarness h;
            // Stored before the scene loads, so a component that looked at the mute when it starts
            // would already find it.
            h.store.setInt(profile::isSoundMute, mute);
            // load() returns an error text, and the lookup that follows needs the scene, so a
            // failure ends the test here.
            ASSERT_EQ(h.load(kLevel), "");
            (h.get<SFXManager>("/SFXManager").*c.call)();
            // Stops the test if nothing was played, because the lines below read the first record.
            ASSERT_EQ(h.backend.plays().size(), 1u);
            EXPECT_EQ(h.backend.plays()[0].clip, c.clip);
            EXPECT_FLOAT_EQ(h.backend.plays()[0].volume, c.volume);
            EXPECT_FALSE(h.backend.plays()[0].loop);
        }
    }
}

TEST(SFXManager, ThreeQuickGearPressesGiveThreeOverlappingSoundsAtHalfVolume) {
    SoundHarness h;
    ASSERT_EQ(h.load(kLevel), "");
    auto& sfx = h.get<SFXManager>("/SFXManager");
    // The presses are 0.05 s apart and the count comes 0.15 s after the first one, while all three
    // sounds are still running.
    for (int i = 0; i < 3; ++i) {
        sfx.GearBox();
        h.frame(0.05);
    }
    EXPECT_EQ(h.backend.countPlays("gearShift"), 3);
    for (const PlayRecord& p : h.backend.plays()) EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_EQ(h.get<AudioSource>("/SFXManager").oneShotsPlaying(), 3);
}

TEST(SFXManager, ACueDoesNotCutOffWhatTheSourceIsPlaying) {
    SoundHarness h;
    ASSERT_EQ(h.load(R"({"name": "level", "objects": [
        {"name": "SFXManager", "components": [
            {"type": "AudioSource", "fields": {"clipName": "engine", "loop": true, "playOnAwake": true}},
            {"type": "SFXManager"}]}
    ]})"), "");
    auto& source = h.get<AudioSource>("/SFXManager");
    // The engine loop has to be running already, or the check at the end would not show that the
    // cues left it alone.
    ASSERT_TRUE(source.isPlaying());
    h.get<SFXManager>("/SFXManager").MoneyPaidSfx();
    h.frame();
    h.get<SFXManager>("/SFXManager").Rewardsfx();
    h.frame();
    EXPECT_TRUE(source.isPlaying());
    // Counts only the two cues; the engine loop is the source's own clip and is not among them.
    EXPECT_EQ(source.oneShotsPlaying(), 2);
}

// Each field gets a clip other than its default. GearBoxSfx even takes "reward", the default of
// another cue, so mixed-up fields would show in the list of clips.
TEST(SFXManager, TheSceneChoosesTheClipsAndCallsTheCuesByName) {
    SoundHarness h;
    ASSERT_EQ(h.load(R"({"name": "level", "objects": [
        {"name": "SFXManager", "components": [{"type": "AudioSource"},
            {"type": "SFXManager", "fields": {"moneySfx": "purchase", "trailerAth": "click",
                                              "RewardSfx": "toggle", "GearBoxSfx": "reward"}}]}
    ]})"), "");
    const ComponentTypeInfo* type = h.registry.find("SFXManager");
    ASSERT_NE(type, nullptr);
    auto& sfx = h.get<SFXManager>("/SFXManager");
    for (const char* op : {"MoneyPaidSfx", "TrailerAttach", "Rewardsfx", "GearBox"}) {
        const OperationInfo* info = type->findOperation(op);
        ASSERT_NE(info, nullptr) << op;
        // The cues take no parameter, so an empty argument is enough.
        info->call(sfx, OpArg{});
    }
    std::vector<std::string> clips;
    for (const PlayRecord& p : h.backend.plays()) clips.push_back(p.clip);
    // Plays are recorded in the order of the calls, so the comparison also ties each operation
    // name to its own field.
    EXPECT_EQ(clips, (std::vector<std::string>{"purchase", "click", "toggle", "reward"}));
}

TEST(SFXManager, WithoutASoundSourceOnItsObjectItStaysSilent) {
    SoundHarness h;
    ASSERT_EQ(h.load(R"({"name": "level", "objects": [{"name": "SFXManager", "components": [{"type": "SFXManager"}]}]})"), "");
    // The clip name still has its default and only the source is missing, so the cue has to return
    // without playing.
    h.get<SFXManager>("/SFXManager").MoneyPaidSfx();
    EXPECT_TRUE(h.backend.plays().empty());
}

}  // namespace
}  // namespace bh::test
