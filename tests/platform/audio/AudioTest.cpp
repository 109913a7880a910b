/*
 * Tests the audio layer from single voices up to a real output device. Most tests play clips of
 * constant level through an AudioSource into a backend without a device, advance a manual clock,
 * and then compare a block of the mix with the sum of level times volume of the voices that should
 * sound. Others drive the mixer directly, fill the clip library from a cue registry, or read a WAV
 * file written on the spot. The last one streams through SDL's dummy driver in real time.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/CueRegistry.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace bh {
namespace {

// Because all samples are equal, a voice adds the same amount wherever it is in its clip, so
// expected mixes are plain sums that do not depend on the exact position.
std::shared_ptr<AudioClip> constantClip(const std::string& name, float seconds, float level = 0.25f) {
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), level));
}

// The member order matters: the runtime is built on the clock, and the audio system on the runtime
// and the backend. The destructor takes the system out of the runtime while both still exist.
struct AudioHarness {
    ManualClock clock;
    Runtime runtime{clock};
    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};
    Scene& scene = runtime.createScene("audio");
    AudioHarness() { runtime.addSystem(audio); }
    ~AudioHarness() { runtime.removeSystem(audio); }
    // The clock moves before the frame runs, so that this frame already sees the new time. Time
    // passes only through this call, which keeps the tests independent of real speed.
    void frame(double dt = 0.02) {
        clock.advance(dt);
        runtime.frame();
    }
    AudioSource& source(std::shared_ptr<AudioClip> clip = nullptr) {
        // Each call makes a new object, so a test can hold several sources at once. The default
        // null clip suits sources that play only one-shots.
        return scene.createObject("speaker").addComponent<AudioSource>(std::move(clip));
    }
    // One block of the mix, mono.
    std::vector<float> mix(int frames = 64) {
        std::vector<float> out(static_cast<std::size_t>(frames));
        backend.mixer().mix(out.data(), frames, 1, AudioClip::kSampleRate);
        return out;
    }
};

TEST(AudioSource, OneShotsOverlapEachOtherAndTheMainVoice) {
    AudioHarness h;
    AudioSource& s = h.source(constantClip("loop", 2.0f));
    s.setLoop(true);
    s.play();
    const auto click = constantClip("click", 0.5f);
    s.playOneShot(click, 1.0f);
    h.frame(0.1);
    s.playOneShot(click, 0.5f);
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    EXPECT_TRUE(s.isPlaying());
    // Main voice 0.25 + first shot 0.25 + second shot 0.25 × 0.5, summed.
    EXPECT_NEAR(h.mix()[10], 0.25f + 0.25f + 0.125f, 1e-5f);
    // The first shot ends first; the later one goes on.
    h.frame(0.45);
    // 0.1 s and 0.45 s put the first shot 0.55 s in, past its 0.5 s length, while the second is
    // only 0.45 s in.
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    EXPECT_NEAR(h.mix()[10], 0.25f + 0.125f, 1e-5f);
}

TEST(AudioSource, VolumeChangesReachOneShotsThroughTheirScale) {
    AudioHarness h;
    AudioSource& s = h.source();
    s.playOneShot(constantClip("ping", 1.0f, 1.0f), 0.5f);
    // The volume is changed after the shot has started. The shot keeps its own scale of 0.5, and
    // the new volume multiplies it: 1.0 × 0.5 × 0.4 = 0.2.
    s.setVolume(0.4f);
    EXPECT_NEAR(h.mix()[0], 0.4f * 0.5f, 1e-5f);
}

TEST(AudioSystem, GlobalPauseSilencesEverySourceAndResumeCarriesThemOn) {
    AudioHarness h;
    AudioSource& engine = h.source(constantClip("engine", 1.0f));
    engine.setLoop(true);
    engine.play();
    AudioSource& rain = h.source(constantClip("rain", 1.0f));
    rain.play();
    rain.playOneShot(constantClip("thunder", 3.0f));
    AudioSource& menuClick = h.source(constantClip("menu", 2.0f, 0.5f));
    // Exempts this source from the global pause, so it can start and be heard while the others are
    // held.
    menuClick.setIgnorePause(true);
    h.frame(0.3);

    h.audio.pauseAll();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_FALSE(rain.isPlaying());
    // A sound started during the pause waits too; the pause menu's own sound plays.
    AudioSource& late = h.source(constantClip("late", 1.0f));
    late.play();
    EXPECT_FALSE(late.isPlaying());
    // A paused voice must add nothing at all, hence the exact comparison with 0 over the whole
    // block.
    for (float v : h.mix()) EXPECT_EQ(v, 0.0f);
    menuClick.play();
    EXPECT_TRUE(menuClick.isPlaying());
    EXPECT_NEAR(h.mix()[0], 0.5f, 1e-5f);
    // Stopped before the resume, so that its 0.5 does not enter the sum checked there.
    menuClick.stop();
    // Held in place however long the pause lasts: the rain (1 s long, 0.3 s in) is still there.
    h.frame(5.0);
    h.audio.resumeAll();
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_TRUE(rain.isPlaying());
    EXPECT_TRUE(late.isPlaying());
    EXPECT_EQ(rain.oneShotsPlaying(), 1);
    // Four voices of 0.25 each: engine, rain, thunder and the late one that was started during the
    // pause.
    EXPECT_NEAR(h.mix()[0], 0.25f * 4, 1e-5f);
    // The rain resumes 0.3 s in, so 0.8 s more takes it to 1.1 s, past its 1 s. The engine loops
    // and goes on.
    h.frame(0.8);
    EXPECT_FALSE(rain.isPlaying());
    EXPECT_TRUE(engine.isPlaying());
}

TEST(NullAudioBackend, RecordsEveryPlayWithItsSettings) {
    AudioHarness h;
    AudioSource& s = h.source(constantClip("horn", 1.0f));
    s.setVolume(0.8f);
    s.setPitch(1.5f);
    s.setLoop(true);
    s.play();
    s.playOneShot(constantClip("click", 0.1f), 0.5f);
    s.playOneShot(constantClip("click", 0.1f), 0.25f);
    // The records keep the order of the calls, so index 0 is the horn and 1 and 2 are the clicks.
    ASSERT_EQ(h.backend.plays().size(), 3u);
    const PlayRecord& horn = h.backend.plays()[0];
    EXPECT_EQ(horn.clip, "horn");
    EXPECT_FLOAT_EQ(horn.volume, 0.8f);
    EXPECT_FLOAT_EQ(horn.pitch, 1.5f);
    EXPECT_TRUE(horn.loop);
    // Plays are counted by clip name: the two clicks are separate clip objects that share one.
    EXPECT_EQ(h.backend.countPlays("click"), 2);
    // A one-shot is recorded with the source's volume times its own scale, 0.8 × 0.25 = 0.2, and
    // does not take over the source's looping.
    EXPECT_FLOAT_EQ(h.backend.plays()[2].volume, 0.8f * 0.25f);
    EXPECT_FALSE(h.backend.plays()[2].loop);
}

TEST(AudioSource, DisablingTheSourceStopsWhatItPlays) {
    AudioHarness h;
    AudioSource& s = h.source(constantClip("engine", 1.0f));
    s.setLoop(true);
    s.play();
    s.playOneShot(constantClip("click", 1.0f));
    // No frame runs before the check, so deactivating the object must itself end both the looping
    // voice and the one-shot.
    s.gameObject().setActive(false);
    EXPECT_EQ(h.backend.mixer().activeCount(), 0);
}

TEST(AudioSource, PlayOnAwakeStartsWithTheObject) {
    AudioHarness h;
    h.audio.clips().add(constantClip("rain", 1.0f));
    GameObject& o = h.scene.createObject("weather");
    // The object is inactive before the source is added, so the flag can be set before the source
    // wakes. Nothing may play until the activation below.
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>(h.audio.clips().find("rain"));
    s.setPlayOnAwake(true);
    EXPECT_EQ(h.backend.plays().size(), 0u);
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST(SoftwareMixer, PitchResamplesAndShortensTheClip) {
    SoftwareMixer m;
    std::vector<float> ramp(1000);
    // Sample i holds i / 1000, so an output value tells which sample was read.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    auto clip = std::make_shared<AudioClip>("ramp", ramp);
    const VoiceId v = m.play({clip, 1.0f, 2.0f, false, false});
    std::vector<float> out(4);
    m.mix(out.data(), 4, 1, AudioClip::kSampleRate);
    EXPECT_NEAR(out[3], 6.0f / 1000.0f, 1e-6f);  // every other sample
    // At pitch 2 the 1000 samples last 500 output frames, so half the clip's normal length is
    // enough to finish it.
    m.advance(0.5 * 1000.0 / AudioClip::kSampleRate);
    EXPECT_FALSE(m.active(v));
}

TEST(SoftwareMixer, LoopingVoiceOutlivesItsClipUntilStopped) {
    SoftwareMixer m;
    const VoiceId v = m.play({constantClip("loop", 0.1f), 1.0f, 1.0f, true, false});
    // Ten times the clip's length. The voice must still be active, with its position wrapped back
    // to the start and not grown with the time.
    m.advance(1.0);
    EXPECT_TRUE(m.active(v));
    EXPECT_NEAR(m.position(v), 0.0, 0.1);
    m.stop(v);
    EXPECT_FALSE(m.active(v));
}

// A registry of two cues: one made by a function, one given as samples.
struct TwoCues {
    // Must stay the first member: the handles below are initialised by adding to it. The beep's
    // maker captures this object to count its runs, so the fixture must stay where it was built.
    CueRegistry cues;
    int made = 0;
    CueHandle beep = cues.add("beep", false, [this] {
        ++made;
        return CueSamples(441, 0.5f);
    });
    CueHandle hum = cues.add("hum", true, CueSamples{0.1f, 0.2f, 0.3f});
};

TEST(CueRegistry, HandsOutAHandlePerNameAndRefusesTakenOrEmptyOnes) {
    TwoCues t;
    ASSERT_TRUE(t.beep);
    ASSERT_TRUE(t.hum);
    EXPECT_FALSE(t.beep == t.hum);
    EXPECT_EQ(t.cues.find("beep"), t.beep);
    EXPECT_EQ(t.cues.find("hum"), t.hum);
    EXPECT_FALSE(t.cues.find("buzz"));
    EXPECT_EQ(t.cues.name(t.hum), "hum");
    EXPECT_FALSE(t.cues.loops(t.beep));
    EXPECT_TRUE(t.cues.loops(t.hum));

    // A taken name keeps its first cue; an empty name or a missing maker is no cue.
    EXPECT_FALSE(t.cues.add("beep", true, CueSamples{1.0f}));
    EXPECT_FALSE(t.cues.add("", false, CueSamples{1.0f}));
    EXPECT_FALSE(t.cues.add("silent", false, CueMaker{}));
    EXPECT_EQ(t.cues.size(), 2u);
    // The refused second "beep" asked for looping; the stored cue must still say no.
    EXPECT_FALSE(t.cues.loops(t.cues.find("beep")));
    // Handles are listed in the order in which the cues were added.
    EXPECT_EQ(t.cues.all(), (std::vector<CueHandle>{t.beep, t.hum}));

    // A handle of another registry, or none, is refused rather than read past the end.
    CueRegistry other;
    // The other registry is empty, so the handle's index lies outside it. Asking for a name
    // throws, while making a clip from an empty handle yields null.
    EXPECT_THROW(other.name(t.hum), std::out_of_range);
    EXPECT_EQ(other.make(CueHandle{}), nullptr);
}

TEST(CueRegistry, TheAudioSystemMakesEveryCueOnceAndPlaysItByName) {
    TwoCues t;
    AudioHarness h;
    h.audio.addCues(t.cues);
    // The maker has already run although nothing has been played: clips are made when the cues are
    // added, not at the first play.
    EXPECT_EQ(t.made, 1);
    ASSERT_EQ(h.audio.clips().size(), 2u);
    const auto beep = h.audio.clips().find("beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->samples(), CueSamples(441, 0.5f));
    EXPECT_EQ(beep->sampleRate(), AudioClip::kSampleRate);
    EXPECT_EQ(h.audio.clips().find(t.cues.name(t.hum))->samples(), (CueSamples{0.1f, 0.2f, 0.3f}));

    AudioSource& s = h.source();
    s.playOneShot(h.audio.clips().find("beep"));
    EXPECT_EQ(h.backend.countPlays("beep"), 1);
    EXPECT_EQ(t.made, 1);  // played from the clip made once, not made again
}

// Writes a minimal 16-bit PCM WAV: a 44-byte header, then the interleaved samples. Integers go out
// in the host's byte order, so the host must be little-endian to match the format.
void writeWav(const std::string& path, int rate, int channels, const std::vector<std::int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second; for 22050 Hz stereo this is 22050 × 2 × 2 = 88200.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClip, ReadsAStereoWavAtAnotherRateAsMonoAt44k) {
    const std::string path = (std::filesystem::temp_directory_path() / "backhaul-test.wav").string();
    std::vector<std::int16_t> stereo;
    // One second of stereo with the left channel at 16384, half of full scale, and the right
    // silent. Mixed down to mono, the average of 0.5 and 0 is 0.25.
    for (int i = 0; i < 22050; ++i) {
        stereo.push_back(16384);
        stereo.push_back(0);
    }
    writeWav(path, 22050, 2, stereo);
    std::string error;
    auto clip = AudioClip::loadWav(path, error);
    // Removed before the assertion, which leaves the test on failure and would otherwise leave the
    // file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
    EXPECT_NEAR(clip->samples()[100], 0.25f, 1e-3f);

    // A file that cannot be read gives a null clip, and the error text must name the path so that
    // the cause can be traced.
    EXPECT_FALSE(AudioClip::loadWav("/nonexistent/x.wav", error));
    EXPECT_NE(error.find("/nonexistent/x.wav"), std::string::npos);
}

TEST(MixerAudioBackend, OpensOnTheDummyDriverAndStreamsTheMix) {
    // Must be set before the backend opens, as SDL reads it when it chooses its driver; the test
    // then needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = MixerAudioBackend::open(error);
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(backend->driver(), "dummy");
    const VoiceId v = backend->play({constantClip("click", 0.05f), 1.0f, 1.0f, false, false});
    EXPECT_TRUE(backend->mixer().active(v));
    // The dummy device eats the stream in real time; wait (with a generous limit) for it to
    // have taken the whole click.
    for (int i = 0; i < 500 && backend->mixer().active(v); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait allows up to 500 × 10 ms = 5 s for a click of 0.05 s, and ends as soon as the voice
    // is done.
    EXPECT_FALSE(backend->mixer().active(v));
    EXPECT_GT(backend->framesStreamed(), 0);
}

}  // namespace
}  // namespace bh
